// A novel in three volumes, each starting again at "CHAPTER I" right after its
// "VOLUME" heading, behind a title page, through the real app started as
// `make run` starts it: the overview shows every chapter of the book as a card
// of its own, in order, and counts them (the title page has a card but is no
// chapter); the analysis's progress and the report the service wrote from the
// request name the same number of chapters; the characters are the names a reader would give. A
// Japanese story beside it counts its words as a word processor does. Signs
// in (port 9742, held by a ctest lock) and saves screenshots to out/.
import assert from 'node:assert/strict';
import { rm } from 'node:fs/promises';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';

import { makeDataHome, saveScreenshot } from './lib/app.mjs';
import { writeDocx } from './lib/docx.mjs';
import { kStandInWriters, startLocalRun } from './lib/local-run.mjs';
import { clickText, drawWholeLists, textsOf, waitForText } from './lib/screen.mjs';

const kVolumes = [18, 18, 19];
const kChapters = kVolumes.reduce((sum, chapters) => sum + chapters, 0);
// Pass 2 of the progress begins 12 s into the run; the report follows the
// release of the held polls.
const kRunTimeoutMs = 60000;

function roman(number) {
  const numerals = [[10, 'X'], [9, 'IX'], [5, 'V'], [4, 'IV'], [1, 'I']];
  let text = '';
  for (let rest = number, index = 0; rest > 0;) {
    const [value, numeral] = numerals[index];
    if (rest >= value) {
      text += numeral;
      rest -= value;
    } else {
      index += 1;
    }
  }
  return text;
}

// Each chapter names its people the way a period novel does: titles with full
// stops, sentence openers before names.
function novelParagraphs() {
  const paragraphs = [{ text: 'HARTFIELD' }, { text: 'A novel in three volumes.' }];
  kVolumes.forEach((chapters, volume) => {
    // Its heading titles the volume's first chapter; it opens no chapter itself.
    if (volume > 0) paragraphs.push({ text: `VOLUME ${roman(volume + 1)}`, style: 'Heading1' });
    for (let chapter = 1; chapter <= chapters; chapter += 1) {
      paragraphs.push({ text: `CHAPTER ${roman(chapter)}`, style: 'Heading1' });
      paragraphs.push({ text: `Mr. Knightley called at Hartfield in the morning of volume ${volume + 1}. `
        + 'Emma was at home, and Mrs. Weston sat with her by the window.' });
      paragraphs.push({ text: '"And Emma, what do you say?" asked Mr. Knightley. '
        + '"Well, I say that Harriet is right." But Harriet said nothing, and Mrs. Weston smiled.' });
      if (chapter === chapters && volume + 1 < kVolumes.length) {
        paragraphs.push({ text: `END OF VOLUME ${roman(volume + 1)}.` });
      }
    }
  });
  return paragraphs;
}

// 12 and 10 ideographs and kana; the punctuation between them is no word.
const kStory = { title: 'ame', words: 22, lines: ['雨の朝、ミナは駅まで歩いた。', '「行こう」と彼女は言った。'] };

describe('a novel in three volumes, and a Japanese story', () => {
  let dataHome;
  let run;
  let novel;

  const stat = (label) => run.session.execute(
    `return [...document.querySelectorAll('.stat-block')]
       .find((block) => block.querySelector('.stat-label').textContent === arguments[0])
       ?.querySelector('.stat-value').textContent ?? null;`,
    [label],
  );

  before(async () => {
    dataHome = await makeDataHome();
    const novelPath = join(dataHome, 'Hartfield.docx');
    await writeDocx(novelPath, novelParagraphs());
    run = await startLocalRun({ writer: kStandInWriters[0], dataHome, dialogReply: novelPath });
    await run.signIn();
  });
  after(async () => {
    await run?.close();
    await rm(dataHome, { recursive: true, force: true });
  });

  test('the overview shows every chapter of the book, in order, and counts them', async () => {
    const { session } = run;
    await clickText(session, 'button', 'Import your first manuscript');
    await waitForText(session, '.page-title', 'Characters');
    novel = (await run.invoke('get_manuscripts')).value[0];
    await clickText(session, '.breadcrumb-link', 'Hartfield');
    await waitForText(session, '.section-heading', 'Structure');
    await drawWholeLists(session);
    await session.execute('document.querySelector(".page-title").scrollIntoView();');

    const labels = await textsOf(session, '.chapter-card-label');
    assert.deepEqual(labels, ['Scenes', ...Array.from({ length: kChapters }, (_, index) => `Chapter ${index + 1}`)]);
    assert.equal(await stat('Chapters'), String(kChapters));
    assert.equal(await stat('Scenes'), String(kChapters + 1));
    // The second volume's first chapter keeps its own heading in its card.
    const titles = await textsOf(session, '.chapter-scene-title');
    assert.deepEqual([titles[0], titles[1], titles[18], titles[19], titles[37], titles[55]],
      ['Scene 1', 'CHAPTER I', 'CHAPTER XVIII', 'VOLUME II — CHAPTER I', 'VOLUME III — CHAPTER I', 'CHAPTER XIX']);
    await saveScreenshot(session, 'volumes-overview.png');
    await session.execute('document.querySelectorAll(".chapter-card")[19].scrollIntoView();');
    await saveScreenshot(session, 'volumes-overview-second-volume.png');
  });

  test('the characters are the names, not the words before them', async () => {
    const reply = await run.invoke('get_characters', { manuscriptId: novel.id });
    assert.equal(reply.ok, true, reply.error);
    const names = reply.value.map((character) => character.canonical_name);
    for (const name of ['Mr. Knightley', 'Mrs. Weston', 'Emma', 'Harriet']) assert.ok(names.includes(name), names.join(', '));
    for (const name of ['And Emma', 'But Harriet', 'Mrs', 'Well']) assert.ok(!names.includes(name), names.join(', '));
  });

  test('the analysis reads and reports the same chapters', async () => {
    const { session } = run;
    await clickText(session, 'button', '✦ Analyse');
    await waitForText(session, '.page-title', 'Analysis');
    await run.hold('job');
    await clickText(session, '.analysis-run-btn', '✦ Run Analysis');
    await clickText(session, '.analysis-modal-buttons button', '✦ Run Analysis');
    await waitForText(session, '.analysis-running-message', `of ${kChapters}…`, kRunTimeoutMs);
    await saveScreenshot(session, 'volumes-analysis-progress.png');

    await run.release('job');
    await waitForText(session, '.analysis-report .section-heading', 'Characters', kRunTimeoutMs);
    const stored = await run.invoke('get_analysis_cache', {
      manuscriptId: novel.id, versionHash: novel.version_hash, analysisType: 'standard',
    });
    assert.equal(stored.ok, true, stored.error);
    assert.match(stored.value.full_report, new RegExp(`\\b${kChapters} chapters\\b`));
  });

  test('a Japanese story counts each ideograph and kana as a word', async () => {
    const { session } = run;
    const storyPath = join(dataHome, `${kStory.title}.docx`);
    await writeDocx(storyPath, [{ text: '一', style: 'Heading1' }, ...kStory.lines.map((text) => ({ text }))]);
    const imported = await run.invoke('import_manuscript', { filePath: storyPath });
    assert.equal(imported.ok, true, imported.error);
    assert.equal(imported.value.word_count, kStory.words);

    await clickText(session, '.breadcrumb-link', 'Library');
    await waitForText(session, '.manuscript-card', kStory.title);
    await waitForText(session, '.manuscript-card', `${kStory.words} words`);
    await clickText(session, '.manuscript-card-title', kStory.title);
    await waitForText(session, '.section-heading', 'Structure');
    assert.equal(await stat('Words'), String(kStory.words));
    assert.deepEqual(await textsOf(session, '.chapter-scene-wc'), [`${kStory.words} w`]);
    await saveScreenshot(session, 'volumes-japanese-story.png');
  });
});
