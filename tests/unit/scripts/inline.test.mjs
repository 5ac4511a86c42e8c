// The start script is put into the page at build time
// (backend/web/page/inline.mjs), and the page's Content-Security-Policy lets
// it run by its hash: the hash must be that of exactly the text the browser
// finds between the tags, whatever the script holds, and a script or page
// that would not make a working pair is refused.
import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import { test } from 'node:test';
import { inlineStart } from '../../../backend/web/page/inline.mjs';

const PAGE = `<meta http-equiv="Content-Security-Policy" content="script-src 'self' '@KELVO_START_HASH@'">
<script>@KELVO_START_SCRIPT@</script>
<script src="program.js" defer></script>`;

// What a browser compares: the element's text, and the policy's sources.
function parse(page) {
  const script = /<script>([\s\S]*?)<\/script>/.exec(page)[1];
  const sources = /script-src ([^"]*)"/.exec(page)[1].split(' ');
  return { script, sources };
}

const SCRIPTS = [
  ['a plain script', '!function(){start()}();'],
  ['replacement patterns stay text', 'var a="$&$1$\'$`$$";'],
  ['non-ASCII text is hashed as UTF-8', 'var t="Größe ✓";'],
];

for (const [what, script] of SCRIPTS) {
  test(`inlined: ${what}`, () => {
    const page = parse(inlineStart(PAGE, script));
    assert.equal(page.script, script);
    const hash = createHash('sha256').update(script, 'utf8').digest('base64');
    assert.ok(page.sources.includes(`'sha256-${hash}'`), `policy ${page.sources.join(' ')}`);
  });
}

const REFUSED = [
  ['a script that would close its element', PAGE, 'a("</script>")', /ends a <script> element/],
  ['a script that opens a comment', PAGE, 'if(a<!--b)c()', /ends a <script> element/],
  ['a page without the script\'s place', PAGE.replace('@KELVO_START_SCRIPT@', ''), 'go()', /0 times/],
  ['a page without the hash\'s place', PAGE.replace("'@KELVO_START_HASH@'", ''), 'go()', /0 times/],
  ['a page with two places', PAGE + '<script>@KELVO_START_SCRIPT@</script>', 'go()', /2 times/],
];

for (const [what, page, script, error] of REFUSED) {
  test(`refused: ${what}`, () => assert.throws(() => inlineStart(page, script), error));
}
