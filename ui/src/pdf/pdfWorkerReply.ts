// What the report's layout worker answers: the file, or why there is none.
export type PdfWorkerReply = { bytes: Uint8Array } | { failure: string };
