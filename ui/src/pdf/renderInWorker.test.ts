import { afterEach, beforeEach, expect, it, vi } from 'vitest';
import type { PdfReportProps } from './PdfReport';
import type { PdfWorkerReply } from './pdfWorkerReply';
import { renderReportPdfInWorker } from './renderInWorker';

// A worker that answers as the test tells it, and counts its ends.
class FakeWorker {
  static made: FakeWorker[] = [];
  onmessage: ((event: MessageEvent<PdfWorkerReply>) => void) | null = null;
  onerror: ((event: ErrorEvent) => void) | null = null;
  posted: unknown[] = [];
  terminated = 0;
  constructor() {
    FakeWorker.made.push(this);
  }
  postMessage(message: unknown) {
    this.posted.push(message);
  }
  terminate() {
    this.terminated += 1;
  }
}

const props = { manuscript: { title: 'Salt' } } as unknown as PdfReportProps;
const bytes = new Uint8Array([0x25, 0x50, 0x44, 0x46]);

beforeEach(() => {
  FakeWorker.made = [];
  vi.stubGlobal('Worker', FakeWorker);
});

afterEach(() => {
  vi.unstubAllGlobals();
});

// Whatever the worker answers, it is ended once it has answered, so that
// what the PDF layer held goes back.
it.each([
  { name: 'the file', answer: (worker: FakeWorker) => worker.onmessage!({ data: { bytes } } as MessageEvent<PdfWorkerReply>), outcome: { bytes } },
  {
    name: 'a failure',
    answer: (worker: FakeWorker) => worker.onmessage!({ data: { failure: 'no face for U+1F600' } } as MessageEvent<PdfWorkerReply>),
    outcome: { failure: 'no face for U+1F600' },
  },
  {
    name: 'a script that did not load',
    answer: (worker: FakeWorker) => worker.onerror!({ message: 'SyntaxError: bad chunk' } as ErrorEvent),
    outcome: { failure: 'SyntaxError: bad chunk' },
  },
])('a worker that answers with $name is ended once', async ({ answer, outcome }) => {
  const rendered = renderReportPdfInWorker(props).then(
    (file) => ({ bytes: file }),
    (failure: unknown) => ({ failure }),
  );
  const [worker] = FakeWorker.made;
  expect(worker.posted).toStrictEqual([props]);
  expect(worker.terminated).toBe(0);
  answer(worker);
  expect(await rendered).toStrictEqual(outcome);
  expect(FakeWorker.made).toHaveLength(1);
  expect(worker.terminated).toBe(1);
});
