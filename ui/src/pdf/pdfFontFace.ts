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

/** A family whose one file serves every style and weight the report asks for. */
export function oneFileForEveryFace(family: string, url: string): PdfFontFace[] {
  return [
    { family, style: 'normal', weights: [400, 400], url },
    { family, style: 'italic', weights: [400, 400], url },
    { family, style: 'normal', weights: [600, 700], url },
    { family, style: 'italic', weights: [600, 700], url },
  ];
}
