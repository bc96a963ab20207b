// The interface's folders stand on floors, and a module imports only from its
// own folder and the floors below it: what two floors share lives below both.
// Tests may reach across (a wording test reads the sign-in screen's texts).
import { readdirSync, readFileSync } from 'node:fs';
import { dirname, join, relative, resolve } from 'node:path';
import { describe, expect, it } from 'vitest';

// From the floor up; main.tsx, at the root, stands above them all.
const kFloors = ['bridge', 'fonts', 'components', 'stores', 'i18n', 'report', 'pdf', 'screens', 'shell'];

const kSourceRoot = resolve(__dirname);
const kImport = /(?:\bfrom\s*|\bimport\s*\(?\s*|new URL\(\s*)'(\.{1,2}\/[^']*)'/g;

function sourceFiles(folder: string): string[] {
  return readdirSync(folder, { withFileTypes: true }).flatMap((entry) => {
    const path = join(folder, entry.name);
    if (entry.isDirectory()) return sourceFiles(path);
    return /\.tsx?$/.test(entry.name) && !/\.test\.tsx?$/.test(entry.name) ? [path] : [];
  });
}

/** The top folder of a path inside the source root, '' for the root itself, null outside. */
function topFolder(path: string): string | null {
  const inside = relative(kSourceRoot, path);
  if (inside.startsWith('..')) return null;
  const parts = inside.split(/[\\/]/);
  return parts.length > 1 ? parts[0] : '';
}

const floorOf = (folder: string) => (folder === '' ? kFloors.length : kFloors.indexOf(folder));

/** Each import from a folder to one on a higher floor (or on none), as "from → to". */
function upwardImports(files: string[], readText: (file: string) => string): string[] {
  const found: string[] = [];
  for (const file of files) {
    const from = topFolder(file);
    if (from === null) continue;
    for (const [, specifier] of readText(file).matchAll(kImport)) {
      const to = topFolder(resolve(dirname(file), specifier));
      if (to === null || to === from) continue;
      const [fromFloor, toFloor] = [floorOf(from), floorOf(to)];
      if (fromFloor === -1) found.push(`${relative(kSourceRoot, file)}: folder ${from} stands on no floor`);
      else if (toFloor === -1 || toFloor > fromFloor) found.push(`${relative(kSourceRoot, file)} → ${specifier}`);
    }
  }
  return found;
}

describe('import floors', () => {
  it('no module imports from a floor above its own', () => {
    expect(upwardImports(sourceFiles(kSourceRoot), (file) => readFileSync(file, 'utf8'))).toStrictEqual([]);
  });

  // Each form an import takes is seen.
  it.each([
    { name: 'a named import', file: 'screens/Analysis/View.tsx', text: "import { x } from '../../shell/AnimatedBackground';" },
    { name: 'a dynamic import', file: 'stores/store.ts', text: "const m = await import('../screens/Settings/SettingsPage');" },
    { name: 'a side-effect import', file: 'components/Thing.tsx', text: "import '../shell/styles.css';" },
    { name: 'a file address', file: 'bridge/x.ts', text: "new URL('../fonts/a.ttf', import.meta.url)" },
  ])('finds $name upward', ({ file, text }) => {
    expect(upwardImports([join(kSourceRoot, file)], () => text)).toStrictEqual([`${file} → ${/'([^']*)'/.exec(text)![1]}`]);
  });
});
