// Reports whose names, quotes and labels are written in eleven scripts: every
// character has a face, nothing goes missing or prints as a wrong glyph, and
// text without spaces stays inside the page. The pages are written to
// test-output/pdf/ for a look.
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { afterAll, describe, expect, it } from 'vitest';
import type { Manuscript } from '../bridge/types';
import { parseReport } from '../report/parseReport';
import { storedAnalysis } from '../../test/sampleAnalyses';
import { pickPdfLabels } from './pdfLabels';
import { readPdf, type ReadPdf } from '../../test/readPdf';
import { renderReportPdf } from './renderReportPdf';
import { analysisTypeLabel } from './reportTexts';

const kPicturesFolder = join(__dirname, '..', '..', 'test-output', 'pdf');
const kRightEdge = 595.28 - 52;

interface ScriptSample {
  script: string;
  /** The manuscript's language, which picks the labels. */
  language: string;
  title: string;
  author: string;
  name: string;
  arc: string;
  quote: string;
  thread: string;
  overall: string;
  /** Faces that must be embedded, as pdffonts names them. */
  faces: string[];
  /** Faces that must not be: the sans face, for scripts with a serif of their own. */
  notFaces?: string[];
  /**
   * How the text reads back: 'in order' compares whole texts; 'by word'
   * finds each word's letters, since pdftotext gives glyphs in the order they
   * are drawn: a Devanagari vowel sign drawn before its consonant, and the
   * words of a right-to-left line in an order of its own.
   */
  readBack: 'in order' | 'by word';
}

const kSamples: ScriptSample[] = [
  {
    script: 'Japanese',
    language: 'ja',
    title: '潮の帳簿',
    author: '青木 遥',
    name: '真柴 玲奈',
    arc: '兄が溺れたと信じて港町を離れるが、最後には自ら海を選ぶ。',
    quote: '潮に決めさせるつもりはない。',
    thread: '売られた灯台',
    overall: '静かで確かな筆致の草稿で、最も力のあるページは手紙の部分である。中盤の三分の一では緊張が途切れ、玲奈が待つあいだ手紙だけが物語を運んでいる。港の評議会の場面を一つ削り、嵐を一章早めることを検討してほしい。'.repeat(3),
    faces: ['DroidSansFallback'],
    readBack: 'in order',
  },
  {
    script: 'Chinese',
    language: 'zh',
    title: '盐的账簿',
    author: '林晓',
    name: '林玛拉',
    arc: '她相信哥哥已经溺亡，离开了海港小镇；最后她自己选择了大海。',
    quote: '我不会让潮水替我做决定。',
    thread: '被卖掉的灯塔',
    overall: '这是一部安静而笃定的初稿最有力量的篇章是那些书信中间三分之一的张力有所减弱玛拉在等待而故事全靠书信推进可以考虑删去两场港口议会戏中的一场并让风暴提前一章到来'.repeat(3),
    faces: ['PelmoraChineseSerif-Regular', 'PelmoraChineseSerif-Bold'],
    notFaces: ['DroidSansFallback'],
    readBack: 'in order',
  },
  {
    script: 'Korean',
    language: 'ko',
    title: '소금 장부',
    author: '김하늘',
    name: '한마라',
    arc: '오빠가 익사했다고 믿고 항구 마을을 떠나지만, 결국 스스로 바다를 택한다.',
    quote: '물때가 나 대신 결정하게 두지 않을 거야.',
    thread: '팔려 버린 등대',
    overall: '조용하고 단단한 초고이며, 가장 힘 있는 대목은 편지들이다. 중반부 3분의 1에서는 긴장이 느슨해진다.',
    faces: ['NanumMyeongjo', 'NanumMyeongjoBold'],
    notFaces: ['DroidSansFallback'],
    readBack: 'in order',
  },
  {
    script: 'Cyrillic',
    language: 'ru',
    title: 'Солёная книга',
    author: 'Анна Брук',
    name: 'Мара Квинт',
    arc: 'Покидает портовый город, веря, что брат утонул; в конце сама выбирает море.',
    quote: 'Я не стану ждать, пока прилив решит за меня.',
    thread: 'Проданный маяк',
    overall: 'Тихий, уверенный черновик; сильнее всего — письма. В середине напряжение спадает.',
    faces: ['PelmoraHeadingExtended-Regular', 'PelmoraHeadingExtended-Bold', 'PelmoraHeadingExtended-Italic'],
    readBack: 'in order',
  },
  {
    script: 'Latin',
    language: 'en',
    title: 'Sổ muối của Ánh',
    author: 'Łucja Żółkiewska',
    name: 'Nguyễn Thị Ánh',
    arc: 'Rời thị trấn cảng vì tin rằng anh trai đã chết đuối; cuối cùng tự mình chọn biển.',
    quote: 'Nie pozwolę, żeby przypływ decydował za mnie.',
    thread: 'Ngọn hải đăng bị bán',
    overall: 'Cichy, pewny szkic; najmocniejsze są listy. Środkowa część słabnie, gdy Ánh czeka.',
    faces: ['CharterRegular', 'PelmoraHeadingExtended-Regular'],
    readBack: 'in order',
  },
  {
    script: 'Greek',
    language: 'en',
    title: 'Το βιβλίο του αλατιού',
    author: 'Ελένη Παπαδοπούλου',
    name: 'Μάρα Κουίντ',
    arc: 'Φεύγει από το λιμάνι πιστεύοντας ότι ο αδελφός της πνίγηκε· στο τέλος διαλέγει η ίδια τη θάλασσα.',
    quote: 'Δεν θα αφήσω την παλίρροια να αποφασίσει για μένα.',
    thread: 'Ο φάρος που πουλήθηκε',
    overall: 'Ένα ήσυχο, σίγουρο προσχέδιο· τα γράμματα είναι το πιο δυνατό σημείο.',
    faces: ['PelmoraHeadingGreek-Regular', 'PelmoraHeadingGreek-Bold'],
    readBack: 'in order',
  },
  {
    script: 'Hebrew',
    language: 'en',
    title: 'ספר המלח',
    author: 'מרים כהן',
    name: 'נועה לוי',
    arc: 'עוזבת את עיר הנמל, בטוחה שאחיה טבע; בסוף היא בוחרת בים בעצמה ופוגשת את David בנמל.',
    quote: 'לא אתן לגאות להחליט בשבילי.',
    thread: 'המגדלור של David',
    overall: 'טיוטה שקטה ובטוחה; המכתבים הם החלק החזק ביותר. באמצע המתח נחלש בזמן שנועה מחכה.',
    faces: ['NotoSerifHebrew-Regular', 'NotoSerifHebrew-Bold'],
    readBack: 'by word',
  },
  {
    script: 'Arabic',
    language: 'en',
    title: 'دفتر الملح',
    author: 'ليلى حداد',
    name: 'مارا قاسم',
    arc: 'تغادر مدينة الميناء معتقدة أن أخاها غرق؛ وفي النهاية تختار البحر بنفسها وتلتقي David في الميناء.',
    quote: 'لن أدع المد يقرر عني.',
    thread: 'المنارة المباعة',
    overall: 'مسودة هادئة وواثقة؛ الرسائل هي أقوى ما فيها. يضعف التوتر في الثلث الأوسط بينما تنتظر مارا.',
    faces: ['NotoNaskhArabic-Regular', 'NotoNaskhArabic-Bold'],
    readBack: 'by word',
  },
  {
    script: 'Thai',
    language: 'en',
    title: 'บัญชีเกลือ',
    author: 'สมศรี ใจดี',
    name: 'มาลา ควินต์',
    arc: 'เธอออกจากเมืองท่าเพราะเชื่อว่าพี่ชายจมน้ำตายแต่ในที่สุดเธอก็เลือกทะเลด้วยตัวเองและไม่ยอมให้ใครตัดสินใจแทนเธออีกต่อไป',
    quote: 'ฉันจะไม่ปล่อยให้น้ำขึ้นน้ำลงตัดสินใจแทนฉัน',
    thread: 'ประภาคารที่ถูกขาย',
    overall: 'ร่างแรกที่เงียบและมั่นคงจดหมายคือส่วนที่แข็งแรงที่สุดความตึงเครียดในช่วงกลางเรื่องลดลงขณะที่มาลารอคอย'.repeat(2),
    faces: ['NotoSerifThai-Regular', 'NotoSerifThai-Bold'],
    readBack: 'in order',
  },
  {
    script: 'Devanagari',
    language: 'en',
    title: 'नमक का बही-खाता',
    author: 'प्रिया शर्मा',
    name: 'मारा क्विंट',
    arc: 'वह यह मानकर बंदरगाह शहर छोड़ देती है कि उसका भाई डूब गया; अंत में वह स्वयं समुद्र चुनती है।',
    quote: 'मैं ज्वार को अपने लिए फ़ैसला नहीं करने दूँगी।',
    thread: 'बेचा गया प्रकाशस्तंभ',
    overall: 'एक शांत और आत्मविश्वासी मसौदा; पत्र इसका सबसे सशक्त हिस्सा हैं।',
    faces: ['NotoSerifDevanagari-Regular', 'NotoSerifDevanagari-Bold'],
    readBack: 'by word',
  },
  {
    script: 'emoji and signs',
    language: 'en',
    title: 'The Salt Ledger ✦',
    author: 'Ada\u200B Brook',
    name: 'Mara 🌊 👩\u200D👩\u200D👧 Quint',
    arc: 'Leaves the harbour 🚢 believing her brother drowned 😢; ends by choosing the sea 🥰 herself ✓.',
    quote: 'I\uFEFF won\u2060t let the tide ❤\uFE0F decide for me 👍🏽.',
    thread: '✦ The sold lighthouse ★',
    overall: 'A quiet draft → the letters 🫠 carry it 👏👏.',
    faces: ['NotoEmoji-Regular', 'DejaVuSans'],
    readBack: 'in order',
  },
];

// Characters meant to print as nothing, the spaces and direction marks that
// pdftotext puts between words, and compatibility forms (a Thai vowel drawn
// as its two parts) play no part in what a reader reads.
const kUnread = /[\s\p{Default_Ignorable_Code_Point}]/gu;
const readable = (text: string) => text.normalize('NFKC').replace(kUnread, '');
const lettersOf = (word: string) => [...word.replace(/\p{P}/gu, '')].sort().join('');
const wordsOf = (text: string) =>
  text.normalize('NFKC').split(/[\s\p{Default_Ignorable_Code_Point}]+/u).map(lettersOf).filter((word) => word !== '');

const rendered = new Map<string, Promise<ReadPdf>>();
afterAll(async () => {
  for (const pdf of rendered.values()) (await pdf).close();
});

function render(sample: ScriptSample, arc = sample.arc): Promise<ReadPdf> {
  const key = `${sample.script}\n${arc}`;
  if (!rendered.has(key)) rendered.set(key, renderSample(sample, arc));
  return rendered.get(key)!;
}

async function renderSample(sample: ScriptSample, arc: string): Promise<ReadPdf> {
  const record = storedAnalysis({
    analysis_type: 'deep',
    full_report: sample.overall,
    character_analyses: JSON.stringify([{ name: sample.name, scene_count: 12, first_appearance: '1', last_appearance: '18', arc_summary: arc, key_relationships: [sample.author] }]),
    plot_thread_analysis: JSON.stringify({ threads: [{ name: sample.thread, introduced: '4', resolved: 'unresolved', notes: arc }] }),
    continuity_errors: JSON.stringify([{ chapter: sample.thread, quote: sample.quote, issue: arc, suggestion: arc }]),
    dialogue_analysis: JSON.stringify([{ character: sample.name, voice_description: arc, sample_quotes: [sample.quote] }]),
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
  return readPdf(bytes);
}

describe.each(kSamples)('a report in $script', (sample) => {
  it('gives its text back, in the faces that cover its script', async () => {
    const pdf = await render(sample);
    const strings = pickPdfLabels(sample.language);
    const texts = [sample.title, sample.author, sample.name, sample.arc, `"${sample.quote}"`, sample.thread, sample.overall, strings.noneFound];
    const printed = pdf.pages.join('\n');
    if (sample.readBack === 'in order') {
      for (const text of texts) expect(readable(printed)).toContain(readable(text));
    } else {
      const printedWords = new Set(wordsOf(printed));
      const missing = texts.flatMap(wordsOf).filter((word) => !printedWords.has(word));
      expect(missing).toStrictEqual([]);
    }
    expect(printed).not.toMatch(/[ÿ\uFFFD]/);
    expect(pdf.fonts).toEqual(expect.arrayContaining(sample.faces));
    expect(pdf.fonts.filter((face) => ['Helvetica', ...(sample.notFaces ?? [])].includes(face))).toStrictEqual([]);

    mkdirSync(kPicturesFolder, { recursive: true });
    pdf.pictures(kPicturesFolder, `report-${sample.script.replace(/\W+/g, '-')}`);
  });

  it('keeps every line inside the page', async () => {
    const pdf = await render(sample);
    const pastTheEdge = pdf.pages.flatMap((_, index) => pdf.words(index + 1).filter((word) => word.xMax > kRightEdge + 0.5));
    expect(pastTheEdge).toStrictEqual([]);
  });
});

it('prints the parts of a joined emoji sequence side by side, each as wide as a lone emoji', async () => {
  const pdf = await render(kSamples.find((sample) => sample.script === 'emoji and signs')!);
  const words = pdf.words(2);
  const wave = words.find((word) => readable(word.text) === '🌊')!;
  const parts = words.filter((word) => ['👩', '👧'].includes(readable(word.text))).slice(0, 3);
  expect(parts.map((word) => readable(word.text))).toStrictEqual(['👩', '👩', '👧']);
  for (const [index, part] of parts.entries()) {
    expect(part.xMax - part.xMin).toBeCloseTo(wave.xMax - wave.xMin, 1);
    if (index > 0) expect(part.xMin).toBeGreaterThanOrEqual(parts[index - 1].xMax - 0.01);
  }
});

// Labels are letter-spaced; a Korean one is not, so that its words read as
// words. The section label "분석 요약" is set at 9 points, each syllable of
// Nanum Myeongjo 973/1024 em wide: "요약" takes two of them, and 3 points more
// when spaced.
it('sets a Korean label without letter spacing', async () => {
  const pdf = await render(kSamples.find((sample) => sample.script === 'Korean')!);
  const word = pdf.words(1).find((each) => each.text === '요약')!;
  expect(word.xMax - word.xMin).toBeCloseTo((2 * 9 * 973) / 1024, 0);
});

it('reads a right-to-left line with a Latin name in it in its order, from the right', async () => {
  const pdf = await render(kSamples.find((sample) => sample.script === 'Hebrew')!);
  // pdftotext gives a right-to-left word's letters in the order they are drawn.
  const words = pdf.words(3).map((word) => ({ ...word, text: /\p{sc=Hebrew}/u.test(word.text) ? [...word.text].reverse().join('') : word.text }));
  const [lighthouse, of, name] = ['המגדלור', 'של', 'David'].map((text) => words.find((word) => word.text === text)!);
  expect(lighthouse.xMin).toBeGreaterThan(of.xMax);
  expect(of.xMin).toBeGreaterThan(name.xMax);
});

it('breaks a web address too long for a line where it must, and keeps all of it', async () => {
  const address = `https://example.com/archive/${'harbour-letters-'.repeat(15)}${'x'.repeat(20)}`;
  const sample = kSamples.find((candidate) => candidate.script === 'Latin')!;
  const pdf = await render(sample, `Read it at ${address} before the storm.`);
  const pastTheMargin = pdf.pages.flatMap((_, index) => pdf.words(index + 1).filter((word) => word.xMax > kRightEdge + 0.5));
  expect(pastTheMargin).toStrictEqual([]);
  expect(readable(pdf.pages.join('\n'))).toContain(readable(`Read it at ${address} before the storm.`));
});
