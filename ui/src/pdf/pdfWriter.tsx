// Writes the report's PDF file. Each flow is laid out a batch of blocks at a
// time and the batch's pages are drawn into the one file and let go, so a
// report takes the memory of a batch however long it is, and time in
// proportion to its length. The page numbers are drawn last, once the pages
// are counted.
//
// A batch ends where a page begins with a block of its own: the pages before
// it are final, and that block starts the next batch at the top of a page, as
// it did in this one. (The PDF layer's own way to a whole document holds
// every page of it at once.)
//
// A card kept whole that turns out taller than a page would be cut off at the
// page's end: its batch is laid out again with that card split across pages.
import layoutDocument from '@react-pdf/layout';
import renderPages from '@react-pdf/render';
import { Document, Font, Page, pdf, View, type DocumentProps } from '@react-pdf/renderer';
import PDFDocument from 'pdfkit';
import { Fragment, type ReactElement } from 'react';
import { CardList, RoomAhead } from './PdfBuildingBlocks';
import { readFacesFor } from './pdfFonts';
import { PdfFooter } from './PdfFooter';
import type { ReportBlock, ReportFlow } from './PdfReport';
import { kContentHeight, pdfStyles } from './pdfStyles';
import { ReportPage } from './ReportPage';

const kBatchCharacters = 40_000;
const kBatchBlocks = 100;
const kFooterBatchPages = 200;
// Marks each block, so that the laid-out pages tell which blocks they hold.
const kBlockProp = 'data-report-block';

export interface LaidOutNode {
  type: string;
  props?: Record<string, unknown>;
  box?: { height?: number };
  children?: LaidOutNode[];
}

export interface PdfInfo {
  title: string;
  author: string;
  subject: string;
}

/**
 * The page holding blocks `from` to `to` of a flow (the flow's head on its
 * first), the cards named in `splitting` laid out across pages.
 */
function flowPage(flow: ReportFlow, from: number, to: number, withHead: boolean, splitting: ReadonlySet<number>): ReactElement {
  const blocks = flow.blocks.slice(from, to).map((block, offset) => {
    const index = from + offset;
    const { node, room } = splitting.has(index) && block.tooTall ? block.tooTall : { node: block.node, room: block.room ?? 0 };
    return {
      node: (
        <View key={index} {...{ [kBlockProp]: index }}>
          {node}
        </View>
      ),
      room,
    };
  });
  return (
    <ReportPage>
      {withHead && flow.head}
      {flow.cards ? (
        <CardList gap={flow.cards.gap} cards={blocks} />
      ) : (
        blocks.map((block, index) => (
          <Fragment key={index}>
            {block.room > 0 && <RoomAhead points={block.room} />}
            {block.node}
          </Fragment>
        ))
      )}
    </ReportPage>
  );
}

interface DocumentNode {
  value?: unknown;
  children?: DocumentNode[];
}

/** The texts of a document the PDF layer holds, before it is laid out. */
function documentText(node: DocumentNode): string {
  const texts: string[] = [];
  const visit = (each: DocumentNode) => {
    if (typeof each.value === 'string') texts.push(each.value);
    each.children?.forEach(visit);
  };
  visit(node);
  return texts.join('');
}

/** The pages of one document of a report in `language`, laid out. */
async function layOut(document: ReactElement<DocumentProps>, language: string): Promise<LaidOutNode[]> {
  const instance = pdf(document);
  const tree = instance.container.document;
  await readFacesFor(documentText(tree as DocumentNode), language);
  const layout = layoutDocument as unknown as (tree: unknown, fonts: typeof Font) => Promise<LaidOutNode>;
  try {
    return (await layout(tree, Font)).children ?? [];
  } finally {
    instance.updateContainer(null as never);
  }
}

/** The blocks a laid-out page holds, in order. */
function blocksOn(page: LaidOutNode): number[] {
  const found: number[] = [];
  const visit = (node: LaidOutNode) => {
    const block = node.props?.[kBlockProp];
    if (typeof block === 'number' && !found.includes(block)) found.push(block);
    node.children?.forEach(visit);
  };
  visit(page);
  return found;
}

// The cards kept whole that came out taller than a page: the PDF layer put
// each on a page of its own, cut off at the page's end, as tall as the page.
function tallerThanAPage(pages: LaidOutNode[], blocks: ReportBlock[]): number[] {
  const found: number[] = [];
  const visit = (node: LaidOutNode) => {
    const block = node.props?.[kBlockProp];
    const height = node.box?.height ?? 0;
    if (typeof block === 'number' && blocks[block].tooTall && height >= kContentHeight - 0.5) found.push(block);
    else node.children?.forEach(visit);
  };
  pages.forEach(visit);
  return found;
}

function batchEnd(blocks: ReportBlock[], from: number): number {
  let to = from;
  let size = 0;
  while (to < blocks.length && (to === from || (size + blocks[to].size <= kBatchCharacters && to - from < kBatchBlocks))) {
    size += blocks[to].size;
    to += 1;
  }
  return to;
}

// The pages of a batch that are final, and the block the next batch starts
// with. Without a page that begins with a block of its own (every break falls
// inside a block), the batch is kept whole.
function finalPages(pages: LaidOutNode[], from: number, to: number): [LaidOutNode[], number] {
  for (let index = pages.length - 1; index >= 1; index -= 1) {
    const first = blocksOn(pages[index])[0];
    if (first !== undefined && first > from && !blocksOn(pages[index - 1]).includes(first)) {
      return [pages.slice(0, index), first];
    }
  }
  return [pages, to];
}

/** The chunks as one array. */
function joined(chunks: readonly Uint8Array[]): Uint8Array {
  const bytes = new Uint8Array(chunks.reduce((size, chunk) => size + chunk.length, 0));
  let offset = 0;
  for (const chunk of chunks) {
    bytes.set(chunk, offset);
    offset += chunk.length;
  }
  return bytes;
}

// A stream of the PDF writer: ended, it is written into the file.
interface PdfStream {
  end(): void;
}

// What the PDF writer keeps of a page that stays open: the stream it draws
// into and the page's own entry, which names its streams.
interface OpenPage {
  content: PdfStream;
  dictionary: { data: { Contents: PdfStream | PdfStream[] } };
}

export class PdfFile {
  private readonly context: PDFDocument;
  private readonly chunks: Uint8Array[] = [];
  private readonly ended: Promise<void>;
  pageCount = 0;

  /** A file of a report in `language` (which picks some of its faces). */
  constructor(info: PdfInfo, private readonly language: string) {
    // As the PDF layer opens its files; the pages stay open until the end,
    // for their numbers.
    this.context = new PDFDocument({
      compress: true,
      displayTitle: true,
      autoFirstPage: false,
      bufferPages: true,
      info: { Title: info.title, Author: info.author, Subject: info.subject, Creator: 'react-pdf', Producer: 'react-pdf', CreationDate: new Date() },
    });
    this.context.on('data', (chunk: Uint8Array) => this.chunks.push(chunk));
    this.ended = new Promise((resolve, reject) => {
      this.context.on('end', () => resolve());
      this.context.on('error', reject);
    });
  }

  // Draws laid-out pages; `addPage` stands in for the context's own while
  // they are drawn. The PDF layer ends the file after drawing a document:
  // here the file goes on.
  private draw(pages: LaidOutNode[], addPage?: () => unknown): void {
    const { end, addPage: ownAddPage } = this.context;
    this.context.end = () => this.context;
    if (addPage) this.context.addPage = addPage;
    try {
      renderPages(this.context as never, { type: 'DOCUMENT', props: {}, children: pages } as never);
    } finally {
      this.context.end = end;
      this.context.addPage = ownAddPage;
    }
  }

  // The pages stay open until the footers are drawn. What a batch drew on
  // them is written into the file at once, compressed, and each page draws
  // its footer into a second stream (a page's streams read as one): left
  // open, the drawing takes tens of kilobytes a page until the end.
  private closeUp(firstPage: number): void {
    const pages = (this.context as unknown as { _pageBuffer: OpenPage[] })._pageBuffer;
    const newStream = () => (this.context as unknown as { ref(): PdfStream }).ref();
    for (const page of pages.slice(firstPage)) {
      const drawn = page.content;
      drawn.end();
      page.content = newStream();
      page.dictionary.data.Contents = [drawn, page.content];
    }
  }

  /** Lays out and draws a flow's pages; `onPages` sees each batch's as they are drawn. */
  async writeFlow(flow: ReportFlow, onPages?: (pages: LaidOutNode[]) => void): Promise<void> {
    let from = 0;
    let withHead = true;
    const splitting = new Set<number>();
    do {
      const to = batchEnd(flow.blocks, from);
      const layOutBatch = () => layOut(<Document>{flowPage(flow, from, to, withHead, splitting)}</Document>, this.language);
      let pages = await layOutBatch();
      const tall = tallerThanAPage(pages, flow.blocks);
      if (tall.length > 0) {
        for (const block of tall) splitting.add(block);
        pages = await layOutBatch();
      }
      const [kept, next] = to < flow.blocks.length ? finalPages(pages, from, to) : [pages, to];
      onPages?.(kept);
      this.draw(kept);
      this.closeUp(this.pageCount);
      this.pageCount += kept.length;
      [from, withHead] = [next, false];
      await new Promise((resolve) => setTimeout(resolve, 0));
    } while (from < flow.blocks.length);
  }

  /** Draws the footer, with its page number of the total, on every page written. */
  async writeFooters(manuscriptTitle: string): Promise<void> {
    const total = this.pageCount;
    for (let first = 0; first < total; first += kFooterBatchPages) {
      const numbers = Array.from({ length: Math.min(kFooterBatchPages, total - first) }, (_, index) => first + index + 1);
      const pages = await layOut(
        <Document>
          {numbers.map((pageNumber) => (
            <Page key={pageNumber} size="A4" style={pdfStyles.page}>
              <PdfFooter manuscriptTitle={manuscriptTitle} pageNumber={pageNumber} totalPages={total} />
            </Page>
          ))}
        </Document>,
        this.language,
      );
      let next = first;
      this.draw(pages, () => this.context.switchToPage(next++));
    }
  }

  async finish(): Promise<Uint8Array> {
    this.context.end();
    await this.ended;
    return joined(this.chunks);
  }
}
