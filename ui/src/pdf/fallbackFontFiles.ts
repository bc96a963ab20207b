// Faces for the text that Charter and Fraunces have no glyph for, taken from
// Debian's font packages when the interface is built (scripts/install-deps.sh
// installs them) and shipped with it:
// - DejaVu Serif (fonts-dejavu-core, fonts-dejavu-extra): the rest of Latin,
//   Greek, Cyrillic, and signs such as the arrow of the character cards;
// - Droid Sans Fallback Full (fonts-droid-fallback): Chinese and Japanese;
// - Nanum Myeongjo (fonts-nanum): Korean, which the Droid face lacks.
// The Droid and Nanum files have one weight each and no italic: one file
// serves every face, so no style the report asks for is missing.
import dejaVuSerifBoldItalic from '/usr/share/fonts/truetype/dejavu/DejaVuSerif-BoldItalic.ttf?url';
import dejaVuSerifBold from '/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf?url';
import dejaVuSerifItalic from '/usr/share/fonts/truetype/dejavu/DejaVuSerif-Italic.ttf?url';
import dejaVuSerif from '/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf?url';
import droidSansFallback from '/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf?url';
import nanumMyeongjo from '/usr/share/fonts/truetype/nanum/NanumMyeongjo.ttf?url';
import { oneFileForEveryFace, type PdfFontFace } from './pdfFontFace';

const kSerif = 'Pelmora Fallback Serif';

// In the order they are tried for a character.
export const kFallbackFontFiles: readonly PdfFontFace[] = [
  { family: kSerif, style: 'normal', weights: [400, 400], url: dejaVuSerif },
  { family: kSerif, style: 'italic', weights: [400, 400], url: dejaVuSerifItalic },
  { family: kSerif, style: 'normal', weights: [600, 700], url: dejaVuSerifBold },
  { family: kSerif, style: 'italic', weights: [600, 700], url: dejaVuSerifBoldItalic },
  ...oneFileForEveryFace('Pelmora Fallback Chinese Japanese', droidSansFallback),
  ...oneFileForEveryFace('Pelmora Fallback Korean', nanumMyeongjo),
];
