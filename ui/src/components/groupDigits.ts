// Counts are grouped the way the web view's own locale writes numbers, not the
// interface language's: a writer who picked French on an English system still
// reads "12,345".
export function groupDigits(count: number): string {
  return count.toLocaleString();
}
