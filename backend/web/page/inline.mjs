// Puts the start script into the page, where it runs as soon as the parser
// reaches it: node inline.mjs <page> <script> <out>. The page marks the
// script's place (@KELVO_START_SCRIPT@) and the Content-Security-Policy
// source that lets exactly that text run (@KELVO_START_HASH@), so the
// policy still allows no other inline script. Like the minified files, the
// page is written only when its text changes.
import { createHash } from 'node:crypto';
import { readFileSync } from 'node:fs';
import { pathToFileURL } from 'node:url';
import { writeIfChanged } from './minify.mjs';

const SCRIPT = '@KELVO_START_SCRIPT@';
const HASH = '@KELVO_START_HASH@';

function once(text, marker) {
  const count = text.split(marker).length - 1;
  if (count !== 1) throw new Error(`the page marks ${marker} ${count} times, not once`);
}

export function inlineStart(page, script) {
  once(page, SCRIPT);
  once(page, HASH);
  // The HTML parser would end the element early at either of these.
  if (/<\/script|<!--/i.test(script)) throw new Error('the start script holds text that ends a <script> element');
  const hash = `sha256-${createHash('sha256').update(script, 'utf8').digest('base64')}`;
  return page.replace(HASH, () => hash).replace(SCRIPT, () => script);
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const [page, script, out] = process.argv.slice(2);
  if (!out) {
    console.error('usage: node inline.mjs <page> <script> <out>');
    process.exit(2);
  }
  writeIfChanged(out, inlineStart(readFileSync(page, 'utf8'), readFileSync(script, 'utf8').trim()));
}
