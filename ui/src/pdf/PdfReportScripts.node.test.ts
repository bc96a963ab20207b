// Reports whose texts are in Japanese, Korean, Chinese and Russian: every
// character has a face, nothing goes missing, and text without spaces stays
// inside the page. The pages are written to test-output/pdf/ for a look.
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { afterAll, describe, expect, it } from 'vitest';
import type { Manuscript } from '../bridge/types';
import { parseReport } from '../report/parseReport';
import { storedAnalysis } from '../report/sampleAnalyses';
import { pickPdfLabels } from './pdfLabels';
import { readPdf, type ReadPdf } from './readPdf';
import { renderReportPdf } from './renderReportPdf';
import { analysisTypeLabel } from './reportTexts';

const kPicturesFolder = join(__dirname, '..', '..', 'test-output', 'pdf');
const kRightEdge = 595.28 - 52;

interface ScriptSample {
  language: string;
  title: string;
  author: string;
  name: string;
  arc: string;
  quote: string;
  thread: string;
  overall: string;
  faces: string[];
}

const kSamples: ScriptSample[] = [
  {
    language: 'ja',
    title: '潮の帳簿',
    author: '青木 遥',
    name: '真柴 玲奈',
    arc: '兄が溺れたと信じて港町を離れるが、最後には自ら海を選ぶ。',
    quote: '潮に決めさせるつもりはない。',
    thread: '売られた灯台',
    overall: '静かで確かな筆致の草稿で、最も力のあるページは手紙の部分である。中盤の三分の一では緊張が途切れ、玲奈が待つあいだ手紙だけが物語を運んでいる。港の評議会の場面を一つ削り、嵐を一章早めることを検討してほしい。'.repeat(3),
    faces: ['DroidSansFallback'],
  },
  {
    language: 'zh',
    title: '盐的账簿',
    author: '林晓',
    name: '林玛拉',
    arc: '她相信哥哥已经溺亡，离开了海港小镇；最后她自己选择了大海。',
    quote: '我不会让潮水替我做决定。',
    thread: '被卖掉的灯塔',
    overall: '这是一部安静而笃定的初稿最有力量的篇章是那些书信中间三分之一的张力有所减弱玛拉在等待而故事全靠书信推进可以考虑删去两场港口议会戏中的一场并让风暴提前一章到来'.repeat(3),
    faces: ['DroidSansFallback'],
  },
  {
    language: 'ko',
    title: '소금 장부',
    author: '김하늘',
    name: '한마라',
    arc: '오빠가 익사했다고 믿고 항구 마을을 떠나지만, 결국 스스로 바다를 택한다.',
    quote: '물때가 나 대신 결정하게 두지 않을 거야.',
    thread: '팔려 버린 등대',
    overall: '조용하고 단단한 초고이며, 가장 힘 있는 대목은 편지들이다. 중반부 3분의 1에서는 긴장이 느슨해진다.',
    faces: ['NanumMyeongjo'],
  },
  {
    language: 'ru',
    title: 'Солёная книга',
    author: 'Анна Брук',
    name: 'Мара Квинт',
    arc: 'Покидает портовый город, веря, что брат утонул; в конце сама выбирает море.',
    quote: 'Я не стану ждать, пока прилив решит за меня.',
    thread: 'Проданный маяк',
    overall: 'Тихий, уверенный черновик; сильнее всего — письма. В середине напряжение спадает.',
    faces: ['PelmoraHeadingExtended-Regular', 'PelmoraHeadingExtended-Bold', 'PelmoraHeadingExtended-Italic'],
  },
];

const opened: ReadPdf[] = [];
afterAll(() => {
  for (const pdf of opened) pdf.close();
});

async function renderSample(sample: ScriptSample): Promise<ReadPdf> {
  const record = storedAnalysis({
    analysis_type: 'deep',
    full_report: sample.overall,
    character_analyses: JSON.stringify([{ name: sample.name, scene_count: 12, first_appearance: '1', last_appearance: '18', arc_summary: sample.arc, key_relationships: [sample.author] }]),
    plot_thread_analysis: JSON.stringify({ threads: [{ name: sample.thread, introduced: '4', resolved: 'unresolved', notes: sample.arc }] }),
    continuity_errors: JSON.stringify([{ chapter: sample.thread, quote: sample.quote, issue: sample.arc, suggestion: sample.arc }]),
    dialogue_analysis: JSON.stringify([{ character: sample.name, voice_description: sample.arc, sample_quotes: [sample.quote] }]),
  });
  const strings = pickPdfLabels(sample.language);
  const manuscript: Manuscript = {
    id: 'm1', title: sample.title, author: sample.author, file_path: null, file_format: 'docx', word_count: 61000,
    language_code: sample.language, version_hash: null, imported_at: null, last_modified_at: null,
    narrative_perspective: null, narrator_name: null,
  };
  const bytes = await renderReportPdf({
    manuscript,
    ...parseReport(record),
    generatedAt: record.generated_at,
    analysisType: 'deep',
    analysisTypeLabel: analysisTypeLabel(strings, 'deep'),
    strings,
  });
  const pdf = readPdf(bytes);
  opened.push(pdf);
  return pdf;
}

describe.each(kSamples)('a $language report', (sample) => {
  it('gives its text back, in the faces that cover its script', async () => {
    const pdf = await renderSample(sample);
    const strings = pickPdfLabels(sample.language);
    const text = pdf.pages.join('\n').replace(/\s+/g, '');
    for (const expected of [sample.title, sample.author, sample.name, sample.arc, `"${sample.quote}"`, sample.thread, sample.overall, strings.noneFound]) {
      expect(text).toContain(expected.replace(/\s+/g, ''));
    }
    expect(pdf.fonts).toEqual(expect.arrayContaining(sample.faces));
    expect(pdf.info.Title).toBe(`${sample.title} – ${strings.typeDeep}`);

    mkdirSync(kPicturesFolder, { recursive: true });
    pdf.pictures(kPicturesFolder, `report-${sample.language}`);
  });

  it('keeps every line inside the page', async () => {
    const pdf = await renderSample(sample);
    const pastTheEdge = pdf.pages.flatMap((_, index) => pdf.words(index + 1).filter((word) => word.xMax > kRightEdge + 0.5));
    expect(pastTheEdge).toStrictEqual([]);
  });
});
