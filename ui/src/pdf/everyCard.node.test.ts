// Every kind of card the report prints follows one rule, in long deep and
// structural reports in English, Chinese and Japanese, laid out as the export
// lays them out and read back as a reader would: a card that fits on a page
// is printed whole on one page, so no page opens with the tail of one; a card
// taller than a page splits, its name repeated at the top of each page it
// runs on to. The kinds come from the one list of what a report is made of,
// so a section added there without its cards here fails.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { AnalysisCache, Manuscript } from '../bridge/types';
import { parseReport } from '../report/parseReport';
import { kSectionColumns, type ReportSections } from '../report/reportSections';
import { storedAnalysis } from '../../test/sampleAnalyses';
import { readPdf, type ReadPdf } from '../../test/readPdf';
import { pickPdfLabels } from './pdfLabels';
import { reportFlows } from './PdfReport';
import { renderReportPdf } from './renderReportPdf';
import { analysisTypeLabel } from './reportTexts';

type ReportType = 'deep' | 'structural';

// One card of a kind: `name` names it, `end` closes the last text it prints,
// `body` is a text of the length the card is given.
interface CardTexts {
  name: string;
  body: string;
  end: string;
  /** The card's place in its list, for varying which parts it prints. */
  index: number;
}

interface CardKind {
  /** The reports that print it. */
  types: ReportType[];
  /** The section's stored value for a list of cards. */
  stored: (cards: CardTexts[]) => unknown;
}

const findings = (cards: CardTexts[]) => ({
  confirmed: cards.map(({ name, body, end }) => ({
    chapter: name, quote: 'The boats are late.', scene: 'Chapter 2, scene 1', issue: body, suggestion: `Settle it. ${end}`,
  })),
  possible: [],
});

// What each section of a report holds: its kind of card, or null for a
// section that prints no cards.
const kKinds: Record<keyof ReportSections, CardKind | null> = {
  overall: null,
  timeline: null,
  pacingMap: null,
  chars: {
    types: ['deep', 'structural'],
    // Ending in their relationships, their consistency or their arc.
    stored: (cards) => cards.map(({ name, body, end, index }) => ({
      name, scene_count: 3, first_appearance: 'Chapter 1', last_appearance: 'Chapter 9',
      arc_summary: index % 3 === 0 ? `${body} ${end}` : body,
      consistency_notes: index % 3 === 0 ? '' : `Holds. ${index % 3 === 1 ? end : ''}`,
      key_relationships: index % 3 === 2 ? ['Tomas (4 shared scenes)', `Elin ${end}`] : [],
    })),
  },
  plot: {
    types: ['deep', 'structural'],
    stored: (cards) => ({
      notes: '',
      threads: cards.map(({ name, body, end, index }) => ({
        name, introduced: 'Chapter 1', resolved: index % 2 === 0 ? 'Chapter 9' : 'unresolved', notes: `${body} ${end}`,
      })),
    }),
  },
  continuityErrors: { types: ['deep'], stored: findings },
  showTellInstances: { types: ['deep'], stored: findings },
  onTheNoseItems: { types: ['deep'], stored: findings },
  deadWeightScenes: { types: ['structural'], stored: findings },
  povBreaks: { types: ['structural'], stored: findings },
  dialogueVoices: {
    types: ['deep', 'structural'],
    // Ending in their sample quotes, their consistency or their description.
    stored: (cards) => cards.map(({ name, body, end, index }) => ({
      character: name,
      voice_description: index % 3 === 0 ? `${body} ${end}` : body,
      consistency_notes: index % 3 === 0 ? '' : `Holds. ${index % 3 === 1 ? end : ''}`,
      sample_quotes: index % 3 === 2 ? ['The boats are late', `We should have lit the second lamp ${end}`] : [],
    })),
  },
  thematicAnalysis: {
    types: ['structural'],
    stored: (cards) => ({
      coherence_notes: '',
      themes: cards.map(({ name, body, end, index }) => ({
        name, presence: 'dominant', key_chapters: index % 2 === 0 ? ['Chapter 1', 'Chapter 3'] : [], gaps: `${body} ${end}`,
      })),
    }),
  },
};

const cardKinds = Object.entries(kKinds).flatMap(([section, kind]) => (kind ? [{ section: section as keyof ReportSections, ...kind }] : []));

const kLanguages = {
  en: { sentence: 'The harbour master keeps his own ledger of the boats, and it does not agree with the log.', name: 'Name' },
  zh: { sentence: '港务长自己记着一本船只的账，和航海日志对不上，谁也说不清是哪一本记错了。', name: '名字' },
  ja: { sentence: '港長は自分で船の帳簿をつけているが、それは航海日誌と合わず、どちらが正しいのか誰にもわからない。', name: '名前' },
} as const;

const kCardsOfEachKind = 24;
// Which card of each kind is taller than a page.
const kTall = 12;

// Cards of one to eight sentences, in an order that puts every height after
// every other, and one of sixty.
function cardsOf(section: string, language: keyof typeof kLanguages): CardTexts[] {
  const { sentence, name } = kLanguages[language];
  return Array.from({ length: kCardsOfEachKind }, (_, index) => {
    const id = `${section.slice(0, 4)}${String(index + 1).padStart(2, '0')}`;
    const sentences = index === kTall ? 60 : 1 + ((index * 5) % 8);
    return { name: `${name} ${id}`, body: Array.from({ length: sentences }, () => sentence).join(' '), end: `${id}-end`, index };
  });
}

function record(type: ReportType, language: keyof typeof kLanguages): AnalysisCache {
  const columns = Object.fromEntries(
    cardKinds
      .filter(({ types }) => types.includes(type))
      .map(({ section, stored }) => [kSectionColumns[section], JSON.stringify(stored(cardsOf(section, language)))]),
  );
  return storedAnalysis({ analysis_type: type, ...columns });
}

const manuscript = (language: string): Manuscript => ({
  id: 'm1', title: 'The Long Ledger', author: 'Ada Brook', file_path: null, file_format: 'docx', word_count: 180000,
  language_code: language, version_hash: null, imported_at: null, last_modified_at: null, narrative_perspective: null,
  narrator_name: null,
});

function props(type: ReportType, language: keyof typeof kLanguages) {
  const stored = record(type, language);
  const strings = pickPdfLabels(language);
  return {
    manuscript: manuscript(language), ...parseReport(stored), generatedAt: stored.generated_at, analysisType: type,
    analysisTypeLabel: analysisTypeLabel(strings, type), strings,
  };
}

// pdftotext spaces letter-spaced labels and some East Asian runs apart:
// texts are compared without white space.
const squashed = (text: string) => text.replace(/\s+/g, '');

describe('the cards of a report', () => {
  it('are listed for every section a report is made of', () => {
    expect(Object.keys(kKinds).sort()).toStrictEqual(Object.keys(kSectionColumns).sort());
    for (const { section, types } of cardKinds) expect(types.length, section).toBeGreaterThan(0);
  });

  it.each(cardKinds)('of $section are each kept whole, or laid out across pages when taller than one', ({ section, types }) => {
    const cards = cardsOf(section, 'en');
    const stored = storedAnalysis({ analysis_type: types[0], [kSectionColumns[section]]: JSON.stringify(kKinds[section]!.stored(cards)) });
    const flows = reportFlows({ ...props(types[0], 'en'), ...parseReport(stored) });
    expect(flows.flatMap((flow) => flow.blocks).filter((block) => block.tooTall !== undefined)).toHaveLength(cards.length);
  });
});

describe.each(
  (['deep', 'structural'] as const).flatMap((type) => (['en', 'zh', 'ja'] as const).map((language) => ({ type, language }))),
)('a long $type report in $language', ({ type, language }) => {
  let pdf: ReadPdf;
  let pages: string[];
  let firstLines: string[];

  beforeAll(async () => {
    pdf = readPdf(await renderReportPdf(props(type, language)));
    pages = pdf.pages.map(squashed);
    firstLines = pdf.pages.map((page) => squashed(page.split('\n').find((line) => line.trim() !== '') ?? ''));
  }, 180_000);

  afterAll(() => pdf?.close());

  const pagesWith = (text: string) => pages.flatMap((page, index) => (page.includes(squashed(text)) ? [index] : []));

  const kinds = cardKinds.filter(({ types }) => types.includes(type));

  it.each(kinds)('prints each card of $section that fits on a page whole, on one page', ({ section }) => {
    const split = cardsOf(section, language)
      .filter(({ index }) => index !== kTall)
      .map(({ name, end }) => ({ name, pages: [...new Set([...pagesWith(name), ...pagesWith(end)])] }))
      .filter(({ pages: on }) => on.length !== 1);
    expect(split).toStrictEqual([]);
  });

  it.each(kinds)('splits the card of $section taller than a page, its name atop each page it runs on to', ({ section }) => {
    const { name, end } = cardsOf(section, language)[kTall];
    const [first, ...more] = pagesWith(name);
    expect(more.length).toBeGreaterThan(0);
    expect(pagesWith(end)).toStrictEqual([more[more.length - 1]]);
    for (const page of more) expect(firstLines[page].startsWith(squashed(name)), `page ${page + 1}`).toBe(true);
    expect(first).toBe(more[0] - 1);
  });
});
