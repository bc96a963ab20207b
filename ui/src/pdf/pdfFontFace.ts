// One font file as the PDF report registers it: the family it belongs to, the
// style and the range of weights it serves, and where the PDF layer reads it
// (an address in the built interface; a file path when tests run in Node).
export interface PdfFontFace {
  family: string;
  style: 'normal' | 'italic';
  /** The weights the file stands for: a bold file serves 600 to 700. */
  weights: readonly [number, number];
  url: string;
  /** The characters the face is used for, when not every one it has. */
  serves?: RegExp;
  /** The languages of the reports that use the face, when not every report does. */
  reportLanguages?: readonly string[];
}

type FaceUse = Pick<PdfFontFace, 'serves' | 'reportLanguages'>;

/** A family with a regular and a bold file; the upright files serve italic too. */
export function regularAndBold(family: string, regularUrl: string, boldUrl: string, use: FaceUse = {}): PdfFontFace[] {
  return [
    { family, style: 'normal', weights: [400, 400], url: regularUrl, ...use },
    { family, style: 'italic', weights: [400, 400], url: regularUrl, ...use },
    { family, style: 'normal', weights: [600, 700], url: boldUrl, ...use },
    { family, style: 'italic', weights: [600, 700], url: boldUrl, ...use },
  ];
}

/** A family whose one file serves every style and weight the report asks for. */
export function oneFileForEveryFace(family: string, url: string): PdfFontFace[] {
  return regularAndBold(family, url, url);
}
