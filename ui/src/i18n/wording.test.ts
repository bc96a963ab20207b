// One register and one term list per language, shared by the catalogue and
// the sign-in panel's own texts (which exist for eight of the ten languages):
// where a language has settled on a word, the other candidates appear in
// neither. Then the typographic rules that a language's texts must keep.
import { describe, expect, it } from 'vitest';
import { signInTexts } from '../screens/SignIn/signInTexts';
import { catalogues } from './catalogues';
import type { InterfaceLanguage } from './languages';

interface Term {
  concept: string;
  // The chosen word: present in the catalogue, and in the panel unless the
  // panel has no occasion for it.
  use?: RegExp;
  inPanel?: false;
  // Rejected words and forms: present nowhere.
  avoid: RegExp;
}

const kTerms: Partial<Record<InterfaceLanguage, Term[]>> = {
  de: [
    { concept: 'address the writer as du', use: /\b(du|dein\w*|dir)\b/, avoid: /\b(Ihr|Ihre|Ihrem|Ihren|Ihrer|Ihres|Ihnen)\b/ },
    { concept: 'timeline', use: /Chronologie/, avoid: /Zeitleiste/ },
    { concept: 'report', use: /Lektoratsbericht/, avoid: /Gutachten/ },
    { concept: 'overall assessment', use: /Gesamturteil/, avoid: /Gesamteinschätzung|redaktionell/ },
    { concept: 'consistency', use: /Konsistenz/, avoid: /Stimmigkeit/ },
    { concept: 'taking in the structure', use: /erfasst/, avoid: /kartier/ },
    { concept: 'computer', use: /Computer/, avoid: /Rechner/ },
    { concept: 'dash between clauses', use: / – /, avoid: / — / },
  ],
  fr: [
    { concept: 'pass', use: /[ÉEé]tapes?\b/, avoid: /\bpasses?\b/ },
    { concept: 'plot threads', use: /fils d’intrigue/, avoid: /\bintrigues\b/ },
    { concept: 'overall assessment', use: /bilan/i, avoid: /appréciation/ },
    { concept: 'apostrophe', use: /’/, avoid: /'/ },
  ],
  es: [
    { concept: 'plot threads', use: /hilos argumentales/, avoid: /\btramas?\b/ },
    { concept: 'pass', use: /\b[Ff]ases?\b/, avoid: /\bpasadas?\b/ },
    { concept: 'computer, in words every Spanish reader uses', use: /\bequipo\b/, avoid: /ordenador|computadora/ },
    { concept: 'an analysis named in full', use: /Todo lo del análisis/, inPanel: false, avoid: /Todo lo del (estándar|profundo)\b/ },
  ],
  it: [
    { concept: 'plot threads', use: /fili narrativi/, avoid: /\btrame\b/ },
    { concept: 'pass', use: /\b[Ff]as[ei]\b/, avoid: /\bpassaggi\b/ },
    { concept: 'privacy', use: /Riservatezza/, avoid: /\bPrivacy\b/ },
    { concept: 'apostrophe', use: /’/, avoid: /'/ },
  ],
  pt: [
    { concept: 'characters, masculine as in Brazil', use: /\b(os|dos) personagens\b/, avoid: /\b(as|das|nas|às) personagens\b/ },
    { concept: 'Brazilian spelling', avoid: /perspetiva|secção/ },
    { concept: 'plot threads', use: /fios narrativos/, avoid: /enredo/ },
    { concept: 'pass', use: /\b[Ee]tapas?\b/, avoid: /passage(m|ns)/ },
    { concept: 'language', use: /\bidioma\b/, avoid: /\blíngua\b/ },
  ],
  ru: [
    { concept: 'credit, which is no bank loan', use: /балл/, avoid: /кредит/i },
    { concept: 'show, don’t tell', use: /Показывай, а не рассказывай/, avoid: /Показ и рассказ/ },
    { concept: 'what the analysis looks at', avoid: /проверит[^.]* на / },
  ],
  ja: [
    { concept: 'scene', use: /シーン/, avoid: /場面/ },
    { concept: 'timeline', use: /時系列/, avoid: /時間軸|タイムライン/ },
    { concept: 'pass', use: /ステップ/, avoid: /段階/ },
    { concept: 'plot threads', use: /プロットライン/, avoid: /プロット(?!ライン)/ },
    { concept: 'overall assessment', use: /総評/, avoid: /全体評価|全体的な編集評価/ },
    { concept: 'pacing', use: /ペース配分/, avoid: /ペース(?!配分)/ },
    { concept: 'full-width colon', avoid: /:/ },
  ],
  ko: [
    { concept: 'timeline', use: /타임라인/, avoid: /시간(의)? 흐름/ },
    { concept: 'plot threads', use: /플롯 라인/, avoid: /플롯(?! 라인)/ },
    { concept: 'overall assessment', use: /총평/, avoid: /전반적인 편집 평가|전체 평가/ },
    { concept: 'pacing', use: /전개 속도/, avoid: /(?<!전개 )속도/ },
    { concept: 'the writer is never addressed as 당신', avoid: /당신/ },
  ],
  zh: [
    { concept: 'dialogue', use: /对白/, avoid: /台词/ },
    { concept: 'overall assessment', use: /总评/, avoid: /整体编辑评估/ },
    { concept: 'mainland titles', use: /《长日留痕》/, avoid: /《长日将尽》|《华氏451》/ },
    { concept: 'full-width colon', avoid: /:/ },
  ],
};

function catalogueTexts(language: InterfaceLanguage): string[] {
  return Object.values(catalogues[language]!).flatMap((section) => Object.values(section).flat());
}

function panelTexts(language: string): string[] {
  const texts = signInTexts[language];
  if (!texts) return [];
  return [texts.moreInfo, ...[texts.what, texts.how, texts.privacy].flatMap((section) => [section.title, ...section.paragraphs])];
}

const kRows = Object.entries(kTerms).flatMap(([language, terms]) =>
  terms!.map((term) => ({ language: language as InterfaceLanguage, ...term })),
);

describe('one term list per language', () => {
  it.each(kRows)('$language, $concept: no rejected word', ({ language, avoid }) => {
    const found = [...catalogueTexts(language), ...panelTexts(language)].filter((text) => avoid.test(text));
    expect(found).toStrictEqual([]);
  });

  it.each(kRows.filter((row) => row.use))('$language, $concept: the chosen word is used', ({ language, use, inPanel }) => {
    expect(catalogueTexts(language).some((text) => use!.test(text)), 'catalogue').toBe(true);
    if (panelTexts(language).length > 0 && inPanel !== false) {
      expect(panelTexts(language).some((text) => use!.test(text)), 'panel').toBe(true);
    }
  });
});

describe('typography', () => {
  // French sets a no-break space before the two-part marks and inside
  // guillemets, so a line never starts with "?" or ends with "«".
  it('French texts never put an ordinary space before ? ! : ; or beside « »', () => {
    const texts = [...catalogueTexts('fr'), ...panelTexts('fr')];
    expect(texts.filter((text) => / [?!:;»]|« /.test(text))).toStrictEqual([]);
    expect(texts.filter((text) => /[^\s\u00a0\u202f][?!:;]/.test(text.replace(/\{\{\w+\}\}/g, '')))).toStrictEqual([]);
  });
});

// The text of a manuscript does leave the device, for an analysis and, in
// part, for the check of its names at import: no privacy text may say it never does.
describe('privacy', () => {
  const kNeverLeaves =
    /never leaves|nunca sale|ne quitte jamais|verlässt nie|non lascia mai|nunca sai|не покидает|从不离开|外に出ることはありません|떠나지 않습니다|나가지 않습니다/;
  it.each(Object.keys(catalogues) as InterfaceLanguage[])('%s: the manuscript is never said to stay put for good', (language) => {
    const texts = [catalogues[language]!.settings.about_privacy_text, ...(signInTexts[language]?.privacy.paragraphs ?? [])].flat();
    expect(texts.filter((text) => kNeverLeaves.test(text))).toStrictEqual([]);
  });
});
