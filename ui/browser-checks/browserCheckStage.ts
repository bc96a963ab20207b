// What every browser check starts from: the interface built into a folder of
// its own (checks run side by side), the fake transport bundled from an entry,
// a local server for the folder and Debian's Chromium.
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import type { Browser } from 'playwright-core';
import { buildFakeTransportScript, buildInterface, kOutputRoot } from './buildForBrowser';
import { launchChromium } from './guardedPage';
import { serveFolder, type StaticServer } from './staticServer';

export const kScreenshots = join(kOutputRoot, 'screenshots');

export interface BrowserCheckStage {
  browser: Browser;
  server: StaticServer;
  /** The fake transport as a script that defines the global PelmoraFakeBridge. */
  fakeTransport: string;
  close(): Promise<void>;
}

export interface BrowserCheckOptions {
  /** Replaces index.html (relative to ui/), for a check's own page. */
  entryHtml?: string;
  /** The fake transport's entry, and the global that holds its exports. */
  transportEntry?: string;
  transportName?: string;
}

export async function setUpBrowserCheck(distFolder: string, options: BrowserCheckOptions = {}): Promise<BrowserCheckStage> {
  const distDir = join(kOutputRoot, distFolder);
  await buildInterface(distDir, options.entryHtml);
  const fakeTransport = await buildFakeTransportScript(options.transportEntry, options.transportName);
  const server = await serveFolder(distDir);
  mkdirSync(kScreenshots, { recursive: true });
  const browser = await launchChromium();
  return {
    browser,
    server,
    fakeTransport,
    async close() {
      await browser.close();
      await server.close();
    },
  };
}
