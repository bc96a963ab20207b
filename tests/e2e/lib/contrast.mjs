// The contrast of every text the window shows against what lies behind it,
// from the page's computed styles, in the light and the dark theme.
//
// Behind a text is the nearest background that covers it: the element's own
// and its ancestors' background colours, laid one over the other from the
// first opaque one up; the opacity of the element and its ancestors fades the
// text into that. Where nothing opaque covers it, the text lies on the page
// over the drifting background's circles: it is checked against the page, and
// against the page under each circle at its strongest (the accent at 13%, the
// gold at 11%; where two of them meet, neither is near its strongest).
//
// Disabled controls are left out, as contrast guidelines leave them out; so
// are icons drawn in SVG and what is hidden from assistive technology. Texts
// scrolled out of view count. Hover is not seen: the pointer is moved off
// the page first.
import { waitForPaint } from './app.mjs';

export const kMinimumContrast = 4.5;

const kMeasure = `
const [minimum] = arguments;
const parse = (text) => {
  if (text === 'transparent') return [0, 0, 0, 0];
  const [r = 0, g = 0, b = 0, a = 1] = (text.match(/-?[\\d.]+(?:e-?\\d+)?/g) || []).map(Number);
  // color(srgb r g b / a), as colour mixes compute, counts from 0 to 1.
  return text.startsWith('color(') ? [r * 255, g * 255, b * 255, a] : [r, g, b, a];
};
const over = (top, bottom) => {
  const a = top[3] + bottom[3] * (1 - top[3]);
  if (a === 0) return [0, 0, 0, 0];
  return [0, 1, 2].map((i) => (top[i] * top[3] + bottom[i] * bottom[3] * (1 - top[3])) / a).concat(a);
};
const channel = (value) => {
  const c = value / 255;
  return c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
};
const luminance = ([r, g, b]) => 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b);
const ratio = (x, y) => {
  const [high, low] = [luminance(x), luminance(y)].sort((p, q) => q - p);
  return (high + 0.05) / (low + 0.05);
};
const hex = (colour) => '#' + colour.slice(0, 3).map((v) => Math.round(v).toString(16).padStart(2, '0')).join('');

const colourOf = (value) => {
  const probe = document.createElement('span');
  probe.style.color = value;
  document.body.append(probe);
  const colour = parse(getComputedStyle(probe).color);
  probe.remove();
  return colour;
};
const page = over(parse(getComputedStyle(document.documentElement).backgroundColor), [255, 255, 255, 1]);
const accent = colourOf('var(--accent)');
const gold = colourOf('#d4a853');
const withAlpha = (colour, alpha) => [colour[0], colour[1], colour[2], alpha];
const pages = [page, over(withAlpha(accent, 0.13), page), over(withAlpha(gold, 0.11), page)];

// The backgrounds behind an element: those of the element and its ancestors
// up to the first opaque one, and the opacity they fade the text by.
function behind(element) {
  const layers = [];
  let fade = 1;
  // The root's background is the page, which the circles lie on.
  for (let node = element; node && node !== document.body && node !== document.documentElement; node = node.parentElement) {
    const style = getComputedStyle(node);
    const colour = parse(style.backgroundColor);
    if (colour[3] > 0) layers.push(colour);
    if (colour[3] >= 1) return { grounds: [layers.reverse().reduce((under, layer) => over(layer, under))], fade };
    fade *= Number(style.opacity);
  }
  layers.reverse();
  return { grounds: pages.map((ground) => layers.reduce((under, layer) => over(layer, under), ground)), fade };
}

const shown = (element) => {
  if (element.closest('svg, [aria-hidden="true"]')) return false;
  if (element.closest('button:disabled, input:disabled, select:disabled, textarea:disabled, fieldset:disabled')) return false;
  const style = getComputedStyle(element);
  if (style.visibility !== 'visible' || Number(style.opacity) === 0) return false;
  const box = element.getBoundingClientRect();
  return box.width > 0 && box.height > 0;
};

const texts = [];
const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
for (let node = walker.nextNode(); node; node = walker.nextNode()) {
  const element = node.parentElement;
  if (node.textContent.trim() && element && !texts.some((entry) => entry.element === element)) {
    texts.push({ element, text: node.textContent.trim(), colour: getComputedStyle(element).color });
  }
}
for (const field of document.querySelectorAll('input:not([type=checkbox]):not([type=radio]), textarea, select')) {
  const value = field.tagName === 'SELECT' ? field.selectedOptions[0]?.textContent : field.value;
  if (value) texts.push({ element: field, text: value, colour: getComputedStyle(field).color });
  else if (field.placeholder) texts.push({ element: field, text: field.placeholder, colour: getComputedStyle(field, '::placeholder').color });
}

const failures = [];
for (const { element, text, colour } of texts) {
  if (!shown(element)) continue;
  const { grounds, fade } = behind(element);
  const ink = parse(colour);
  let worst = null;
  for (const ground of grounds) {
    const seen = over(withAlpha(ink, ink[3] * fade), ground);
    const contrast = ratio(seen, ground);
    if (!worst || contrast < worst.contrast) worst = { contrast, seen, ground };
  }
  if (worst.contrast >= minimum) continue;
  const classes = element.className && typeof element.className === 'string' ? '.' + element.className.trim().split(/\\s+/).join('.') : '';
  failures.push({
    element: element.tagName.toLowerCase() + classes,
    text: text.length > 40 ? text.slice(0, 39) + '…' : text,
    contrast: Math.round(worst.contrast * 100) / 100,
    colours: hex(worst.seen) + ' on ' + hex(worst.ground),
  });
}
return failures;
`;

// Moves the pointer to the window's bottom-left corner, off every control.
async function movePointerAway(session) {
  const height = await session.execute('return window.innerHeight;');
  await session.command('POST', '/actions', {
    actions: [{ type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' }, actions: [
      { type: 'pointerMove', duration: 0, origin: 'viewport', x: 1, y: height - 2 },
    ] }],
  });
}

// Once the colours' transitions (a hover left, a theme changed) have run out
// and the page is painted.
async function settled(session) {
  await session.waitFor(`return document.getAnimations().every((animation) =>
    !(animation instanceof CSSTransition) || animation.playState !== 'running');`);
  await waitForPaint(session);
}

// Every text of the window below the minimum contrast, in the theme in force.
export async function contrastFailures(session, minimum = kMinimumContrast) {
  await movePointerAway(session);
  await settled(session);
  return session.execute(kMeasure, [minimum]);
}

// Sets the theme on the page as the interface sets it ("light", "dark", or
// null for none) and waits until its colours have settled.
export async function showTheme(session, theme) {
  await session.execute(
    'if (arguments[0] === null) document.documentElement.removeAttribute("data-theme"); else document.documentElement.setAttribute("data-theme", arguments[0]);',
    [theme],
  );
  await settled(session);
}

// The failures in both themes; the theme the page had comes back.
// Answers { light: [...], dark: [...] }.
export async function contrastFailuresInBothThemes(session, minimum = kMinimumContrast) {
  const before = await session.execute('return document.documentElement.getAttribute("data-theme");');
  await movePointerAway(session);
  const found = {};
  for (const theme of ['light', 'dark']) {
    await showTheme(session, theme);
    found[theme] = await session.execute(kMeasure, [minimum]);
  }
  await showTheme(session, before);
  return found;
}
