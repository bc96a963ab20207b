// Rejections of the bridge are plain texts, but code in between (a library, a
// thrown Error in a test double) may hand over something else. Screens compare
// texts by prefix, so an Error becomes its bare message, never "Error: …".
export function rejectionText(reason: unknown): string {
  if (typeof reason === 'string') return reason;
  if (reason instanceof Error) return reason.message;
  if (reason === null || reason === undefined) return '';
  if (typeof reason === 'object' && 'message' in reason && typeof reason.message === 'string') {
    return reason.message;
  }
  return String(reason);
}
