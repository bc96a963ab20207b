// Figures of repeated measurements: the median with the spread, and the
// check of a target against the median (single runs on a shared machine
// are noisy; the spread is printed beside each median).

export function median(values) {
  const sorted = [...values].sort((left, right) => left - right);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

/** "12.3 (10.1–15.0)": the median, then the lowest and highest value. */
export function spread(values, digits = 1) {
  const shown = (value) => value.toFixed(digits);
  if (values.length === 0) return '—';
  if (values.length === 1) return shown(values[0]);
  return `${shown(median(values))} (${shown(Math.min(...values))}–${shown(Math.max(...values))})`;
}

/**
 * Collects named rows of samples and prints them as a Markdown table, each
 * with its target; `finish` tells whether every row with a target met it.
 */
export class FigureTable {
  constructor(label) {
    this.label = label;
    this.rows = new Map();
  }

  // `target`: {at most: number}; `unit`: "ms", "%", "MiB".
  add(row, value, { unit, atMost = null, digits = 1 } = {}) {
    if (!this.rows.has(row)) this.rows.set(row, { values: [], unit, atMost, digits });
    this.rows.get(row).values.push(value);
  }

  print() {
    console.log(`\n${this.label}\n\n| what | median (lowest–highest) | runs | target |\n|---|---:|---:|---:|`);
    for (const [row, { values, unit, atMost, digits }] of this.rows) {
      const target = atMost === null ? '' : `≤ ${atMost} ${unit}`;
      console.log(`| ${row} | ${spread(values, digits)} ${unit} | ${values.length} | ${target} |`);
    }
  }

  misses() {
    return [...this.rows].filter(([, { values, atMost }]) => atMost !== null && median(values) > atMost).map(([row]) => row);
  }
}
