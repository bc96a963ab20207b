// Type in the real window. WebKitGTK takes line metrics from the font files
// and ignores the overrides of @font-face, so this is where the heading faces
// show whether they hold their descenders, whether a heading in Latin or
// Cyrillic is drawn by the bundled faces alone, and whether the top bar's
// logo and links stand on one baseline (measured on the ink of screenshots).
// The document's language follows the interface language, so Japanese and
// Chinese take the system face's forms of their own language, the same in the
// shell and in the sign-in panel. Korean keeps its words whole when a line
// wraps, and the About card's labels fit in every language. Signs in for real
// (port 9742, held by a ctest lock) and saves screenshots at 1100 × 700 to
// out/.
import assert from 'node:assert/strict';
import { mkdir, writeFile } from 'node:fs/promises';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';

import { kWriter, startAppWithIdentityProvider } from './lib/identity-provider.mjs';
import { baselineRow, inkMask, inkRows } from './lib/ink.mjs';
import { decodePng } from './lib/png.mjs';

const kLanguages = ['en', 'de', 'ru', 'ja', 'zh'];
const kDocumentLanguage = { en: 'en', de: 'de', ru: 'ru', ja: 'ja', zh: 'zh-Hans' };
// The panel's own languages among them, by the label of their pill.
const kPanelPill = { en: 'English', de: 'Deutsch', ja: '日本語' };
const kScripts = { en: 'latin', de: 'latin', ru: 'cyrillic', ja: 'cjk', zh: 'cjk' };
const kTextColour = [0x1a, 0x19, 0x18];
const kMutedColour = [0x66, 0x63, 0x5b];
const kHeadingChain = "'Charter', 'Pelmora Heading Extended', 'Pelmora Heading Greek'";
const kSignInTimeoutMs = 45000;

// Waits until the window shows the page at rest: its faces loaded, every
// transition run to its end (a link's colour after a click, the language
// pills' after a choice), and a frame painted after that. What runs for ever
// (a spinner) is not waited for.
const kMoving = `const moving = () => document.getAnimations().filter((animation) =>
  animation.playState === 'running' && animation.effect?.getComputedTiming().endTime !== Infinity);`;

async function settle(app) {
  const settled = await app.session.executeAsync(
    `const done = arguments[0];
     ${kMoving}
     (async () => {
       await document.fonts.ready;
       for (let running = moving(); running.length; running = moving()) {
         await Promise.all(running.map((animation) => animation.finished.catch(() => {})));
       }
       await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
     })().then(() => done(true), (error) => done(String(error)));`,
  );
  assert.equal(settled, true);
}

async function screenshot(app, name) {
  await settle(app);
  assert.deepEqual(await app.session.execute(`${kMoving} return moving().map((animation) => animation.transitionProperty ?? animation.animationName);`),
    [], `${name} shows the page at rest`);
  const png = await app.session.screenshot();
  const folder = join(process.cwd(), 'out');
  await mkdir(folder, { recursive: true });
  await writeFile(join(folder, name), png);
  const image = decodePng(png);
  assert.equal(image.width, 1100, 'screenshots are taken at a device pixel ratio of 1');
  return image;
}

// Stores the interface language and starts the page again with it.
async function startInLanguage(app, language) {
  await app.session.execute(
    `window.__leaving = true;
     localStorage.setItem('pelmora_prefs', JSON.stringify({ uiLanguage: arguments[0] }));
     setTimeout(() => location.reload(), 0);`,
    [language],
  );
  await app.session.waitFor(
    `return !window.__leaving && document.readyState === 'complete' && typeof window.__PELMORA_IPC__ === 'object';`,
  );
}

const kRectOf = `
  const rectOf = (element) => {
    const { left, top, right, bottom } = element.getBoundingClientRect();
    return { left, top, right, bottom };
  };`;

// Where the page puts an element's baseline: the bottom of an empty inline
// block, which stands on it.
const kBaselineOf = `
  const baselineOf = (element) => {
    const marker = document.createElement('span');
    marker.style.cssText = 'display: inline-block; width: 0; height: 0; vertical-align: baseline';
    element.appendChild(marker);
    const y = marker.getBoundingClientRect().bottom;
    marker.remove();
    return y;
  };`;

// Whether the bundled heading faces alone draw `text`: with every character
// among them, the generic face at the end of the chain is never asked, so
// the text has the same width whichever generic face it names.
const kDrawnByHeadingFaces = `
  const drawnByHeadingFaces = async (text) => {
    const font = (generic) => '600 24px ' + ${JSON.stringify(kHeadingChain)} + ', ' + generic;
    await document.fonts.load(font('serif'), text);
    const context = document.createElement('canvas').getContext('2d');
    const width = (generic) => {
      context.font = font(generic);
      return context.measureText(text).width;
    };
    // A face that has just loaded can take a moment to reach the canvas:
    // ask again for up to two seconds before calling the text not covered.
    for (let attempt = 0; attempt < 20; attempt += 1) {
      if (width('serif') === width('monospace') && width('serif') === width('cursive')) return true;
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
    return false;
  };`;

describe('type in the real window', () => {
  let provider;
  let app;
  before(async () => {
    ({ provider, app } = await startAppWithIdentityProvider());
    await app.session.setWindowRect({ width: 1100, height: 700 });
    await app.session.waitFor('return document.querySelector(".signin-button") !== null;');
  });
  after(async () => {
    await app?.close();
    await provider?.close();
  });

  test('the heading faces carry descenders below the baseline and a line box that holds them', async () => {
    const probe = await app.session.executeAsync(
      `const done = arguments[0];
       ${kRectOf}
       (async () => {
         const probe = document.createElement('span');
         probe.id = 'line-box-probe';
         probe.style.cssText = 'position: fixed; left: 40px; top: 40px; z-index: 1000; display: inline-block; ' +
           'font: 600 16px ' + ${JSON.stringify(kHeadingChain)} + '; line-height: normal; color: #1a1918';
         probe.textContent = 'Gjpqy Вдохновения';
         document.getElementById('root').appendChild(probe);
         await document.fonts.load(probe.style.font, probe.textContent);
         // Each face measured on letters of its own that reach below the baseline.
         const context = document.createElement('canvas').getContext('2d');
         const metrics = {};
         for (const [family, letters] of [['Charter', 'gjpqy'], ['Pelmora Heading Extended', 'руфдщ']]) {
           context.font = "600 20px '" + family + "'";
           await document.fonts.load(context.font, letters);
           const measured = context.measureText(letters);
           metrics[family] = {
             ascent: measured.fontBoundingBoxAscent,
             descent: measured.fontBoundingBoxDescent,
             descends: measured.actualBoundingBoxDescent > 0,
           };
         }
         return { rect: rectOf(probe), metrics };
       })().then(done, (error) => done({ error: String(error) }));`,
    );
    assert.equal(probe.error, undefined);
    // Ascent 0.90 em and descent 0.22 em at 20 px, rounded to whole pixels.
    assert.deepEqual(probe.metrics, {
      Charter: { ascent: 18, descent: 4, descends: true },
      'Pelmora Heading Extended': { ascent: 18, descent: 4, descends: true },
    });
    // A line box of 1.12 em at 16 px, whose descent (3.52 px, rounded to 4)
    // holds the deepest descenders (0.219 em); the ink shows it.
    assert.ok(Math.abs(probe.rect.bottom - probe.rect.top - 17.92) <= 1, `line box ${JSON.stringify(probe.rect)}`);

    const image = await screenshot(app, 'typesetting-line-box.png');
    const ink = inkRows(inkMask(image, probe.rect, { textColour: kTextColour, margin: 8 }));
    assert.ok(ink.top >= Math.floor(probe.rect.top), `ink from row ${ink.top}, box from ${probe.rect.top}`);
    assert.ok(ink.bottom < Math.ceil(probe.rect.bottom), `ink to row ${ink.bottom}, box to ${probe.rect.bottom}`);
    await app.session.execute('document.getElementById("line-box-probe").remove();');
  });

  for (const language of kLanguages) {
    test(`${language}: the document's language, and the sign-in panel`, async () => {
      await startInLanguage(app, language);
      await app.session.waitFor('return document.querySelector(".signin-more-info") !== null;');
      assert.equal(await app.session.execute('return document.documentElement.lang;'), kDocumentLanguage[language]);
      await app.session.click(await app.session.findElement('.signin-more-info'));
      await app.session.waitFor('return document.querySelector(".info-panel") !== null;');
      if (kPanelPill[language]) {
        await app.session.execute(
          `[...document.querySelectorAll('.info-pill')].find((pill) => pill.textContent === arguments[0]).click();`,
          [kPanelPill[language]],
        );
        assert.equal(await app.session.execute('return document.querySelector(".info-panel").lang;'), language);
      }
      await screenshot(app, `typesetting-${language}-panel.png`);
    });
  }

  // The same characters drawn in several places (a parent, and a language
  // of the probe's own or none); the ink of each, to compare.
  async function drawProbes(name, places) {
    const rects = await app.session.execute(
      `${kRectOf}
       return arguments[0].map(([selector, lang], index) => {
         const probe = document.createElement('span');
         probe.className = 'script-probe';
         probe.style.cssText = 'position: fixed; top: 20px; z-index: 1000; font: 40px var(--font-body); line-height: 1; ' +
           'color: #1a1918; background: #ffffff; left: ' + (20 + index * 200) + 'px';
         if (lang) probe.lang = lang;
         probe.textContent = '骨直角';
         document.querySelector(selector).appendChild(probe);
         return rectOf(probe);
       });`,
      [places],
    );
    const image = await screenshot(app, name);
    await app.session.execute('document.querySelectorAll(".script-probe").forEach((probe) => probe.remove());');
    const inks = rects.map((rect) => inkMask(image, rect, { textColour: kTextColour }).rows.join('\n'));
    assert.ok(inks.every((ink) => ink.includes('#')), 'the probes are drawn');
    return inks;
  }

  test('Japanese is drawn alike in the panel and in the shell, in its own forms', async () => {
    await startInLanguage(app, 'ja');
    await app.session.waitFor('return document.querySelector(".signin-more-info") !== null;');
    await app.session.click(await app.session.findElement('.signin-more-info'));
    await app.session.waitFor('return document.querySelector(".info-panel") !== null;');
    await app.session.execute(`[...document.querySelectorAll('.info-pill')].find((pill) => pill.textContent === '日本語').click();`);
    const [panel, shell, chinese] = await drawProbes('typesetting-ja-forms.png', [['.info-panel', null], ['#root', null], ['#root', 'zh-Hans']]);
    assert.equal(shell, panel, 'the shell and the panel draw Japanese with the same face');
    assert.notEqual(chinese, panel, 'simplified Chinese forms differ from the Japanese ones');
  });

  test('Chinese is drawn in simplified forms in the shell', async () => {
    await startInLanguage(app, 'zh');
    await app.session.waitFor('return document.querySelector(".signin-button") !== null;');
    const [shell, chinese, japanese] = await drawProbes('typesetting-zh-forms.png', [['#root', null], ['#root', 'zh-CN'], ['#root', 'ja']]);
    assert.equal(shell, chinese, 'the shell draws Chinese as simplified Chinese');
    assert.notEqual(shell, japanese, 'and not in the Japanese forms');
  });

  test('signing in shows the library', async () => {
    await startInLanguage(app, 'en');
    await app.session.waitFor('return document.querySelector(".signin-button") !== null;');
    await app.session.click(await app.session.findElement('.signin-button'));
    await app.session.waitFor(
      `const title = document.querySelector('.page-title');
       return title !== null && title.textContent.includes(arguments[0]);`,
      [kWriter.firstName],
      kSignInTimeoutMs,
    );
  });

  for (const language of kLanguages) {
    test(`${language}: the signed-in heading and the top bar's baseline`, async () => {
      await startInLanguage(app, language);
      await app.session.waitFor(
        `const title = document.querySelector('.page-title');
         return title !== null && title.textContent.includes(arguments[0]);`,
        [kWriter.firstName],
      );
      assert.equal(await app.session.execute('return document.documentElement.lang;'), kDocumentLanguage[language]);

      const heading = await app.session.executeAsync(
        `const done = arguments[0];
         ${kRectOf}
         ${kDrawnByHeadingFaces}
         (async () => {
           const title = document.querySelector('.page-title');
           return { text: title.textContent, rect: rectOf(title), bundled: await drawnByHeadingFaces(title.textContent) };
         })().then(done, (error) => done({ error: String(error) }));`,
      );
      assert.equal(heading.error, undefined);
      if (kScripts[language] !== 'cjk') assert.equal(heading.bundled, true, `"${heading.text}" is drawn by the bundled faces alone`);
      // The subtitle stands a few pixels under the heading: hidden while the
      // heading's ink is measured, so only the heading's own ink is counted.
      await app.session.execute(`document.querySelector('.page-subtitle')?.style.setProperty('visibility', 'hidden');`);
      const library = await screenshot(app, `typesetting-${language}-library.png`);
      await app.session.execute(`document.querySelector('.page-subtitle')?.style.removeProperty('visibility');`);
      const headingInk = inkRows(inkMask(library, heading.rect, { textColour: kTextColour, margin: 10 }));
      assert.ok(headingInk.top >= Math.floor(heading.rect.top), `"${heading.text}": ink from ${headingInk.top}, box ${JSON.stringify(heading.rect)}`);
      assert.ok(headingInk.bottom < Math.ceil(heading.rect.bottom), `"${heading.text}": ink to ${headingInk.bottom}, box ${JSON.stringify(heading.rect)}`);

      // On any page but the library the bar also shows the back button.
      await app.session.click(await app.session.findElement('.topbar-nav .topbar-link'));
      await app.session.waitFor('return document.querySelector(".topbar-back") !== null;');
      const bar = await app.session.execute(
        `${kRectOf}
         ${kBaselineOf}
         const parts = ['.topbar-back', '.topbar-logo', ...[...document.querySelectorAll('.topbar-link')].map((_, index) => '.topbar-link:nth-child(' + (index + 1) + ')')];
         return parts.map((selector) => {
           const element = document.querySelector(selector);
           return { selector, text: element.textContent, rect: rectOf(element), baseline: baselineOf(element) };
         });`,
      );
      const image = await screenshot(app, `typesetting-${language}-top-bar.png`);
      const [back, logo, ...links] = bar;
      for (const part of bar) {
        assert.ok(Math.abs(part.baseline - logo.baseline) < 0.5, `${part.selector} stands at ${part.baseline}, the logo at ${logo.baseline}`);
      }
      // The ink agrees: the logo's letters end on the row above its baseline,
      // and so do those of links written in the logo's alphabet or Cyrillic.
      const logoRow = baselineRow(inkMask(image, logo.rect, { textColour: kTextColour }));
      assert.ok(Math.abs(logoRow - (logo.baseline - 1)) <= 1, `logo ink ends on row ${logoRow}, baseline ${logo.baseline}`);
      if (kScripts[language] !== 'cjk') {
        for (const link of links) {
          const linkRow = baselineRow(inkMask(image, link.rect, { textColour: kMutedColour }));
          assert.ok(Math.abs(linkRow - logoRow) <= 1, `"${link.text}" ends on row ${linkRow}, the logo on ${logoRow}`);
        }
      }
      // The arrow sits within the logo's lowercase band, not above it.
      const arrow = inkRows(inkMask(image, back.rect, { textColour: kMutedColour }));
      const xHeight = 0.481 * 20;
      assert.ok(arrow.top >= logo.baseline - xHeight - 1 && arrow.bottom <= logo.baseline + 1,
        `arrow rows ${arrow.top}–${arrow.bottom}, logo baseline ${logo.baseline}`);
    });
  }
  async function openSettings() {
    await app.session.waitFor('return document.querySelector(".topbar-nav .topbar-link") !== null;');
    await app.session.click(await app.session.findElement('.topbar-nav .topbar-link'));
    await app.session.waitFor('return document.querySelector(".settings-about-card") !== null;');
  }

  // Each label on one line, clear of its value by the column gap, and the
  // values in one column.
  for (const language of ['fr', 'de', 'es', 'it']) {
    test(`${language}: the About card's labels fit on one line beside their values`, async () => {
      await startInLanguage(app, language);
      await openSettings();
      const rows = await app.session.execute(
        `${kRectOf}
         document.querySelector('.settings-about-card').scrollIntoView({ block: 'end' });
         return [...document.querySelectorAll('.settings-about-row')].map((row) => {
           const key = row.querySelector('.settings-about-key');
           const range = document.createRange();
           range.selectNodeContents(key);
           const lines = new Set([...range.getClientRects()].map((rect) => Math.round(rect.top))).size;
           return { text: key.textContent, lines, key: rectOf(range), value: rectOf(row.querySelector('.settings-about-value')) };
         });`,
      );
      assert.equal(rows.length, 4);
      for (const row of rows) {
        assert.equal(row.lines, 1, `"${row.text}" on one line`);
        assert.ok(row.key.right + 19.5 <= row.value.left, `"${row.text}" ends at ${row.key.right}, its value starts at ${row.value.left}`);
      }
      assert.equal(new Set(rows.map((row) => row.value.left)).size, 1, 'the values start in one column');
      await screenshot(app, `typesetting-${language}-about.png`);
    });
  }

  // Where a line of Korean wraps, it wraps at a space: the character before
  // each wrap that falls between two Hangul syllables.
  test('ko: Korean text wraps between words, never inside one', async () => {
    await startInLanguage(app, 'ko');
    await openSettings();
    const found = await app.session.execute(
      `const hangul = /\\p{sc=Hangul}/u;
       const walker = document.createTreeWalker(document.getElementById('root'), NodeFilter.SHOW_TEXT);
       const faults = [];
       let wraps = 0;
       for (let node = walker.nextNode(); node; node = walker.nextNode()) {
         const text = node.textContent;
         if (!hangul.test(text)) continue;
         let lastTop = null;
         let lastIndex = -1;
         for (let index = 0; index < text.length; index += 1) {
           if (/\\s/u.test(text[index])) continue;
           const range = document.createRange();
           range.setStart(node, index);
           range.setEnd(node, index + 1);
           const rect = range.getBoundingClientRect();
           if (rect.height === 0) continue;
           if (lastTop !== null && rect.top > lastTop + 2) {
             wraps += 1;
             if (lastIndex === index - 1 && hangul.test(text[lastIndex]) && hangul.test(text[index])) {
               faults.push(text.slice(Math.max(0, index - 6), index) + '|' + text.slice(index, index + 6));
             }
           }
           lastTop = rect.top;
           lastIndex = index;
         }
       }
       return { wraps, faults, wordBreak: getComputedStyle(document.querySelector('.settings-hint')).wordBreak };`,
    );
    assert.equal(found.wordBreak, 'keep-all');
    assert.ok(found.wraps > 3, `${found.wraps} wrapped lines of Korean`);
    assert.deepEqual(found.faults, []);
    await screenshot(app, 'typesetting-ko-settings.png');
  });
});
