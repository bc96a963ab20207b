// What the report's writer uses of the PDF writer under the PDF layer.
declare module 'pdfkit' {
  export default class PDFDocument {
    constructor(options?: Record<string, unknown>);
    end(): unknown;
    addPage(options?: unknown): unknown;
    switchToPage(index: number): unknown;
    on(event: 'data', listener: (chunk: Uint8Array) => void): this;
    on(event: 'end', listener: () => void): this;
    on(event: 'error', listener: (error: unknown) => void): this;
  }
}
