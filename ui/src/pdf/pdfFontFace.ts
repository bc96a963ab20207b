// One font file as the PDF report registers it: the family it belongs to, the
// style and the range of weights it serves, and where the PDF layer reads it
// (an address in the built interface; a file path when tests run in Node).
export interface PdfFontFace {
  family: string;
  style: 'normal' | 'italic';
  /** The weights the file stands for: a bold file serves 600 to 700. */
  weights: readonly [number, number];
  url: string;
}

/** A family with a regular and a bold file; the upright files serve italic too. */
export function regularAndBold(family: string, regularUrl: string, boldUrl: string): PdfFontFace[] {
  return [
    { family, style: 'normal', weights: [400, 400], url: regularUrl },
    { family, style: 'italic', weights: [400, 400], url: regularUrl },
    { family, style: 'normal', weights: [600, 700], url: boldUrl },
    { family, style: 'italic', weights: [600, 700], url: boldUrl },
  ];
}

/** A family whose one file serves every style and weight the report asks for. */
export function oneFileForEveryFace(family: string, url: string): PdfFontFace[] {
  return regularAndBold(family, url, url);
}
