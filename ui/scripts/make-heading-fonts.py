#!/usr/bin/python3
"""Writes the heading faces that ship with the interface into ui/src/fonts/.

Charter (npm charter-webfont) stores its descender as a positive number, so
engines that take line metrics from the file (WebKitGTK ignores the
ascent/descent overrides of @font-face) lay headings out 0.75 em tall with the
glyphs hanging below the box. Each Charter file is rewritten as TrueType with
the line metrics the stylesheet asks for (ascent 0.90 em, descent 0.22 em, no
line gap; the deepest descender, in g, j, p, q and y, reaches 0.219 em), the
same in hhea and OS/2, and with the two no-break spaces the French texts use.

Charter covers Western Latin only. Two cut-down faces fill in what it lacks,
each given Charter's line metrics, so that a heading in any European script
reads as one face:
- Charis SIL (Debian fonts-sil-charis), Charter's own design carried over to
  the rest of Latin and to Cyrillic: the letters, punctuation and signs that
  Charter has not;
- Source Serif 4 (npm @fontsource/source-serif-4), for Greek, which Charis
  covers only in part.
Both are under the OFL with reserved names, so the cut-down files carry names
of their own.

Run from ui/ with Debian's python3-fonttools, python3-brotli and
fonts-sil-charis (scripts/install-deps.sh installs them); the output is
committed, so neither the build nor the tests need these packages.
"""

import sys
from pathlib import Path

from fontTools import subset
from fontTools.ttLib import TTFont
from fontTools.ttLib.tables._g_l_y_f import Glyph

UI_DIR = Path(__file__).resolve().parent.parent
OUT_DIR = UI_DIR / "src" / "fonts"
CHARTER_DIR = UI_DIR / "node_modules" / "charter-webfont" / "fonts"
CHARIS_DIR = Path("/usr/share/fonts/truetype/charis")
GREEK_DIR = UI_DIR / "node_modules" / "@fontsource" / "source-serif-4" / "files"

# Output stem and style name, then the Charter, Charis and Greek sources.
STYLES = [
    ("regular", "Regular", "charter_regular.woff2", "CharisSIL-Regular.ttf", "source-serif-4-greek-400-normal.woff2"),
    ("italic", "Italic", "charter_italic.woff2", "CharisSIL-Italic.ttf", "source-serif-4-greek-400-italic.woff2"),
    ("bold", "Bold", "charter_bold.woff2", "CharisSIL-Bold.ttf", "source-serif-4-greek-700-normal.woff2"),
    ("bold-italic", "Bold Italic", "charter_bold_italic.woff2", "CharisSIL-BoldItalic.ttf", "source-serif-4-greek-700-italic.woff2"),
]

ASCENT_EM = 0.90
DESCENT_EM = 0.22

NO_BREAK_SPACE = 0x00A0
NARROW_NO_BREAK_SPACE = 0x202F

# What Charis may add to Charter: Latin and Cyrillic letters, combining
# marks, punctuation, spaces, currency and letter-like signs (№).
EXTENDED_RANGES = [
    (0x00A0, 0x024F),
    (0x02B0, 0x036F),
    (0x0400, 0x052F),
    (0x1E00, 0x1EFF),
    (0x2000, 0x206F),
    (0x20A0, 0x20CF),
    (0x2100, 0x214F),
]
GREEK_RANGES = [(0x0370, 0x03FF), (0x1F00, 0x1FFF)]

USE_TYPO_METRICS = 1 << 7


def set_line_metrics(font: TTFont) -> None:
    """Ascent and descent as the stylesheet wants them, no line gap, in every
    table an engine may read; the Windows values keep bounding the glyphs."""
    upm = font["head"].unitsPerEm
    ascent = round(ASCENT_EM * upm)
    descent = -round(DESCENT_EM * upm)
    hhea = font["hhea"]
    hhea.ascent, hhea.descent, hhea.lineGap = ascent, descent, 0
    os2 = font["OS/2"]
    os2.sTypoAscender, os2.sTypoDescender, os2.sTypoLineGap = ascent, descent, 0
    os2.version = max(os2.version, 4)
    os2.fsSelection |= USE_TYPO_METRICS
    os2.usWinAscent = max(os2.usWinAscent, font["head"].yMax)
    os2.usWinDescent = max(os2.usWinDescent, -font["head"].yMin)


def add_no_break_spaces(font: TTFont) -> None:
    """U+00A0 is the space itself; U+202F gets a blank glyph as narrow,
    relative to the space, as Charis SIL's."""
    cmap = font.getBestCmap()
    space = cmap[0x20]
    space_width, _ = font["hmtx"][space]
    narrow = "uni202F"
    if narrow not in font.getGlyphOrder():
        font.setGlyphOrder(font.getGlyphOrder() + [narrow])
        font["glyf"].glyphs[narrow] = Glyph()
        font["glyf"].glyphOrder = font.getGlyphOrder()
        font["hmtx"][narrow] = (round(space_width * 410 / 600), 0)
        font["maxp"].numGlyphs = len(font.getGlyphOrder())
    for table in font["cmap"].tables:
        if table.isUnicode():
            table.cmap[NO_BREAK_SPACE] = space
            table.cmap[NARROW_NO_BREAK_SPACE] = narrow


def make_charter(source: Path, target: Path) -> set[int]:
    font = TTFont(source, recalcTimestamp=False)
    font.flavor = None
    set_line_metrics(font)
    add_no_break_spaces(font)
    font.save(target)
    return set(font.getBestCmap())


def rename(font: TTFont, family: str, style: str, source: str) -> None:
    """The family, full and PostScript names no longer carry the original's
    reserved name; its copyright and licence entries stay."""
    names = font["name"]
    postscript = f"{family}-{style}".replace(" ", "")
    names.names = [record for record in names.names if record.nameID not in (1, 2, 3, 4, 6, 16, 17, 18, 21, 22, 25)]
    for name_id, text in [
        (1, family),
        (2, style),
        (3, f"{postscript};cut down from {source}"),
        (4, f"{family} {style}"),
        (6, postscript),
    ]:
        names.setName(text, name_id, 3, 1, 0x409)
    if "STAT" in font:
        del font["STAT"]


def make_supplement(
    source: Path, target: Path, ranges: list[tuple[int, int]], covered: set[int], family: str, style: str
) -> list[int]:
    # The space too, though Charter has it: a face that lacks it cannot lead
    # a line, and code that lays text out in this face alone needs one.
    wanted = sorted(
        {0x20} | {code for first, last in ranges for code in range(first, last + 1) if code not in covered}
    )
    options = subset.Options()
    options.hinting = False
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True
    options.glyph_names = False
    options.recalc_timestamp = False
    font = TTFont(source, recalcTimestamp=False)
    original = f'{font["name"].getDebugName(1)} {font["name"].getDebugName(5) or ""}'.strip()
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=wanted)
    subsetter.subset(font)
    font.flavor = None
    set_line_metrics(font)
    rename(font, family, style, original)
    font.save(target)
    return sorted(font.getBestCmap())


def css_ranges(codes: list[int]) -> str:
    spans = []
    for code in codes:
        if spans and code == spans[-1][1] + 1:
            spans[-1][1] = code
        else:
            spans.append([code, code])
    return ", ".join(f"U+{a:04X}" if a == b else f"U+{a:04X}-{b:04X}" for a, b in spans)


def write_licences() -> None:
    """Bitstream's notice must stay with every copy of Charter; the OFL asks
    for the copyright notices and the licence beside the modified faces."""
    bitstream = (CHARTER_DIR.parent / "LICENSE.fonts.txt").read_text()
    ofl = (GREEK_DIR.parent / "LICENSE").read_text()
    ofl = ofl[ofl.index("This Font Software is licensed") :]
    charis = TTFont(CHARIS_DIR / STYLES[0][3])["name"].getDebugName(13).split(" with ")[0]
    adobe = TTFont(GREEK_DIR / STYLES[0][4])["name"].getDebugName(0)
    (OUT_DIR / "LICENSES.txt").write_text(
        "charter-*.ttf: Bitstream Charter, line metrics and no-break spaces changed.\n\n"
        + bitstream
        + "\n\nheading-extended-*.ttf: cut down from Charis SIL 6.101, line metrics changed.\n"
        + f'{charis} with Reserved Font Names "Charis" and "SIL".\n\n'
        + "heading-greek-*.ttf: cut down from Source Serif 4, line metrics changed.\n"
        + f"{adobe}\n\n"
        + "Both are licensed as follows.\n\n"
        + ofl
    )


def main() -> int:
    OUT_DIR.mkdir(parents=True, exist_ok=True)
    write_licences()
    coverage: dict[str, set[str]] = {"extended": set(), "greek": set()}
    for stem, style, charter_name, charis_name, greek_name in STYLES:
        charter = make_charter(CHARTER_DIR / charter_name, OUT_DIR / f"charter-{stem}.ttf")
        extended = make_supplement(
            CHARIS_DIR / charis_name,
            OUT_DIR / f"heading-extended-{stem}.ttf",
            EXTENDED_RANGES,
            charter,
            "Pelmora Heading Extended",
            style,
        )
        greek = make_supplement(
            GREEK_DIR / greek_name,
            OUT_DIR / f"heading-greek-{stem}.ttf",
            GREEK_RANGES,
            charter | set(extended),
            "Pelmora Heading Greek",
            style,
        )
        coverage["extended"].add(css_ranges(extended))
        coverage["greek"].add(css_ranges(greek))
    # The four styles of a face must cover the same characters.
    for face, ranges in coverage.items():
        if len(ranges) != 1:
            print(f"the styles of {face} cover different characters", file=sys.stderr)
            return 1
        print(f"the {face} faces cover {ranges.pop()}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
