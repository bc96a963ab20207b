// The worker that lays a report out, away from the window's thread: it gets
// the report's props, answers with the PDF file's bytes (handed over, not
// copied) or with the failure's text, and is ended by the page once it has
// answered, which frees everything the PDF layer held.
import type { PdfReportProps } from './PdfReport';
import type { PdfWorkerReply } from './pdfWorkerReply';
import { renderReportPdf } from './renderReportPdf';

const scope = self as unknown as {
  onmessage: ((event: MessageEvent<PdfReportProps>) => void) | null;
  postMessage: (reply: PdfWorkerReply, transfer?: Transferable[]) => void;
};

scope.onmessage = (event) => {
  renderReportPdf(event.data).then(
    (bytes) => scope.postMessage({ bytes }, [bytes.buffer]),
    (failure: unknown) => scope.postMessage({ failure: failure instanceof Error ? failure.message : String(failure) }),
  );
};
