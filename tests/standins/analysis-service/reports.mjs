// The stand-in's analysis results: one template per analysis type, filled
// with the request's character names, chapters, scenes and sentences, with
// every section of that type present (the sections a report of the type
// shows, confirmed and possible findings alike). They read as an editor's
// notes, but they are examples: the text itself is never judged.

const kStandInNotice = 'This report comes from the local stand-in of the analysis service: it is a template '
  + 'filled with your manuscript\'s names, chapters and sentences, not a reading of the text.';

const capitalise = (text) => text.charAt(0).toUpperCase() + text.slice(1);
const plural = (count, word) => `${count} ${word}${count === 1 ? '' : 's'}`;

function sceneLabel(scene) {
  if (!scene) return 'Chapter 1';
  const number = scene.scene_number ?? scene.position + 1;
  const title = scene.title ? ` (“${scene.title}”)` : '';
  return `Chapter ${scene.chapter}, scene ${number}${title}`;
}

const chapterLabel = (chapter) => `Chapter ${chapter}`;

// The first sentence of a scene, or its opening words when the sentence is long.
function openingOf(scene) {
  const text = (scene?.content ?? scene?.synopsis ?? '').replace(/\s+/g, ' ').trim();
  if (!text) return 'The scene has no text.';
  const sentence = /^(.{1,160}?[.!?…])(?:\s|$)/u.exec(text);
  if (sentence) return sentence[1];
  const cut = text.slice(0, 120);
  return `${cut.slice(0, Math.max(cut.lastIndexOf(' '), 40))}…`;
}

// Lines of dialogue in a scene (between straight or curly quotes, or
// guillemets), each with the name mentioned nearest after it ("…," Mara
// said) or, failing that, before it.
function dialogueIn(scene, names) {
  const content = scene?.content ?? '';
  const lines = [];
  for (const match of content.matchAll(/[“"«„]([^“”"«»„\n]{6,160})[”"»“]/gu)) {
    const after = content.slice(match.index + match[0].length, match.index + match[0].length + 60);
    const before = content.slice(Math.max(0, match.index - 60), match.index);
    const nearest = (text, pick) => names
      .map((name) => ({ name, at: pick(text, name) }))
      .filter(({ at }) => at >= 0)
      .sort((left, right) => left.at - right.at)[0]?.name;
    const speaker = nearest(after, (text, name) => text.indexOf(name))
      ?? nearest(before, (text, name) => (text.lastIndexOf(name) < 0 ? -1 : text.length - text.lastIndexOf(name)));
    lines.push({ line: match[1].trim().replace(/[,;:]$/u, ''), speaker });
  }
  return lines;
}

function wordsIn(scene) {
  if (Number.isInteger(scene.word_count)) return scene.word_count;
  return (scene.content ?? '').split(/\s+/u).filter(Boolean).length;
}

// What the templates are filled from.
function readManuscript(payload) {
  const manuscript = payload?.manuscript ?? {};
  const scenes = Array.isArray(payload?.scenes) ? payload.scenes : [];
  const names = (Array.isArray(payload?.characters) ? payload.characters : [])
    .map((character) => character?.name)
    .filter((name) => typeof name === 'string' && name !== '');
  // Counted as the app counts them (no scenes, no chapter); the templates
  // still need one to name.
  const chapters = [...new Set(scenes.map((scene) => scene.chapter))];
  const chapterCount = chapters.length;
  if (!chapters.length) chapters.push(1);
  const scenesOf = (name) => scenes.filter((scene) => (scene.characters ?? []).includes(name));
  const pick = (fraction) => scenes[Math.min(scenes.length - 1, Math.floor(scenes.length * fraction))];
  return {
    title: manuscript.title || 'Untitled',
    author: manuscript.author,
    wordCount: manuscript.word_count ?? scenes.reduce((sum, scene) => sum + wordsIn(scene), 0),
    perspective: { first_person: 'first person', third_person: 'third person' }[manuscript.narrative_perspective],
    narrator: manuscript.narrator_name,
    scenes,
    names,
    chapters,
    chapterCount,
    scenesOf,
    pick,
    lead: names[0] ?? 'the protagonist',
    second: names[1],
  };
}

function characterAnalyses(book) {
  return book.names.map((name, index) => {
    const present = book.scenesOf(name);
    const partners = book.names
      .filter((other) => other !== name)
      .map((other) => ({ other, shared: present.filter((scene) => scene.characters.includes(other)).length }))
      .filter(({ shared }) => shared > 0)
      .sort((left, right) => right.shared - left.shared)
      .slice(0, 3);
    const span = present.length
      ? `from ${sceneLabel(present[0])} to ${sceneLabel(present.at(-1))}`
      : 'without a scene of their own';
    return {
      name,
      scene_count: present.length,
      first_appearance: present.length ? sceneLabel(present[0]) : 'Not placed in a scene',
      last_appearance: present.length ? sceneLabel(present.at(-1)) : 'Not placed in a scene',
      arc_summary: index === 0
        ? `${name} carries the story, present in ${plural(present.length, 'scene')} ${span}. The arc turns from wanting `
          + 'to choosing, and the turn lands in the second half.'
        : `${name} appears in ${plural(present.length, 'scene')}, ${span}, and changes less than ${book.lead}: `
          + 'a steady presence that sharpens the lead\'s choices.',
      consistency_notes: `${name} acts in character throughout; one scene seen from ${name}'s side would deepen them.`,
      key_relationships: partners.map(({ other, shared }) => `${other} (${plural(shared, 'shared scene')})`),
    };
  });
}

function timelineAnalysis(book) {
  const [firstChapter, lastChapter] = [book.chapters[0], book.chapters.at(-1)];
  const gaps = [];
  if (book.chapters.length > 1) {
    gaps.push(`The time that passes between ${chapterLabel(firstChapter)} and ${chapterLabel(book.chapters[1])} is not marked.`);
  }
  const missing = book.chapters.find((chapter) => !book.scenesOf(book.lead).some((scene) => scene.chapter === chapter));
  if (missing !== undefined && book.names.length) gaps.push(`${book.lead} is absent from ${chapterLabel(missing)}; say where they are.`);
  gaps.push(`The season at the close of ${chapterLabel(lastChapter)} is left to the reader.`);
  return {
    structure: `${plural(book.chapterCount, 'chapter')} in ${plural(book.scenes.length, 'scene')}, `
      + `told in ${book.perspective ?? 'a perspective the import did not settle'}${book.narrator ? ` by ${book.narrator}` : ''}; `
      + 'a linear line with one return to the past.',
    pacing: 'The opening moves briskly; the middle chapters slow down before the last third gathers speed again.',
    notes: `The story stays close to ${book.lead}, which keeps the line of events easy to follow.`,
    potential_gaps: gaps,
  };
}

function plotThreadAnalysis(book) {
  const first = book.scenes[0];
  const last = book.scenes.at(-1);
  const threads = [{
    name: `${capitalise(book.lead)}'s central want`,
    introduced: sceneLabel(first),
    resolved: sceneLabel(last),
    notes: 'Set up early and paid off at the close.',
  }];
  if (book.second) {
    const shared = book.scenesOf(book.lead).find((scene) => scene.characters.includes(book.second));
    threads.push({
      name: `What ${book.lead} and ${book.second} owe each other`,
      introduced: sceneLabel(shared ?? first),
      resolved: 'unresolved',
      notes: 'Raised and then left open: decide whether the ending answers it.',
    });
  }
  threads.push({
    name: `The promise of the title, “${book.title}”`,
    introduced: sceneLabel(first),
    resolved: sceneLabel(last),
    notes: '',
  });
  return { threads, notes: 'The main thread holds; secondary threads would gain from one more reminder each mid-book.' };
}

function overallAssessment(book, type) {
  const byline = book.author ? ` by ${book.author}` : '';
  const extra = {
    standard: 'A deep analysis would add continuity, dialogue-voice, show-versus-tell and on-the-nose checks.',
    deep: 'This deep analysis adds continuity errors, dialogue voices, show-versus-tell and on-the-nose dialogue.',
    structural: 'This structural analysis adds dialogue voices, the pacing map, themes, dead-weight scenes and '
      + 'point-of-view breaks.',
  }[type];
  return `${kStandInNotice}\n\n“${book.title}”${byline} runs to ${plural(book.wordCount, 'word')} in `
    + `${plural(book.chapterCount, 'chapter')}. ${capitalise(book.lead)} holds the centre, and the draft knows where it is `
    + `going.\n\n${extra}`;
}

const findingAt = (book, fraction, issue, suggestion) => {
  const scene = book.pick(fraction);
  return { chapter: chapterLabel(scene?.chapter ?? 1), quote: openingOf(scene), issue, suggestion };
};

function dialogueAnalysis(book) {
  const spoken = book.scenes.flatMap((scene) => dialogueIn(scene, book.names));
  return book.names.slice(0, 4).map((name, index) => {
    const lines = spoken.filter(({ speaker }) => speaker === name).map(({ line }) => line).slice(0, 2);
    return {
      character: name,
      voice_description: index === 0
        ? `${name} speaks in short, direct sentences and rarely asks questions.`
        : `${name} talks around a subject before naming it, with a dry humour.`,
      sample_quotes: lines.length ? lines : [openingOf(book.scenesOf(name)[0] ?? book.scenes[0])],
      consistency_notes: `${name}'s voice holds; one formal turn of phrase late in the book stands out.`,
    };
  });
}

function deepSections(book) {
  return {
    continuity_errors: {
      confirmed: [
        findingAt(book, 0.5, `A detail about ${book.lead} here contradicts an earlier scene.`,
          'Settle the detail once and make later scenes agree with it.'),
        findingAt(book, 0.8, 'The day of the week does not match the timeline so far.',
          'Check the days that pass between this scene and the one before it.'),
      ],
      possible: [`${capitalise(book.second ?? book.lead)} seems to know something they were not told on the page.`],
    },
    dialogue_analysis: dialogueAnalysis(book),
    show_tell_instances: {
      confirmed: [
        findingAt(book, 0.25, 'The feeling is named instead of shown.', 'Let a gesture or a silence carry it.'),
        findingAt(book, 0.6, 'A summary stands where the scene could be played out.',
          'Dramatise the moment in a few lines of action and dialogue.'),
      ],
      possible: ['The opening paragraphs explain the setting before anything happens.'],
    },
    on_the_nose_dialogue: {
      confirmed: [findingAt(book, 0.4, 'The line states exactly what the character feels.',
        'Let the subtext do the work: have the character say something beside the point.')],
      possible: ['Two characters tell each other things both already know.'],
    },
  };
}

function pacingMap(book) {
  const words = book.chapters.map((chapter) => book.scenes
    .filter((scene) => scene.chapter === chapter)
    .reduce((sum, scene) => sum + wordsIn(scene), 0));
  const longest = words.indexOf(Math.max(...words));
  const shortest = words.indexOf(Math.min(...words));
  return book.chapters.map((chapter, index) => {
    let flag = null;
    if (book.chapters.length > 2 && index === longest) flag = 'sag';
    else if (book.chapters.length > 2 && index === shortest) flag = 'rush';
    return {
      chapter: chapterLabel(chapter),
      tension: ['medium', 'high', 'low'][index % 3],
      flag,
      notes: `${plural(words[index], 'word')}${flag === 'sag' ? '; the longest chapter, and it lingers' : ''}`
        + `${flag === 'rush' ? '; the shortest chapter, and its turn comes too fast' : ''}.`,
    };
  });
}

function thematicAnalysis(book) {
  const first = chapterLabel(book.chapters[0]);
  const last = chapterLabel(book.chapters.at(-1));
  return {
    coherence_notes: 'The themes support each other; the ending answers the question the opening asks.',
    themes: [
      { name: 'Belonging', presence: 'dominant', key_chapters: [...new Set([first, last])], gaps: '' },
      {
        name: 'Trust',
        presence: 'secondary',
        key_chapters: [chapterLabel(book.pick(0.5)?.chapter ?? 1)],
        gaps: `Trust between ${book.lead} and the others is tested once and then assumed.`,
      },
      { name: 'Memory', presence: 'minor', key_chapters: [last], gaps: 'Introduced late; an early echo would help.' },
    ],
  };
}

function structuralSections(book) {
  const quietest = [...book.scenes].sort((left, right) => (left.characters?.length ?? 0) - (right.characters?.length ?? 0))[0];
  return {
    dialogue_analysis: dialogueAnalysis(book),
    pacing_map: pacingMap(book),
    thematic_analysis: thematicAnalysis(book),
    dead_weight_scenes: {
      confirmed: [{
        chapter: chapterLabel(quietest?.chapter ?? 1),
        scene: sceneLabel(quietest),
        issue: 'Nothing changes in this scene: it repeats what the reader already knows.',
        suggestion: 'Cut it, or give it a decision that moves the story on.',
      }],
      possible: ['The scene before the climax may run one beat too long.'],
    },
    pov_breaks: {
      confirmed: [findingAt(book, 0.7, `The narration slips into the thoughts of ${book.second ?? 'a side character'}.`,
        `Stay with ${book.lead}'s point of view, or open a new scene for the shift.`)],
      possible: ['A sentence in the opening chapter reports what the viewpoint character cannot see.'],
    },
  };
}

// The result of one analysis of `type` ("standard", "deep" or "structural")
// for the request `payload` (the app's analysis request).
export function makeReport(type, payload) {
  const book = readManuscript(payload);
  const report = {
    character_analyses: characterAnalyses(book),
    timeline_analysis: timelineAnalysis(book),
    plot_thread_analysis: plotThreadAnalysis(book),
    overall_assessment: overallAssessment(book, type),
    deep_recommended: type === 'standard',
  };
  if (type === 'deep') Object.assign(report, deepSections(book));
  if (type === 'structural') Object.assign(report, structuralSections(book));
  return report;
}
