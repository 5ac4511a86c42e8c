// Makes the site's scripts and style sheet as small as they can be sent,
// each a pair of paths: node minify.mjs <from> <to> [<from> <to> ...].
// Scripts go through terser (Debian's node-terser: names shortened, code
// compressed, comments dropped); the style sheet loses its comments and the
// spaces no rule needs, strings left as they are. A file is written only
// when its text changes, so the served copies keep their dates, and with
// them the host's validators, from build to build.
import { readFileSync, writeFileSync, existsSync } from 'node:fs';
import { createRequire } from 'node:module';
import { pathToFileURL } from 'node:url';

const require = createRequire(import.meta.url);

export async function script(text) {
  const { minify } = require('terser');
  const result = await minify(text, { compress: { passes: 2 }, mangle: true });
  return result.code;
}

// Outside strings: comments go, a run of spaces becomes one, and none is
// kept beside { } ; , > or after a colon (inside a rule a colon ends a
// property name; in a selector a pseudo-class's name follows it directly).
export function style(text) {
  return text.split(/("(?:[^"\\]|\\.)*"|'(?:[^'\\]|\\.)*'|\/\*[\s\S]*?\*\/)/)
    .map((part, i) => {
      if (i % 2) return part.startsWith('/*') ? '' : part;
      return part.replace(/\s+/g, ' ').replace(/ ?([{};,>]) ?/g, '$1').replace(/: /g, ':');
    })
    .join('').replace(/;}/g, '}').trim() + '\n';
}

const MINIFIERS = { js: script, css: style };

// Leaves a file whose text is already `text` untouched, date and all.
export function writeIfChanged(path, text) {
  if (!existsSync(path) || readFileSync(path, 'utf8') !== text) writeFileSync(path, text);
}

// Each <from> minified into <to>.
export async function minifyFiles(pairs) {
  for (let i = 0; i < pairs.length; i += 2) {
    const [from, to] = [pairs[i], pairs[i + 1]];
    const minifier = MINIFIERS[from.split('.').pop()];
    if (!minifier) throw new Error(`no minifier for ${from}`);
    writeIfChanged(to, await minifier(readFileSync(from, 'utf8')));
  }
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const pairs = process.argv.slice(2);
  if (pairs.length === 0 || pairs.length % 2) {
    console.error('usage: node minify.mjs <from> <to> [<from> <to> ...]');
    process.exit(2);
  }
  await minifyFiles(pairs);
}
