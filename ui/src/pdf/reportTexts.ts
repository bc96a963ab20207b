// The computed texts of the PDF report, kept apart from the layout so their
// exact spacing can be checked (a PDF reader collapses the double spaces of
// the separator).
import type { Manuscript } from '../bridge/types';
import type { CharacterAnalysis, PacingEntry, PlotThread } from '../report/reportSections';
import { isOpenThread, reportKind } from '../report/reportValues';
import type { PdfLabelSet } from './pdfLabelSet';

/** Two spaces, a middle dot, two spaces. */
const kSeparator = '  ·  ';

const kMissing = '—';

/** The locale of dates and numbers: the manuscript's language, or "en". */
export function reportLocale(languageCode: string | null): string {
  if (languageCode === null || languageCode === '') return 'en';
  try {
    return Intl.getCanonicalLocales(languageCode)[0];
  } catch {
    return 'en';
  }
}

/** The type label of an analysis type; any type but deep or structural reads as standard. */
export function analysisTypeLabel(strings: PdfLabelSet, analysisType: string): string {
  const kind = reportKind(analysisType);
  if (kind === 'deep') return strings.typeDeep;
  if (kind === 'structural') return strings.typeStructural;
  return strings.typeStandard;
}

/** The title of the document and, with ".pdf", the name the save dialog proposes. */
export function documentTitle(manuscriptTitle: string, typeLabel: string): string {
  return `${manuscriptTitle} – ${typeLabel}`;
}

/**
 * The long date (numeric year, month name, numeric day) in the local time zone:
 * of `generatedAt`, or of `now` when there is none. A stored time that is no
 * date prints as stored rather than stopping the document.
 */
export function dateText(generatedAt: string | null, locale: string, now: Date): string {
  const date = generatedAt === null ? now : new Date(generatedAt);
  if (Number.isNaN(date.getTime())) return generatedAt ?? '';
  return new Intl.DateTimeFormat(locale, { year: 'numeric', month: 'long', day: 'numeric' }).format(date);
}

export function headerAppLine(strings: PdfLabelSet, typeLabel: string): string {
  return `${strings.appLabel}${kSeparator}${typeLabel.toUpperCase()}`;
}

/** Author, word count, language code and date, leaving out what is empty. */
export function headerMetaLine(manuscript: Manuscript, strings: PdfLabelSet, locale: string, date: string): string {
  const { author, word_count: wordCount, language_code: languageCode } = manuscript;
  const entries = [
    author ?? '',
    wordCount === null || wordCount === 0 ? '' : `${new Intl.NumberFormat(locale).format(wordCount)} ${strings.words}`,
    (languageCode ?? '').toUpperCase(),
    strings.generated.replace('{{date}}', date),
  ];
  return entries.filter((entry) => entry !== '').join(kSeparator);
}

/** A scene count as printed: rounded down, and 0 for what is no number or below zero. */
function sceneCount(value: unknown): number {
  const count = Math.floor(Number(value));
  return Number.isNaN(count) || count < 0 ? 0 : count;
}

// The scene words stay English in every language of the report.
export function characterMetaLine(character: CharacterAnalysis): string {
  const count = sceneCount(character.scene_count);
  const first = character.first_appearance || kMissing;
  const last = character.last_appearance || kMissing;
  return `${count} ${count === 1 ? 'scene' : 'scenes'}${kSeparator}${first} → ${last}`;
}

export function threadMetaLine(thread: PlotThread, strings: PdfLabelSet): string {
  const introduced = `${strings.threadIntroduced} ${thread.introduced || kMissing}`;
  if (isOpenThread(thread)) return introduced;
  return `${introduced}${kSeparator}${strings.threadResolved} ${thread.resolved || kMissing}`;
}

export function pacingChapterLine(entry: PacingEntry, strings: PdfLabelSet): string {
  if (entry.flag === 'sag') return `${entry.chapter}${kSeparator}${strings.pacingSag}`;
  if (entry.flag === 'rush') return `${entry.chapter}${kSeparator}${strings.pacingRush}`;
  return entry.chapter;
}

export function presenceLabel(presence: string, strings: PdfLabelSet): string {
  if (presence === 'dominant') return strings.presenceDominant;
  if (presence === 'secondary') return strings.presenceSecondary;
  return strings.presenceMinor;
}

export function footerTitleText(manuscriptTitle: string): string {
  return `Pelmora${kSeparator}${manuscriptTitle}`;
}

export function pageNumberText(pageNumber: number, totalPages: number): string {
  return `${pageNumber} / ${totalPages}`;
}

// Where a piece of a long text may end, in order of preference: after a line
// (the break dropped: the next piece begins a line of its own anyway), after
// a space or a full stop that takes none (the space dropped).
const kPieceEnds = ['\n', ' ', '。', '．', '！', '？'];

/** A long text as pieces of at most `limit` characters, for laying out a part at a time. */
export function textPieces(text: string, limit: number): string[] {
  const pieces: string[] = [];
  let start = 0;
  while (text.length - start > limit) {
    const end = start + limit;
    let cut = -1;
    let skip = 0;
    for (const mark of kPieceEnds) {
      const at = text.lastIndexOf(mark, end - 1);
      if (at > start) {
        [cut, skip] = mark === '\n' || mark === ' ' ? [at, 1] : [at + 1, 0];
        break;
      }
    }
    if (cut < 0) {
      // No place to end in the whole stretch: cut it, but never inside a surrogate pair.
      cut = /[\uDC00-\uDFFF]/.test(text[end]) ? end - 1 : end;
    }
    pieces.push(text.slice(start, cut));
    start = cut + skip;
  }
  pieces.push(text.slice(start));
  return pieces;
}
