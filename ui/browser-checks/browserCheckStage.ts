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

export async function setUpBrowserCheck(distFolder: string, transportEntry?: string): Promise<BrowserCheckStage> {
  const distDir = join(kOutputRoot, distFolder);
  await buildInterface(distDir);
  const fakeTransport = await buildFakeTransportScript(transportEntry);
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
