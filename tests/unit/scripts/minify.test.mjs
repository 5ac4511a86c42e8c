// The web site's style sheet is sent minified (backend/web/page/minify.mjs):
// only comments and the spaces no rule needs may go; a space that means
// something (in a string, before a pseudo-class, in calc()) stays. And the
// served copy is rewritten only when its text changes, so that its date,
// and with it the host's validator, outlives a build that changed nothing.
import assert from 'node:assert/strict';
import { mkdtempSync, readFileSync, rmSync, statSync, utimesSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';
import { minifyFiles, style } from '../../../backend/web/page/minify.mjs';

const CASES = [
  ['comments and layout go', '/* the look */\na {\n  color: red;\n  margin: 0 auto;\n}\n', 'a{color:red;margin:0 auto}\n'],
  ['strings stay as written', '.e::before { content: "\\26D4\\FE0E  /* not a comment */"; }', '.e::before{content:"\\26D4\\FE0E  /* not a comment */"}\n'],
  ['single-quoted strings too', "q { quotes: '\u00ab  ' ' \u00bb'; }", "q{quotes:'\u00ab  ' ' \u00bb'}\n"],
  ['a descendant pseudo-class keeps its space', '.box :focus-visible { outline: none }', '.box :focus-visible{outline:none}\n'],
  ['calc() keeps the spaces around its operators', '.w { max-width: calc(100vw - 8px); }', '.w{max-width:calc(100vw - 8px)}\n'],
  ['selector lists and child combinators', '.a > .b,\n.c  .d { gap: 2px }', '.a>.b,.c .d{gap:2px}\n'],
  ['at-rules and their conditions', '@media (prefers-reduced-motion: no-preference) {\n  .a[open] { animation: none; }\n}\n',
   '@media (prefers-reduced-motion:no-preference){.a[open]{animation:none}}\n'],
  ['attribute values in quotes', '[aria-label="a  b"] { color: #000; }', '[aria-label="a  b"]{color:#000}\n'],
];

for (const [what, input, want] of CASES) {
  test(`style: ${what}`, () => assert.equal(style(input), want));
}

test('a served copy is rewritten only when its text changes', async () => {
  const folder = mkdtempSync(join(tmpdir(), 'kelvo-minify-'));
  try {
    const [from, to] = [join(folder, 'in.css'), join(folder, 'out.css')];
    writeFileSync(from, 'a { color: red; }\n');
    await minifyFiles([from, to]);
    const past = new Date('2020-01-01T00:00:00Z');
    utimesSync(to, past, past);
    writeFileSync(from, '/* reworded */ a {\n  color: red;\n}\n');
    await minifyFiles([from, to]);
    assert.equal(statSync(to).mtimeMs, past.getTime(), 'same text: the copy keeps its date');
    writeFileSync(from, 'a { color: blue; }\n');
    await minifyFiles([from, to]);
    assert.equal(readFileSync(to, 'utf8'), 'a{color:blue}\n');
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
});
