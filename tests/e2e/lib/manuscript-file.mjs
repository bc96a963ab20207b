// A minimal Word document made for a test: only word/document.xml, zipped
// with 7z (p7zip-full, installed by scripts/install-deps.sh).
import { execFile } from 'node:child_process';
import { mkdir, mkdtemp, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { promisify } from 'node:util';

const escapeXml = (text) => text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');

// `paragraphs`: [{ text, style }] where style is a Word paragraph style such as "Heading1", or absent.
export async function writeDocx(path, paragraphs) {
  const body = paragraphs
    .map(({ text, style }) => {
      const properties = style ? `<w:pPr><w:pStyle w:val="${style}"/></w:pPr>` : '';
      return `<w:p>${properties}<w:r><w:t xml:space="preserve">${escapeXml(text)}</w:t></w:r></w:p>`;
    })
    .join('');
  const document =
    '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>' +
    `<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:body>${body}</w:body></w:document>`;
  const folder = await mkdtemp(join(tmpdir(), 'pelmora-docx-'));
  try {
    await mkdir(join(folder, 'word'));
    await writeFile(join(folder, 'word', 'document.xml'), document);
    await promisify(execFile)('7z', ['a', '-tzip', '-bd', path, 'word'], { cwd: folder, timeout: 20000 });
  } finally {
    await rm(folder, { recursive: true, force: true });
  }
}
