// The native file dialogs in the real window, answered at the keyboard as a
// writer answers them (WebDriver cannot reach them; tests/e2e/fake_keyboard.cpp
// types through the X server): what each answers the page, and that closing
// one, however it closes, leaves nothing for GTK to complain about.
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { mkdir, mkdtemp, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';
import { promisify } from 'node:util';
import { after, before, test } from 'node:test';

import { invoke, startApp } from './lib/app.mjs';

const kTitle = 'Pelmora test dialog';
const kAnswerWithinMs = 10000;

let app;
let folder;
before(async () => {
  folder = await mkdtemp(join(tmpdir(), 'pelmora-dialogs-'));
  await writeFile(join(folder, 'Harbour.docx'), 'a manuscript');
  // Nothing inside for the location entry to complete the typed path to.
  await mkdir(join(folder, 'Lighthouse.scriv'));
  app = await startApp();
});
after(async () => {
  await app?.close();
  await rm(folder, { recursive: true, force: true });
});

// GTK's complaints on standard error, which the app shares with the driver.
const gtkComplaints = () => app.session.output().split('\n').filter((line) => /Gtk-(CRITICAL|WARNING)/.test(line));

test('each dialog answers what the writer chose, and closes without a complaint from GTK', async () => {
  const cases = [
    { name: 'a Word document typed and opened with Return', command: 'plugin:dialog|open', options: {},
      strokes: [join(folder, 'Harbour.docx'), '<Return>'], reply: join(folder, 'Harbour.docx') },
    { name: 'a Scrivener package, opened as one item', command: 'plugin:dialog|open', options: {},
      strokes: [join(folder, 'Lighthouse.scriv'), '<Return>'], reply: join(folder, 'Lighthouse.scriv') },
    { name: 'a report saved under the name proposed', command: 'plugin:dialog|save',
      options: { defaultPath: join(folder, 'Report.pdf') }, strokes: ['<Return>'], reply: join(folder, 'Report.pdf') },
    { name: 'a dialog closed with Escape', command: 'plugin:dialog|open', options: {},
      strokes: ['<Escape>'], reply: null },
  ];
  for (const row of cases) {
    const answered = invoke(app.session, row.command, { options: { ...row.options, title: kTitle } });
    await promisify(execFile)(process.env.PELMORA_FAKE_KEYBOARD, [kTitle, ...row.strokes], { timeout: 30000 });
    // A dialog that lost a typed letter stays open: it would never answer.
    const reply = await Promise.race([answered, sleep(kAnswerWithinMs).then(() => 'no answer')]);
    assert.deepEqual(reply, { ok: true, value: row.reply }, `${row.name}; GTK said: ${gtkComplaints().join('\n')}`);
    // A round trip through the window's loop: what the close set off has run.
    assert.equal((await invoke(app.session, 'get_auth_state', {})).ok, true);
    assert.deepEqual(gtkComplaints(), [], row.name);
  }
});
