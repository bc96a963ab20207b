// The one global the interface may touch: the transport object that the
// platform injects into the page (or that tests and the dev server install).

export type IpcArgs = Record<string, unknown> | Uint8Array;

interface IpcOptions {
  headers?: Record<string, string>;
}

interface PelmoraIpc {
  invoke(cmd: string, args?: IpcArgs, options?: IpcOptions): Promise<unknown>;
  transformCallback(handler: (message: unknown) => void): number;
  unregisterCallback(id: number): void;
  /** Start-up data: the system's languages, most preferred first ("sv-SE", "sv", "de-AT", …). */
  readonly systemLanguages?: readonly string[];
}

declare global {
  interface Window {
    __PELMORA_IPC__?: PelmoraIpc;
  }
}

// Missing transport means the page was opened outside the app (or a test forgot
// to install the fake); the text says so instead of failing on `undefined`.
export const kNoTransportText = 'Pelmora bridge unavailable: the page is not running inside the app';

export function currentIpc(): PelmoraIpc | null {
  return window.__PELMORA_IPC__ ?? null;
}

// The system's whole language list as the app hands it over, or null outside
// the app and when the system names no language.
export function systemLanguages(): readonly string[] | null {
  const languages = currentIpc()?.systemLanguages;
  if (!Array.isArray(languages)) return null;
  const tags = languages.filter((language): language is string => typeof language === 'string');
  return tags.length ? tags : null;
}
