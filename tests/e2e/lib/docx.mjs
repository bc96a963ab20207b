// Small Word documents for the tests to import: paragraphs, each plain or
// with a heading style, packed by Debian's 7-Zip (scripts/install-deps.sh)
// into the parts a word processor writes.
import { execFile } from 'node:child_process';
import { mkdir, mkdtemp, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { promisify } from 'node:util';

const run = promisify(execFile);

const kContentTypes = `<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">
<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>
<Default Extension="xml" ContentType="application/xml"/>
<Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/>
</Types>`;

const kPackageRelationships = `<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/>
</Relationships>`;

const escapeXml = (text) =>
  text.replaceAll('&', '&amp;').replaceAll('<', '&lt;').replaceAll('>', '&gt;').replaceAll('"', '&quot;');

function paragraphXml({ text, style }) {
  const properties = style ? `<w:pPr><w:pStyle w:val="${escapeXml(style)}"/></w:pPr>` : '';
  return `<w:p>${properties}<w:r><w:t xml:space="preserve">${escapeXml(text)}</w:t></w:r></w:p>`;
}

function documentXml(paragraphs) {
  return '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
    + '<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:body>'
    + paragraphs.map(paragraphXml).join('')
    + '<w:sectPr/></w:body></w:document>';
}

// Writes `path`; `paragraphs` are {text, style?} ("Heading1" opens a chapter).
export async function writeDocx(path, paragraphs) {
  const parts = await mkdtemp(join(tmpdir(), 'pelmora-docx-'));
  try {
    const files = {
      '[Content_Types].xml': kContentTypes,
      '_rels/.rels': kPackageRelationships,
      'word/document.xml': documentXml(paragraphs),
    };
    for (const [name, text] of Object.entries(files)) {
      await mkdir(dirname(join(parts, name)), { recursive: true });
      await writeFile(join(parts, name), text);
    }
    await rm(path, { force: true });
    await run('7z', ['a', '-tzip', '-bd', '-bso0', path, ...Object.keys(files)], { cwd: parts });
  } finally {
    await rm(parts, { recursive: true, force: true });
  }
}
