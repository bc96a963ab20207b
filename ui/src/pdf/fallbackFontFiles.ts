// Faces for the text that Charter and Fraunces have no glyph for, shipped
// with the interface. All but the emoji face are taken from Debian's font
// packages when the interface is built (scripts/install-deps.sh installs
// them):
// - DejaVu Serif (fonts-dejavu-core, fonts-dejavu-extra): the rest of Latin,
//   Greek, Cyrillic, signs such as the arrow of the character cards, and the
//   invisible marks that steer right-to-left text;
// - Noto Serif Hebrew, Noto Naskh Arabic, Noto Serif Devanagari and Noto
//   Serif Thai (fonts-noto-core), regular and bold, with the shaping rules
//   their scripts need;
// - Pelmora Chinese Serif (cut down from Noto Serif CJK, fonts-noto-cjk, by
//   ui/scripts/make-chinese-serif-fonts.py, and shipped in ui/src/fonts), a
//   serif with a bold beside Charter, for the hanzi of everyday Simplified
//   Chinese in Chinese reports; a Japanese report keeps its kanji in the face
//   that draws its kana;
// - Nanum Myeongjo (fonts-nanum), regular and bold: all of Korean's Hangul
//   (the Droid face has a few syllables, which would print in another face
//   than the rest of their word);
// - Droid Sans Fallback Full (fonts-droid-fallback): Japanese, and the rarer
//   hanzi;
// - Noto Emoji (npm @fontsource/noto-emoji, its emoji subset): every emoji,
//   drawn in outline. Debian's emoji face holds colour bitmaps, which the
//   PDF layer cannot embed (it can put emoji in as pictures, but a picture
//   reads back as no text), and its outline face of symbols stops at the
//   emoji of 2016;
// - DejaVu Sans (fonts-dejavu-core): the remaining signs and dingbats, such
//   as ✦ and ✓.
// A family without italic (or bold) serves those faces with its upright
// (or regular) file, so no style the report asks for is missing; emoji and
// signs come in one weight, which keeps the interface smaller.
import notoEmoji from '@fontsource/noto-emoji/files/noto-emoji-emoji-400-normal.woff?url';
import dejaVuSans from '/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf?url';
import dejaVuSerifBoldItalic from '/usr/share/fonts/truetype/dejavu/DejaVuSerif-BoldItalic.ttf?url';
import dejaVuSerifBold from '/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf?url';
import dejaVuSerifItalic from '/usr/share/fonts/truetype/dejavu/DejaVuSerif-Italic.ttf?url';
import dejaVuSerif from '/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf?url';
import droidSansFallback from '/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf?url';
import nanumMyeongjoBold from '/usr/share/fonts/truetype/nanum/NanumMyeongjoBold.ttf?url';
import nanumMyeongjo from '/usr/share/fonts/truetype/nanum/NanumMyeongjo.ttf?url';
import notoNaskhArabicBold from '/usr/share/fonts/truetype/noto/NotoNaskhArabic-Bold.ttf?url';
import notoNaskhArabic from '/usr/share/fonts/truetype/noto/NotoNaskhArabic-Regular.ttf?url';
import notoSerifDevanagariBold from '/usr/share/fonts/truetype/noto/NotoSerifDevanagari-Bold.ttf?url';
import notoSerifDevanagari from '/usr/share/fonts/truetype/noto/NotoSerifDevanagari-Regular.ttf?url';
import notoSerifHebrewBold from '/usr/share/fonts/truetype/noto/NotoSerifHebrew-Bold.ttf?url';
import notoSerifHebrew from '/usr/share/fonts/truetype/noto/NotoSerifHebrew-Regular.ttf?url';
import notoSerifThaiBold from '/usr/share/fonts/truetype/noto/NotoSerifThai-Bold.ttf?url';
import notoSerifThai from '/usr/share/fonts/truetype/noto/NotoSerifThai-Regular.ttf?url';
import chineseSerifBold from '../fonts/chinese-serif-bold.otf?url';
import chineseSerif from '../fonts/chinese-serif-regular.otf?url';
import { oneFileForEveryFace, regularAndBold, type PdfFontFace } from './pdfFontFace';

const kSerif = 'Pelmora Fallback Serif';

// In the order they are tried for a character.
export const kFallbackFontFiles: readonly PdfFontFace[] = [
  { family: kSerif, style: 'normal', weights: [400, 400], url: dejaVuSerif },
  { family: kSerif, style: 'italic', weights: [400, 400], url: dejaVuSerifItalic },
  { family: kSerif, style: 'normal', weights: [600, 700], url: dejaVuSerifBold },
  { family: kSerif, style: 'italic', weights: [600, 700], url: dejaVuSerifBoldItalic },
  ...regularAndBold('Pelmora Fallback Hebrew', notoSerifHebrew, notoSerifHebrewBold),
  ...regularAndBold('Pelmora Fallback Arabic', notoNaskhArabic, notoNaskhArabicBold),
  ...regularAndBold('Pelmora Fallback Devanagari', notoSerifDevanagari, notoSerifDevanagariBold),
  ...regularAndBold('Pelmora Fallback Thai', notoSerifThai, notoSerifThaiBold),
  ...regularAndBold('Pelmora Fallback Chinese', chineseSerif, chineseSerifBold, { reportLanguages: ['zh'] }),
  ...regularAndBold('Pelmora Fallback Korean', nanumMyeongjo, nanumMyeongjoBold, { serves: /\p{sc=Hangul}/u }),
  ...oneFileForEveryFace('Pelmora Fallback Chinese Japanese', droidSansFallback),
  ...oneFileForEveryFace('Pelmora Fallback Emoji', notoEmoji),
  ...oneFileForEveryFace('Pelmora Fallback Signs', dejaVuSans),
];
