// The short passages around a name that the import kept for the writer's
// review: a JSON array of texts, or nothing at all.

// Anything but a JSON array gives no snippets, and so does an element that is
// not a text: a broken value must never stop the review from showing.
export function parseSnippets(contextSnippets: string | null | undefined): string[] {
  if (!contextSnippets) return [];
  let parsed: unknown;
  try {
    parsed = JSON.parse(contextSnippets);
  } catch {
    return [];
  }
  if (!Array.isArray(parsed)) return [];
  return parsed.filter((snippet): snippet is string => typeof snippet === 'string');
}
