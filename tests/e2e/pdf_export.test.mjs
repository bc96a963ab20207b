// The report leaves the app as a PDF file: the app started as `make run`
// starts it (the run script and its stand-ins), a writer signs in, imports a
// manuscript, confirms its characters and runs each type of analysis against
// the stand-in service; the analysis screen then exports each type through
// its Export PDF button, the save dialog answered by the automation reply.
// The files are read back with poppler (pdfinfo, pdftotext) and their pages
// rendered with pdftoppm into out/ beside the other screenshots.
//
// Failed writes: the app runs without CAP_DAC_OVERRIDE and CAP_DAC_READ_SEARCH
// (dropped from its bounding set by setpriv), since root would write into a
// folder of mode 555 regardless; a full 16 KiB tmpfs mounted over the export
// folder (root only) stands for a full disk. Each failure shows its message
// in the screen's banner and leaves the old file as it was.
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { chmod, copyFile, mkdir, mkdtemp, open, readdir, readFile, rm, stat, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { promisify } from 'node:util';
import { after, before, describe, test } from 'node:test';

import { saveScreenshot } from './lib/app.mjs';
import { startLocalRun } from './lib/local-run.mjs';
import { writeDocx } from './lib/docx.mjs';
import { decodePng } from './lib/png.mjs';

const run = promisify(execFile);
const kRoot = process.getuid() === 0;
const kTitle = 'Salt and Lantern';
const kCharacters = ['Mara', 'Tobias', 'Elin'];
const kExportTimeoutMs = 60000;
const kMessages = {
  permission: 'Permission denied. Choose a different save location.',
  disk: 'Not enough disk space to save the PDF.',
};
// Bits of /proc/PID/status CapEff.
const kDacOverride = 1n << 1n;
const kDacReadSearch = 1n << 2n;

// The toggle shows the stored types in this order, starting from the most
// advanced one (`pill`: its label). What each type's report prints, by its
// section headings.
const kAllSections = [
  'ANALYSIS SUMMARY', 'CHARACTERS · 3', 'TIMELINE & STRUCTURE', 'PLOT THREADS', 'CONTINUITY ERRORS',
  'DIALOGUE VOICES', 'SHOW VS TELL', 'ON-THE-NOSE DIALOGUE', 'PACING MAP', 'THEMATIC ANALYSIS',
  'DEAD WEIGHT SCENES', 'POV BREAKS',
];
const kExports = [
  {
    type: 'structural',
    pill: '✦ Structural',
    typeLabel: 'Structural Analysis',
    sections: ['ANALYSIS SUMMARY', 'CHARACTERS · 3', 'TIMELINE & STRUCTURE', 'PLOT THREADS', 'DIALOGUE VOICES',
      'PACING MAP', 'THEMATIC ANALYSIS', 'DEAD WEIGHT SCENES', 'POV BREAKS'],
  },
  {
    type: 'standard',
    pill: 'Standard',
    typeLabel: 'Standard Analysis',
    sections: ['ANALYSIS SUMMARY', 'CHARACTERS · 3', 'TIMELINE & STRUCTURE', 'PLOT THREADS'],
  },
  {
    type: 'deep',
    pill: '✦ Deep',
    typeLabel: 'Deep Analysis',
    sections: ['ANALYSIS SUMMARY', 'CHARACTERS · 3', 'TIMELINE & STRUCTURE', 'PLOT THREADS', 'CONTINUITY ERRORS',
      'DIALOGUE VOICES', 'SHOW VS TELL', 'ON-THE-NOSE DIALOGUE'],
  },
];

const kManuscript = [
  { text: 'Chapter 1', style: 'Heading1' },
  { text: 'Mara climbed the lighthouse stairs while the tide came in. Tobias waited below with the lantern.' },
  { text: '“The lamp will not hold through the night,” Mara said. Tobias shook his head and looked at the sea.' },
  { text: 'Elin came up from the harbour with salt on her coat. “The boats are late,” Elin said to Mara.' },
  { text: 'Chapter 2', style: 'Heading1' },
  { text: 'In the morning Tobias counted the boats. Mara slept in the keeper’s chair, and Elin mended the nets.' },
  { text: '“We should have lit the second lamp,” Tobias said. Elin did not answer him; Mara was still asleep.' },
  { text: 'Chapter 3', style: 'Heading1' },
  { text: 'The storm broke on the third night. Mara, Elin and Tobias kept the light burning until dawn.' },
  { text: `“Peace: שלום مرحبا สวัสดี नमस्ते 🌊✦👩\u200D👧\u200B https://example.com/harbour/${'lantern'.repeat(12)},” Mara said.` },
];
// Mara's line above in the scripts the report's own faces lack, with
// joiners and a web address too long for a line: the reports with dialogue
// voices quote it. What pdftotext gives back of it, and the faces it needs.
const kScriptsLine = ['שלום', 'مرحبا', 'สวัสดี', 'नमस्ते', '🌊✦👩👧', `https://example.com/harbour/${'lantern'.repeat(12)}`];
const kScriptFaces = ['NotoSerifHebrew-Regular', 'NotoNaskhArabic-Regular', 'NotoSerifThai-Regular',
  'NotoSerifDevanagari-Regular', 'NotoEmoji-Regular', 'DejaVuSans'];
const kRightEdgePoints = 595.28 - 52;

async function pdfText(file, page) {
  const pages = page === undefined ? [] : ['-f', String(page), '-l', String(page)];
  return (await run('pdftotext', ['-enc', 'UTF-8', ...pages, file, '-'])).stdout;
}

// The labels are letter-spaced, which pdftotext reads as spaces between the
// letters: headings are compared without white space.
const squeezed = (text) => text.replace(/\s+/gu, '');

async function pdfFonts(file) {
  const { stdout } = await run('pdffonts', [file]);
  return stdout.split('\n').slice(2).filter(Boolean).map((line) => line.split(/\s+/u)[0].replace(/^[A-Z]{6}\+/u, ''));
}

// The right edge of every word pdftotext finds, in points.
async function wordRightEdges(file) {
  const { stdout } = await run('pdftotext', ['-bbox', '-enc', 'UTF-8', file, '-']);
  return [...stdout.matchAll(/<word xMin="[\d.]+" yMin="[\d.]+" xMax="([\d.]+)"[^>]*>([^<]*)<\/word>/gu)]
    .map((match) => ({ text: match[2], xMax: Number(match[1]) }));
}

async function pdfInfo(file) {
  const { stdout } = await run('pdfinfo', ['-enc', 'UTF-8', file]);
  return Object.fromEntries(stdout.split('\n').filter(Boolean).map((line) => {
    const colon = line.indexOf(':');
    return [line.slice(0, colon), line.slice(colon + 1).trim()];
  }));
}

// Renders every page into out/ and counts, on each, the pixels of ink above
// the footer: text that poppler reads back but that prints blank (a face
// whose glyphs did not reach the file) leaves none.
const kRenderDpi = 60;
const kFooterBandPoints = 64;

async function renderPages(file, prefix) {
  const folder = join(process.cwd(), 'out');
  await mkdir(folder, { recursive: true });
  for (const old of await readdir(folder)) if (old.startsWith(`${prefix}-`)) await rm(join(folder, old));
  await run('pdftoppm', ['-png', '-r', String(kRenderDpi), file, join(folder, prefix)]);
  const pages = (await readdir(folder)).filter((name) => name.startsWith(`${prefix}-`) && name.endsWith('.png')).sort();
  const inkPerPage = [];
  for (const page of pages) {
    const image = decodePng(await readFile(join(folder, page)));
    const bodyBottom = image.height - Math.ceil((kFooterBandPoints * kRenderDpi) / 72);
    let ink = 0;
    for (let y = 0; y < bodyBottom; y += 1) {
      for (let x = 0; x < image.width; x += 1) {
        const [r, g, b] = image.pixel(x, y);
        // Darker than the report's rules and tinted boxes, lighter than the text's edges.
        if (r + g + b < 600) ink += 1;
      }
    }
    inkPerPage.push(ink);
  }
  return inkPerPage;
}

// What the file's folder holds: a failed write leaves no staging file behind.
const folderEntries = async (folder) => (await readdir(folder)).sort();

describe('PDF export from the analysis screen', () => {
  let app;
  let exportFolder;
  let target;
  let mounted = false;

  // Clicks Export PDF and waits until the button has been disabled and is
  // enabled again: the export has ended. Returns the banner's text, or null.
  async function exportThroughButton() {
    const { session } = app;
    await session.execute(
      `const exportButton = () => document.querySelector('.analysis-header-actions .btn-ghost');
       const state = { started: false, ended: false };
       window.__export = state;
       const observer = new MutationObserver(() => {
         const button = exportButton();
         if (button && button.disabled) state.started = true;
         else if (state.started) { state.ended = true; observer.disconnect(); }
       });
       observer.observe(document.body, { subtree: true, childList: true, attributes: true, attributeFilter: ['disabled'] });`,
    );
    await session.click(await session.findElement('.analysis-header-actions .btn-ghost'));
    await session.waitFor('return window.__export.ended;', [], kExportTimeoutMs);
    assert.equal(await session.execute("return document.querySelector('.analysis-header-actions .btn-ghost').textContent;"), 'Export PDF');
    return session.execute("return document.querySelector('.error-banner span')?.textContent ?? null;");
  }

  const shownPill = () => app.session.execute("return document.querySelector('.analysis-type-pill')?.textContent ?? null;");

  before(async () => {
    exportFolder = await mkdtemp(join(tmpdir(), 'pelmora-pdf-export-'));
    await chmod(exportFolder, 0o755);
    target = join(exportFolder, 'report.pdf');
    app = await startLocalRun({
      env: { PELMORA_AUTOMATION_DIALOG_REPLY: JSON.stringify(target), LANGUAGE: 'en' },
      launcher: kRoot ? ['/usr/bin/setpriv', '--bounding-set', '-dac_override,-dac_read_search', '--'] : [],
    });
    await app.signIn();

    // A file without document properties: the title is its name.
    const manuscriptFile = join(app.dataHome, `${kTitle}.docx`);
    await writeDocx(manuscriptFile, kManuscript);
    const imported = await app.invoke('import_manuscript', { filePath: manuscriptFile });
    assert.equal(imported.ok, true, imported.error);
    assert.equal(imported.value.title, kTitle);
    const manuscriptId = imported.value.id;
    // The analysis sends the confirmed characters only.
    const characters = await app.invoke('get_characters', { manuscriptId });
    assert.equal(characters.ok, true, characters.error);
    assert.deepEqual(characters.value.map((character) => character.canonical_name).sort(), [...kCharacters].sort());
    for (const character of characters.value) {
      const approved = await app.invoke('approve_character', { characterId: character.id });
      assert.equal(approved.ok, true, approved.error);
    }
    const accessToken = await app.accessToken();
    for (const { type } of kExports) {
      const analysed = await app.invoke('run_analysis', { manuscriptId, accessToken, analysisType: type });
      assert.equal(analysed.ok, true, `${type}: ${analysed.error}`);
    }

    // The library lists what was imported once it is opened again.
    const { session } = app;
    await session.click(await session.findElement('.topbar-nav .topbar-link'));
    await session.click(await session.findElement('.topbar-logo'));
    await session.waitFor('return document.querySelector(".manuscript-card .btn-outline");');
    await session.click(await session.findElement('.manuscript-card .btn-outline'));
    // The manuscript's overview, whose header leads on to the analysis.
    await session.waitFor(`return document.querySelector('.page-header .btn-primary')?.textContent === '✦ Analyse';`);
    await session.click(await session.findElement('.page-header .btn-primary'));
    await session.waitFor("return document.querySelector('.analysis-header-actions .btn-ghost');");
  });

  after(async () => {
    if (mounted) await run('umount', [exportFolder]).catch(() => run('umount', ['-l', exportFolder]));
    await app?.close();
    if (exportFolder) {
      await chmod(exportFolder, 0o755).catch(() => {});
      await rm(exportFolder, { recursive: true, force: true });
    }
  });

  test('the app runs without the capabilities that let root ignore file modes', async (t) => {
    if (!kRoot) return t.skip('an ordinary user has no such capabilities');
    const status = await readFile(`/proc/${app.appPid}/status`, 'utf8');
    const effective = BigInt(`0x${/^CapEff:\s*([0-9a-f]+)$/m.exec(status)[1]}`);
    assert.equal(effective & (kDacOverride | kDacReadSearch), 0n);
  });

  test('each type exports through the button, each file replacing the one before', async () => {
    // A file already there, bigger than any report and of its own mode: the
    // export replaces it whole and keeps its mode.
    await writeFile(target, `not a report\n${'x'.repeat(4 << 20)}`, { mode: 0o640 });
    await chmod(target, 0o640);
    for (const row of kExports) {
      assert.equal(await shownPill(), row.pill);
      const before = await stat(target);
      assert.equal(await exportThroughButton(), null, `${row.type}: the banner stays hidden`);
      const after = await stat(target);
      assert.notEqual(after.ino, before.ino, `${row.type}: a new file took the old one's place`);
      assert.equal(after.mode & 0o777, 0o640, `${row.type}: the replaced file keeps its mode`);
      assert.deepEqual(await folderEntries(exportFolder), ['report.pdf']);

      const bytes = await readFile(target);
      assert.equal(bytes.subarray(0, 5).toString('latin1'), '%PDF-', row.type);
      assert.match(bytes.subarray(-32).toString('latin1'), /%%EOF\s*$/, `${row.type}: the file ends where the PDF ends`);
      const kept = join(process.cwd(), 'out', `pdf-export-${row.type}.pdf`);
      await mkdir(join(process.cwd(), 'out'), { recursive: true });
      await copyFile(target, kept);

      const info = await pdfInfo(kept);
      assert.equal(info.Title, `${kTitle} – ${row.typeLabel}`);
      assert.equal(info.Author, 'Pelmora');
      assert.equal(info.Subject, row.typeLabel);
      const pages = Number(info.Pages);

      const text = await pdfText(kept);
      const fonts = await pdfFonts(kept);
      // The footer of the last page: the title and "N / N".
      assert.ok(squeezed(text).endsWith(squeezed(`Pelmora · ${kTitle} ${pages} / ${pages}`)), `${row.type}: the last footer`);
      for (const name of kCharacters) assert.match(text, new RegExp(`\\b${name}\\b`), `${row.type}: ${name}`);
      for (const section of kAllSections) {
        assert.equal(squeezed(text).includes(squeezed(section)), row.sections.includes(section), `${row.type}: section ${section}`);
      }
      if (row.sections.includes('DIALOGUE VOICES')) {
        const readable = squeezed(text).replace(/\p{Default_Ignorable_Code_Point}/gu, '');
        for (const piece of kScriptsLine) assert.ok(readable.includes(piece), `${row.type}: ${piece}`);
        assert.doesNotMatch(text, /ÿ/u, `${row.type}: no invisible character prints`);
        assert.deepEqual(kScriptFaces.filter((face) => !fonts.includes(face)), [], `${row.type}: the faces of the scripts`);
      }
      assert.deepEqual((await wordRightEdges(kept)).filter((word) => word.xMax > kRightEdgePoints + 0.5), [], `${row.type}: every word inside the margin`);
      // The summary follows the header on page 1; every other block starts a page of its own, in order.
      const openings = [];
      for (let page = 1; page <= pages; page += 1) {
        const pageText = squeezed(await pdfText(kept, page));
        const opening = kAllSections.find((section) => pageText.startsWith(squeezed(section)));
        if (page === 1) assert.ok(pageText.includes(squeezed(row.sections[0])), `${row.type}: page 1 holds ${row.sections[0]}`);
        if (opening) openings.push(opening);
      }
      assert.deepEqual(openings, row.sections.slice(1), row.type);

      const inkPerPage = await renderPages(kept, `pdf-export-${row.type}`);
      assert.equal(inkPerPage.length, pages);
      inkPerPage.forEach((ink, index) => assert.ok(ink > 100, `${row.type}: page ${index + 1} has ink (${ink} pixels)`));
      await saveScreenshot(app.session, `pdf-export-screen-${row.type}.png`);

      // On to the next stored type.
      await app.session.click(await app.session.findElement('button.analysis-type-pill'));
    }
  });

  test('a folder the app may not write to: the permission message, and the old file stays', async () => {
    const old = await readFile(target);
    await chmod(exportFolder, 0o555);
    try {
      assert.equal(await exportThroughButton(), kMessages.permission);
      await saveScreenshot(app.session, 'pdf-export-permission.png');
    } finally {
      await chmod(exportFolder, 0o755);
    }
    assert.deepEqual(await readFile(target), old);
    assert.deepEqual(await folderEntries(exportFolder), ['report.pdf']);
  });

  test('a full disk: the disk message, and the old file stays', async (t) => {
    if (!kRoot) return t.skip('mounting a tmpfs needs root');
    await run('mount', ['-t', 'tmpfs', '-o', 'size=16k,mode=0755', 'pelmora-e2e-full', exportFolder]);
    mounted = true;
    try {
      const old = Buffer.from(`%PDF-1.4 the report saved before\n${'%'.repeat(3000)}\n%%EOF\n`);
      await writeFile(target, old);
      // Whatever room is left goes to another file.
      const filler = await open(join(exportFolder, 'filler'), 'w');
      try {
        for (;;) await filler.write(Buffer.alloc(4096, 0x2e));
      } catch (error) {
        if (error.code !== 'ENOSPC') throw error;
      } finally {
        await filler.close();
      }

      assert.equal(await exportThroughButton(), kMessages.disk);
      await saveScreenshot(app.session, 'pdf-export-disk-full.png');
      assert.deepEqual(await readFile(target), old);
      assert.deepEqual(await folderEntries(exportFolder), ['filler', 'report.pdf']);
    } finally {
      await run('umount', [exportFolder]);
      mounted = false;
    }
  });
});
