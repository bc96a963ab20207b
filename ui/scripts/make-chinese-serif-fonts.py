#!/usr/bin/python3
"""Writes the PDF report's Chinese serif faces into ui/src/fonts/.

The report sets its text in Charter, a serif; Chinese text needs a serif of
its own beside it, in the weights the report asks for (regular, and bold for
labels and names). Noto Serif CJK (Debian fonts-noto-cjk) has both, but its
files are collections of five regional faces, 26 MB each. This cuts the
Simplified Chinese face of each down to the characters of GB 2312 (the 6,763
hanzi of everyday Simplified Chinese, with the punctuation and symbols of the
standard), the frequent hanzi of Big5 (its first level, 5,401, for text in
traditional characters, which the language detection also calls Chinese) and
the CJK and full-width punctuation blocks, without hinting or layout tables,
which a PDF does not use: about 3 MB a weight. Rarer hanzi fall to the
report's next face.

Noto Serif CJK is under the OFL (derived from Source Han Serif, Reserved Font
Name "Source"), so the cut-down files carry a name of their own.

Run from ui/ with Debian's python3-fonttools and fonts-noto-cjk
(scripts/install-deps.sh installs them); the output is committed, so neither
the build nor the tests need these packages.
"""

from pathlib import Path

from fontTools import subset
from fontTools.ttLib import TTCollection

UI_DIR = Path(__file__).resolve().parent.parent
OUT_DIR = UI_DIR / "src" / "fonts"
NOTO_DIR = Path("/usr/share/fonts/opentype/noto")
SIMPLIFIED_CHINESE = "NotoSerifCJKsc"
FAMILY = "Pelmora Chinese Serif"

# Output stem, style name, source collection.
STYLES = [
    ("regular", "Regular", "NotoSerifCJK-Regular.ttc"),
    ("bold", "Bold", "NotoSerifCJK-Bold.ttc"),
]

PUNCTUATION_BLOCKS = [(0x3000, 0x303F), (0xFF00, 0xFFEF)]


def gb2312_code_points():
    """Every character of GB 2312, read through Python's own codec."""
    code_points = set()
    for row in range(0xA1, 0xF8):
        for cell in range(0xA1, 0xFF):
            try:
                code_points.add(ord(bytes([row, cell]).decode("gb2312")))
            except UnicodeDecodeError:
                pass
    return code_points


def big5_frequent_code_points():
    """The first level of Big5 (rows 0xA4 to 0xC6), the frequent hanzi."""
    code_points = set()
    for row in range(0xA4, 0xC7):
        for cell in list(range(0x40, 0x7F)) + list(range(0xA1, 0xFF)):
            try:
                code_points.add(ord(bytes([row, cell]).decode("big5")))
            except UnicodeDecodeError:
                pass
    return code_points


def face_number(collection_path):
    collection = TTCollection(str(collection_path), lazy=True)
    for number, font in enumerate(collection.fonts):
        if font["name"].getDebugName(6).startswith(SIMPLIFIED_CHINESE):
            return number
    raise SystemExit(f"{collection_path} holds no {SIMPLIFIED_CHINESE} face")


def rename(font, style):
    postscript = FAMILY.replace(" ", "") + "-" + style.replace(" ", "")
    names = {1: FAMILY, 2: style, 3: f"{postscript};pelmora", 4: f"{FAMILY} {style}", 6: postscript, 16: FAMILY, 17: style}
    table = font["name"]
    table.names = [record for record in table.names if record.nameID not in names and record.nameID not in (18, 21, 22)]
    for name_id, text in names.items():
        table.setName(text, name_id, 3, 1, 0x409)
        table.setName(text, name_id, 1, 0, 0)
    cff = font["CFF "].cff
    cff.fontNames = [postscript]
    cff.topDictIndex[0].FullName = f"{FAMILY} {style}"
    cff.topDictIndex[0].FamilyName = FAMILY


def main():
    code_points = gb2312_code_points() | big5_frequent_code_points()
    for first, last in PUNCTUATION_BLOCKS:
        code_points.update(range(first, last + 1))
    for stem, style, collection in STYLES:
        source = NOTO_DIR / collection
        options = subset.Options()
        options.font_number = face_number(source)
        options.layout_features = []
        options.hinting = False
        options.notdef_outline = True
        options.drop_tables += ["VORG", "vhea", "vmtx", "DSIG", "BASE"]
        font = subset.load_font(str(source), options)
        subsetter = subset.Subsetter(options)
        subsetter.populate(unicodes=sorted(code_points))
        subsetter.subset(font)
        rename(font, style)
        out = OUT_DIR / f"chinese-serif-{stem}.otf"
        subset.save_font(font, str(out), options)
        print(f"{out.relative_to(UI_DIR)}: {out.stat().st_size} bytes")


if __name__ == "__main__":
    main()
