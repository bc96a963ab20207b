#!/usr/bin/python3
"""Writes the Charter faces of the PDF report into ui/src/pdf/fonts/.

npm charter-webfont ships WOFF2 only. The PDF layer (fontkit) reads a WOFF2
file's metrics and character map but copies glyph outlines into the PDF
straight from the glyf table, which WOFF2 stores transformed: every Charter
glyph would print blank. These are the same faces, unchanged, as TrueType.

Run from ui/ with Debian's python3-fonttools and python3-brotli
(scripts/install-deps.sh installs them); the output is committed, so neither
the build nor the tests need these packages.
"""

import shutil
from pathlib import Path

from fontTools.ttLib import TTFont

UI_DIR = Path(__file__).resolve().parent.parent
SOURCE_DIR = UI_DIR / "node_modules" / "charter-webfont" / "fonts"
OUT_DIR = UI_DIR / "src" / "pdf" / "fonts"

FACES = {
    "charter_regular.woff2": "charter-regular.ttf",
    "charter_italic.woff2": "charter-italic.ttf",
    "charter_bold.woff2": "charter-bold.ttf",
    "charter_bold_italic.woff2": "charter-bold-italic.ttf",
}


def main() -> None:
    OUT_DIR.mkdir(parents=True, exist_ok=True)
    for source, target in FACES.items():
        font = TTFont(SOURCE_DIR / source)
        font.flavor = None
        font.save(OUT_DIR / target)
        print(f"wrote {OUT_DIR / target}")
    # Bitstream's notice travels with every copy of the faces.
    shutil.copyfile(UI_DIR / "node_modules" / "charter-webfont" / "LICENSE.fonts.txt", OUT_DIR / "LICENSE.txt")


if __name__ == "__main__":
    main()
