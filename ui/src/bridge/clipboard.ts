// Copying a text for the writer to paste elsewhere (the sign-in address when
// no browser could be opened). The window's own pages are a secure context,
// so the web view's clipboard serves; it asks for the writer's click.
export function copyText(text: string): Promise<void> {
  if (!navigator.clipboard) return Promise.reject('no clipboard in this window');
  return navigator.clipboard.writeText(text);
}
