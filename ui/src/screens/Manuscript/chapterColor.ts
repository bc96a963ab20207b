// The colour of a chapter's card, strip, word-share bar and name tags.
const CHAPTER_PALETTE = [
  '#7c5cdb',
  '#d9774a',
  '#3e9e68',
  '#4a7ec8',
  '#c4536a',
  '#8a7c2e',
  '#3faccf',
  '#9747cf',
  '#c47a3e',
  '#3e7a9e',
  '#6e3edb',
  '#a05c2a',
] as const;

// Chapters past the palette start it over; an absent number takes the first
// colour. A negative number still lands inside the palette.
export function chapterColor(chapterNumber: number | null | undefined): string {
  const size = CHAPTER_PALETTE.length;
  const index = (((chapterNumber ?? 0) % size) + size) % size;
  return CHAPTER_PALETTE[index];
}
