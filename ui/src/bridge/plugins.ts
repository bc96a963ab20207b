// Wrappers of the shell-plugin commands the interface uses: native dialogs,
// writing and removing an exported file, and opening a URL in the browser.
import { invokeRaw } from './callCommand';
import { importManuscript } from './commands';
import type { Manuscript } from './types';

interface OpenDialogOptions {
  multiple?: boolean;
}

// Reply: the chosen path, null when cancelled; an object reply carries `path`.
export async function openFileDialog(options: OpenDialogOptions): Promise<string | null> {
  const reply = await invokeRaw('plugin:dialog|open', { options });
  if (reply === null || reply === undefined) return null;
  if (typeof reply === 'string') return reply;
  const path = (reply as { path?: unknown }).path;
  return typeof path === 'string' ? path : null;
}

export async function pickAndImportManuscript(): Promise<Manuscript | null> {
  const filePath = await openFileDialog({ multiple: false });
  if (filePath === null) return null;
  return importManuscript(filePath);
}

interface SaveDialogOptions {
  filters?: { name: string; extensions: string[] }[];
  defaultPath?: string;
}

export async function saveFileDialog(options: SaveDialogOptions): Promise<string | null> {
  const reply = await invokeRaw('plugin:dialog|save', { options });
  return typeof reply === 'string' ? reply : null;
}

interface ConfirmOptions {
  title?: string;
  kind?: 'info' | 'warning' | 'error';
  okLabel?: string;
  cancelLabel?: string;
}

const textOrUndefined = (value: unknown) => (value === undefined ? undefined : String(value));

export async function confirmDialog(
  message: string,
  options?: string | ConfirmOptions,
): Promise<boolean> {
  const asObject: ConfirmOptions =
    typeof options === 'string' ? { title: options } : (options ?? {});
  const reply = await invokeRaw('plugin:dialog|confirm', {
    message: String(message),
    title: textOrUndefined(asObject.title),
    kind: asObject.kind,
    okButtonLabel: textOrUndefined(asObject.okLabel),
    cancelButtonLabel: textOrUndefined(asObject.cancelLabel),
  });
  return reply === true;
}

export async function removeFile(path: string, options?: Record<string, unknown>): Promise<void> {
  await invokeRaw('plugin:fs|remove', { path, options });
}

// encodeURIComponent keeps exactly A-Z a-z 0-9 - _ . ! ~ * ' ( ) and writes
// every other UTF-8 byte as upper-case %XX, which is what the shell decodes.
export function encodePathHeader(path: string): string {
  return encodeURIComponent(path);
}

export async function writeFileBytes(
  path: string,
  bytes: Uint8Array,
  options?: Record<string, unknown>,
): Promise<void> {
  const headers = { path: encodePathHeader(path), options: JSON.stringify(options ?? {}) };
  await invokeRaw('plugin:fs|write_file', bytes, headers);
}

export async function openInBrowser(url: string, openWith?: string): Promise<void> {
  await invokeRaw('plugin:opener|open_url', { url, with: openWith });
}
