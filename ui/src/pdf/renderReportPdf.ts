// Lays out the report and writes the whole PDF file into memory.
import { pdf, type DocumentProps } from '@react-pdf/renderer';
import type { ReactElement } from 'react';
import { PdfReport, type PdfReportProps } from './PdfReport';
import { printableTexts } from './printableText';

export async function renderReportPdf(props: PdfReportProps): Promise<Uint8Array> {
  // PdfReport holds no state and uses no hooks: it yields the document itself.
  return renderPdfDocument(PdfReport(printableTexts(props)));
}

/** Any document of the PDF layer, as the bytes of its file. */
export async function renderPdfDocument(document: ReactElement<DocumentProps>): Promise<Uint8Array> {
  const file = await pdf(document).toBuffer();
  const chunks: Uint8Array[] = [];
  await new Promise<void>((resolve, reject) => {
    file.on('data', (chunk: Uint8Array) => chunks.push(chunk));
    file.on('end', () => resolve());
    file.on('error', reject);
  });
  const bytes = new Uint8Array(chunks.reduce((size, chunk) => size + chunk.length, 0));
  let offset = 0;
  for (const chunk of chunks) {
    bytes.set(chunk, offset);
    offset += chunk.length;
  }
  return bytes;
}
