// Where text was drawn in a screenshot: "ink" is a pixel at least half way
// from the background to the text colour, so a faint anti-aliased edge of a
// glyph never counts and a stroke always does. Rectangles are in CSS pixels
// of a page shown at a device pixel ratio of 1.

const luminance = ([r, g, b]) => 0.299 * r + 0.587 * g + 0.114 * b;

// The ink of a rectangle (widened by `margin` rows above and below) as one
// text line per row, "#" for ink and "." for background, with the row and
// column of its top left pixel.
export function inkMask(image, rect, { textColour, margin = 0 }) {
  const left = Math.max(0, Math.floor(rect.left));
  const right = Math.min(image.width, Math.ceil(rect.right));
  const top = Math.max(0, Math.floor(rect.top) - margin);
  const bottom = Math.min(image.height, Math.ceil(rect.bottom) + margin);
  let background = 0;
  for (let y = top; y < bottom; y++) {
    for (let x = left; x < right; x++) background = Math.max(background, luminance(image.pixel(x, y)));
  }
  const threshold = (background + luminance(textColour)) / 2;
  const rows = [];
  for (let y = top; y < bottom; y++) {
    let line = '';
    for (let x = left; x < right; x++) line += luminance(image.pixel(x, y)) <= threshold ? '#' : '.';
    rows.push(line);
  }
  return { left, top, rows };
}

// The first and last screenshot rows that hold ink, or null.
export function inkRows(mask) {
  const inked = mask.rows.map((line, index) => (line.includes('#') ? index : -1)).filter((index) => index >= 0);
  if (inked.length === 0) return null;
  return { top: mask.top + inked[0], bottom: mask.top + inked[inked.length - 1] };
}

// The screenshot row on which the text stands: the lowest ink row that most
// columns share (descenders are the exception in a word, not the rule).
export function baselineRow(mask) {
  const counts = new Map();
  const width = mask.rows[0]?.length ?? 0;
  for (let column = 0; column < width; column++) {
    let lowest = -1;
    mask.rows.forEach((line, index) => {
      if (line[column] === '#') lowest = index;
    });
    if (lowest >= 0) counts.set(lowest, (counts.get(lowest) ?? 0) + 1);
  }
  let best = null;
  for (const [row, count] of counts) if (best === null || count > counts.get(best)) best = row;
  return best === null ? null : mask.top + best;
}
