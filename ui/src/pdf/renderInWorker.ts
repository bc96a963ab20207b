// Lays the report out in a worker of its own, so that the window keeps
// answering while the PDF layer works (a long report takes seconds). The
// worker's script, with the whole PDF layer, loads only when an export
// starts, and the worker is ended as soon as it has answered, so that the
// memory it used goes back.
import type { PdfReportProps } from './PdfReport';
import type { PdfWorkerReply } from './pdfWorkerReply';

export function renderReportPdfInWorker(props: PdfReportProps): Promise<Uint8Array> {
  const worker = new Worker(new URL('./pdfWorker.ts', import.meta.url), { type: 'module' });
  return new Promise<Uint8Array>((resolve, reject) => {
    worker.onmessage = (event: MessageEvent<PdfWorkerReply>) => {
      const reply = event.data;
      if ('bytes' in reply) resolve(reply.bytes);
      else reject(reply.failure);
    };
    // A script that failed to load or a failure outside the layout.
    worker.onerror = (event) => reject(event.message || 'the PDF worker failed');
    worker.postMessage(props);
  }).finally(() => worker.terminate());
}
