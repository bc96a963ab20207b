// The heading faces that ship with the interface (the files beside this one,
// made by ui/scripts/make-heading-fonts.py): one list for the stylesheet's
// faces in shell/fonts.css and for anything else that lays out text, such as
// the PDF report.
// Each file carries its own line metrics (ascent 0.90 em, descent 0.22 em, no
// line gap), so every engine sets a heading on the same baseline.
import charterBoldItalic from './charter-bold-italic.ttf?url';
import charterBold from './charter-bold.ttf?url';
import charterItalic from './charter-italic.ttf?url';
import charterRegular from './charter-regular.ttf?url';
import extendedBoldItalic from './heading-extended-bold-italic.ttf?url';
import extendedBold from './heading-extended-bold.ttf?url';
import extendedItalic from './heading-extended-italic.ttf?url';
import extendedRegular from './heading-extended-regular.ttf?url';
import greekBoldItalic from './heading-greek-bold-italic.ttf?url';
import greekBold from './heading-greek-bold.ttf?url';
import greekItalic from './heading-greek-italic.ttf?url';
import greekRegular from './heading-greek-regular.ttf?url';

// Charter first; then Charter's design carried over to the rest of Latin and
// to Cyrillic; then Greek. Charter's files are TrueType, as a PDF needs them.
export const kHeadingFamilies = ['Charter', 'Pelmora Heading Extended', 'Pelmora Heading Greek'] as const;

type HeadingFamily = (typeof kHeadingFamilies)[number];

interface HeadingFontFile {
  family: HeadingFamily;
  style: 'normal' | 'italic';
  // The weights the face serves: the bold files stand for 600 to 700.
  weights: readonly [number, number];
  // The file's name in ui/src/fonts/, for code that reads it from disk.
  fileName: string;
  // Its address in the built interface.
  url: string;
}

function faces(family: HeadingFamily, stem: string, urls: [string, string, string, string]): HeadingFontFile[] {
  const [regular, italic, bold, boldItalic] = urls;
  return [
    { family, style: 'normal', weights: [400, 400], fileName: `${stem}-regular.ttf`, url: regular },
    { family, style: 'italic', weights: [400, 400], fileName: `${stem}-italic.ttf`, url: italic },
    { family, style: 'normal', weights: [600, 700], fileName: `${stem}-bold.ttf`, url: bold },
    { family, style: 'italic', weights: [600, 700], fileName: `${stem}-bold-italic.ttf`, url: boldItalic },
  ];
}

export const kHeadingFontFiles: readonly HeadingFontFile[] = [
  ...faces('Charter', 'charter', [charterRegular, charterItalic, charterBold, charterBoldItalic]),
  ...faces('Pelmora Heading Extended', 'heading-extended', [extendedRegular, extendedItalic, extendedBold, extendedBoldItalic]),
  ...faces('Pelmora Heading Greek', 'heading-greek', [greekRegular, greekItalic, greekBold, greekBoldItalic]),
];
