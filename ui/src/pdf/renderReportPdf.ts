// Lays out the report and writes the whole PDF file into memory.
import { registerPdfFonts } from './pdfFonts';
import { reportLanguage } from './pdfLabels';
import { reportFlows, reportInfo, type PdfReportProps } from './PdfReport';
import { PdfFile } from './pdfWriter';
import { printableTexts } from './printableText';

export async function renderReportPdf(shown: PdfReportProps): Promise<Uint8Array> {
  registerPdfFonts();
  const props = printableTexts(shown);
  const file = new PdfFile(reportInfo(props), reportLanguage(props.manuscript.language_code));
  for (const flow of reportFlows(props)) await file.writeFlow(flow);
  await file.writeFooters(props.manuscript.title);
  return file.finish();
}

