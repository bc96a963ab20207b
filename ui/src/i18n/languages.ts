// The ten interface languages and the choice of the starting one.

export const kInterfaceLanguages = ['en', 'es', 'fr', 'de', 'it', 'ja', 'ko', 'pt', 'ru', 'zh'] as const;

export type InterfaceLanguage = (typeof kInterfaceLanguages)[number];

function isInterfaceLanguage(code: unknown): code is InterfaceLanguage {
  return typeof code === 'string' && (kInterfaceLanguages as readonly string[]).includes(code);
}

// Primary part of a tag: the text before the first hyphen, "_" counting as "-".
function primaryPart(tag: string): string {
  return tag.replace(/_/g, '-').split('-')[0];
}

// An exact code anywhere among the candidates beats the primary part of an
// earlier tag (so pt-BR, en gives English); codes compare case-sensitively.
export function bestMatch(candidates: readonly string[]): InterfaceLanguage {
  const exact = candidates.find(isInterfaceLanguage);
  if (exact) return exact;
  for (const candidate of candidates) {
    const primary = primaryPart(candidate);
    if (isInterfaceLanguage(primary)) return primary;
  }
  return 'en';
}

// The stored choice wins; without one the navigator's languages decide.
export function pickStartLanguage(
  storedChoice: unknown,
  navigatorCandidates: readonly string[],
): InterfaceLanguage {
  if (typeof storedChoice === 'string' && storedChoice !== '') {
    return isInterfaceLanguage(storedChoice) ? storedChoice : bestMatch([storedChoice]);
  }
  return bestMatch(navigatorCandidates);
}

// The preferred languages in order, then the navigator's user language where
// the web view has one, then its language (the same tag may appear twice).
// The preferred languages are the system's whole list when the app hands it
// over (the web view's navigator holds only its first entry), otherwise the
// navigator's own list.
export function navigatorCandidates(
  systemLanguages: readonly string[] | null = null,
  nav: Navigator = window.navigator,
): string[] {
  const candidates: string[] = [...(systemLanguages ?? nav.languages ?? [])];
  const userLanguage = (nav as Navigator & { userLanguage?: string }).userLanguage;
  if (userLanguage) candidates.push(userLanguage);
  if (nav.language) candidates.push(nav.language);
  return candidates;
}
