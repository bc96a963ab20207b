// Lays out the report and writes the whole PDF file into memory.
import { pdf, type DocumentProps } from '@react-pdf/renderer';
import type { ReactElement } from 'react';
import { readFacesFor, registerPdfFonts } from './pdfFonts';
import { reportFlows, reportInfo, type PdfReportProps } from './PdfReport';
import { documentText, joined, PdfFile } from './pdfWriter';
import { printableTexts } from './printableText';

export async function renderReportPdf(shown: PdfReportProps): Promise<Uint8Array> {
  registerPdfFonts();
  const props = printableTexts(shown);
  const file = new PdfFile(reportInfo(props));
  for (const flow of reportFlows(props)) await file.writeFlow(flow);
  await file.writeFooters(props.manuscript.title);
  return file.finish();
}

/** Any document of the PDF layer, written the layer's own way, as the bytes of its file. */
export async function renderPdfDocument(document: ReactElement<DocumentProps>): Promise<Uint8Array> {
  registerPdfFonts();
  const instance = pdf(document);
  await readFacesFor(documentText(instance.container.document));
  const file = await instance.toBuffer();
  const chunks: Uint8Array[] = [];
  await new Promise<void>((resolve, reject) => {
    file.on('data', (chunk: Uint8Array) => chunks.push(chunk));
    file.on('end', () => resolve());
    file.on('error', reject);
  });
  return joined(chunks);
}
