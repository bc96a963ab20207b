// Sorts a failed export into the message the writer reads, by the failure's
// own text: the first class whose words it holds, in any letter case.

const kClasses = [
  { key: 'analysis.export_error_permission', words: ['permission denied', 'access is denied'] },
  // "locked" also finds "blocked": such a text reads as a file in use.
  { key: 'analysis.export_error_locked', words: ['being used by another', 'resource busy', 'locked'] },
  { key: 'analysis.export_error_disk', words: ['no space left', 'disk full', 'not enough space'] },
] as const;

type ExportFailureKey = (typeof kClasses)[number]['key'] | 'analysis.export_error';

export function exportFailureKey(failureText: string): ExportFailureKey {
  const text = failureText.toLowerCase();
  const match = kClasses.find((failureClass) => failureClass.words.some((word) => text.includes(word)));
  return match?.key ?? 'analysis.export_error';
}
