// Charter, the report's text face, as TrueType: the PDF layer prints WOFF2
// glyphs blank (see ui/scripts/make-pdf-charter-fonts.py). The same four faces
// as the stylesheet's npm files.
import charterBoldItalic from './fonts/charter-bold-italic.ttf?url';
import charterBold from './fonts/charter-bold.ttf?url';
import charterItalic from './fonts/charter-italic.ttf?url';
import charterRegular from './fonts/charter-regular.ttf?url';
import type { PdfFontFace } from './pdfFontFace';

export const kCharterFontFiles: readonly PdfFontFace[] = [
  { family: 'Charter', style: 'normal', weights: [400, 400], url: charterRegular },
  { family: 'Charter', style: 'italic', weights: [400, 400], url: charterItalic },
  { family: 'Charter', style: 'normal', weights: [600, 700], url: charterBold },
  { family: 'Charter', style: 'italic', weights: [600, 700], url: charterBoldItalic },
];
