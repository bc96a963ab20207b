// A shelf-sized manuscript for the screen benchmarks: several generated
// novels bound in one Word document, chapters numbered on through the whole
// volume. Each novel has its own cast of invented names: some that speak in
// four or more scenes, which the import confirms, and some only mentioned
// in two or three scenes, which it keeps awaiting the writer's review.
import { writeDocx } from '../../tests/e2e/lib/docx.mjs';

export const kShelf = {
  title: 'The Tidewater Shelf',
  novels: 6,
  wordsPerNovel: 118_800,
  chaptersPerNovel: 40,
  scenesPerChapter: 3,
  speakingPerNovel: 88,
  // 533 in all: one novel has one fewer.
  mentionedPerNovel: [89, 89, 89, 89, 89, 88],
  speakersPerScene: 7,
  mentionsOfEachMentioned: 2,
};

// mulberry32: the same volume for the same seed.
function random(seed) {
  let state = seed >>> 0;
  return () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let mixed = state;
    mixed = Math.imul(mixed ^ (mixed >>> 15), mixed | 1);
    mixed ^= mixed + Math.imul(mixed ^ (mixed >>> 7), mixed | 61);
    return ((mixed ^ (mixed >>> 14)) >>> 0) / 4294967296;
  };
}

const kWords = (
  'the a of and to in that was with for on at by from as into over under after before while along across ' +
  'harbour tide rope lantern window door stair roof rain wind salt boat sail net mast quay market bell road ' +
  'field orchard river bridge mill kitchen table bread letter ledger coin debt promise secret silence ' +
  'morning evening night winter spring summer autumn shadow light smoke fire ash stone iron glass ' +
  'walked waited watched turned listened carried opened closed counted mended folded followed remembered ' +
  'slowly quietly already almost never often again still only even perhaps somewhere ' +
  'old young cold warm grey narrow long small heavy thin bright dark wet dry sudden patient careful ' +
  'house street garden cellar attic chapel school shop workshop warehouse ferry station corner hill'
).split(' ');
const kBeforeName = ['with', 'beside', 'for', 'behind', 'to', 'near', 'towards', 'after'];
// Reported speech: a capital after an opening quote would count as a name.
const kSpeech = [
  'they should leave before the tide turns.', 'nobody counts the coins twice in this house.',
  'the letter came back unopened.', 'the lantern stayed lit all night.', 'the ledger was wrong again.',
  'the bridge will not hold another winter.', 'the boat would be ready by morning.',
];

const kConsonants = 'bdfghklmnprstvz';
const kVowels = 'aeiou';

// Distinct names of seven letters (consonant-vowel, consonant-vowel,
// consonant-vowel-consonant): none begins another, so the import never takes
// one for a short form of another.
function inventNames(count, next, taken) {
  const names = [];
  const pick = (letters) => letters[Math.floor(next() * letters.length)];
  while (names.length < count) {
    const name = pick(kConsonants).toUpperCase() + pick(kVowels) + pick(kConsonants) + pick(kVowels)
      + pick(kConsonants) + pick(kVowels) + pick(kConsonants);
    if (taken.has(name)) continue;
    taken.add(name);
    names.push(name);
  }
  return names;
}

function sentence(next, wordCount, name) {
  const words = [];
  for (let index = 0; index < wordCount; ++index) words.push(kWords[Math.floor(next() * kWords.length)]);
  if (name) {
    const at = 2 + Math.floor(next() * (wordCount - 3));
    words.splice(at, 0, kBeforeName[Math.floor(next() * kBeforeName.length)], name);
  }
  const text = words.join(' ');
  return `${text.charAt(0).toUpperCase()}${text.slice(1)}.`;
}

// One scene's paragraphs: every name of the scene mentioned mid-sentence,
// each speaker also given a line of its own ("Name said that …"), the rest prose.
function sceneParagraphs(next, words, speakers, mentioned) {
  const mentions = [
    ...speakers,
    ...mentioned.flatMap((name) => Array(kShelf.mentionsOfEachMentioned).fill(name)),
  ];
  const paragraphs = speakers.map((name) => `${name} said that ${kSpeech[Math.floor(next() * kSpeech.length)]}`);
  let written = paragraphs.reduce((sum, text) => sum + text.split(' ').length, 0);
  while (written < words) {
    const sentences = [];
    for (let count = 0; count < 6 && written < words; ++count) {
      const length = 8 + Math.floor(next() * 9);
      const text = sentence(next, length, mentions.shift());
      written += text.split(' ').length;
      sentences.push(text);
    }
    paragraphs.push(sentences.join(' '));
  }
  for (const name of mentions) paragraphs.push(sentence(next, 10, name));
  // Speakers' lines spread through the scene rather than all at its head.
  return paragraphs.sort(() => next() - 0.5);
}

/** The volume's paragraphs, {text, style?}, and the names of its casts. */
export function shelfParagraphs(shelf = kShelf, seed = 717) {
  const next = random(seed);
  const taken = new Set();
  const paragraphs = [];
  const casts = [];
  const scenesPerNovel = shelf.chaptersPerNovel * shelf.scenesPerChapter;
  const wordsPerScene = Math.round(shelf.wordsPerNovel / scenesPerNovel);
  let chapter = 0;
  for (let novel = 0; novel < shelf.novels; ++novel) {
    const speaking = inventNames(shelf.speakingPerNovel, next, taken);
    const mentionedCount = Array.isArray(shelf.mentionedPerNovel) ? shelf.mentionedPerNovel[novel] : shelf.mentionedPerNovel;
    const mentioned = inventNames(mentionedCount, next, taken);
    casts.push({ speaking, mentioned });
    // Each mentioned name in three scenes far apart; each scene with a
    // rotating company of speakers.
    const mentionedIn = Array.from({ length: scenesPerNovel }, () => []);
    mentioned.forEach((name, index) => {
      for (let turn = 0; turn < 3; ++turn) mentionedIn[(index + turn * 40) % scenesPerNovel].push(name);
    });
    for (let scene = 0; scene < scenesPerNovel; ++scene) {
      if (scene % shelf.scenesPerChapter === 0) {
        chapter += 1;
        paragraphs.push({ text: `Chapter ${chapter}`, style: 'Heading1' });
      } else {
        paragraphs.push({ text: sentence(next, 3 + Math.floor(next() * 3)).replace(/\.$/, ''), style: 'Heading2' });
      }
      const speakers = Array.from(
        { length: shelf.speakersPerScene },
        (_, index) => speaking[(scene * shelf.speakersPerScene + index) % speaking.length],
      );
      for (const text of sceneParagraphs(next, wordsPerScene, speakers, mentionedIn[scene])) paragraphs.push({ text });
    }
  }
  return { paragraphs, casts };
}

/** Writes the volume as a Word document at `path`; returns its casts. */
export async function writeShelfDocx(path, shelf = kShelf, seed = 717) {
  const { paragraphs, casts } = shelfParagraphs(shelf, seed);
  await writeDocx(path, paragraphs);
  return casts;
}
