// Runs the browser end-to-end cases in one engine against a copy of the
// web build's folder, each case in a fresh browser with a fresh profile
// and the site on a server of its own.
// Usage: node tests/e2e/web/run.mjs --engine chromium|firefox|webkit --site build/web
//          [--case NAME]... [--artifacts DIR]
// Exit status 0 when every case passed, 77 when every case was skipped. `--list` prints the cases' names,
// one a line (the build makes a test of each).
import { cpSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { parseArgs } from 'node:util';
import { ENGINES, openBrowser } from '../../../scripts/lib/web/drivers.mjs';
import { serveFolder } from '../../../scripts/lib/web/server.mjs';
import { CASES as APP_CASES, OPTIONS as APP_OPTIONS } from './app.mjs';
import { CASES as KEYBOARD_CASES, OPTIONS as KEYBOARD_OPTIONS } from './keyboard.mjs';
import { CASES as COLOUR_CASES, OPTIONS as COLOUR_OPTIONS } from './colours.mjs';
import { CASES as LAYOUT_CASES, OPTIONS as LAYOUT_OPTIONS } from './layout.mjs';
import { CASES as PHONE_CASES } from './phone.mjs';
import { CASES as SUITE_CASES } from './suite.mjs';

const CASES = { ...SUITE_CASES, ...APP_CASES, ...KEYBOARD_CASES, ...PHONE_CASES, ...COLOUR_CASES, ...LAYOUT_CASES };
// How a case's browser is started, where not as a user in en-US with the
// browser's own colours.
const OPTIONS = { locale: { lang: 'de-DE' }, ...APP_OPTIONS, ...KEYBOARD_OPTIONS, ...COLOUR_OPTIONS, ...LAYOUT_OPTIONS };
// A case the engine cannot run says why (t.skip); a run whose cases were
// all skipped ends with this status, which ctest counts as skipped.
const SKIPPED = 77;
class Skip extends Error {}

const { values } = parseArgs({
  options: {
    engine: { type: 'string', default: 'chromium' },
    site: { type: 'string' },
    case: { type: 'string', multiple: true },
    artifacts: { type: 'string' },
    list: { type: 'boolean' },
  },
});
if (values.list) {
  console.log(Object.keys(CASES).join('\n'));
  process.exit(0);
}
if (!values.site || !ENGINES.includes(values.engine)) {
  console.error(`usage: run.mjs --engine ${ENGINES.join('|')} --site DIR [--case NAME]... [--artifacts DIR] | --list`);
  process.exit(2);
}
const names = values.case ?? Object.keys(CASES);
const CASE_LIMIT_MS = 120000;

async function runCase(name) {
  const site = mkdtempSync(join(tmpdir(), 'kelvo-site-'));
  cpSync(resolve(values.site), site, { recursive: true });
  let server = await serveFolder(site);
  const port = server.port;
  let session = null;
  const t = {
    url: server.url,
    log: (line) => console.log(`  ${line}`),
    skip: (reason) => { throw new Skip(reason); },
    shot: async (label) => {
      if (!values.artifacts) return;
      mkdirSync(values.artifacts, { recursive: true });
      await session.screenshot(join(values.artifacts, `${values.engine}-${name}-${label}.png`));
    },
    stopServer: async () => { await server.close(); },
    startServer: async () => { server = await serveFolder(site, { port }); },
    // What a deployment of a changed build looks like to the browser.
    publishNewVersion: () => {
      const page = join(site, 'index.html');
      writeFileSync(page, readFileSync(page, 'utf8').replace('<html lang="en">', '<html lang="en" data-new-version>'));
      const worker = join(site, 'sw.js');
      const script = readFileSync(worker, 'utf8');
      const VERSION = /const VERSION ?= ?(["'])([^"']*)\1/;
      if (!VERSION.test(script)) throw new Error('sw.js names no VERSION to change');
      writeFileSync(worker, script.replace(VERSION, 'const VERSION="$2-next"'));
    },
  };
  let timer;
  try {
    await Promise.race([
      // The browser's start counts against the limit too: a driver that
      // never answers must not hang the run.
      (async () => {
        const options = { lang: 'en-US', ...OPTIONS[name] };
        // An app window opens at the site (app: true names no address yet).
        if (options.app) options.app = server.url;
        session = await openBrowser(values.engine, options);
        t.session = session;
        await CASES[name](t);
      })(),
      new Promise((_, reject) => { timer = setTimeout(() => reject(new Error('case took too long')), CASE_LIMIT_MS); }),
    ]);
  } finally {
    clearTimeout(timer);
    await session?.close();
    await server.close().catch(() => {});
    rmSync(site, { recursive: true, force: true });
  }
}

let failed = 0;
let skipped = 0;
for (const name of names) {
  if (!CASES[name]) throw new Error(`no case ${name} (${Object.keys(CASES).join(', ')})`);
  const began = Date.now();
  try {
    await runCase(name);
    console.log(`ok   ${values.engine} ${name} (${((Date.now() - began) / 1000).toFixed(1)} s)`);
  } catch (error) {
    if (error instanceof Skip) {
      skipped++;
      console.log(`skip ${values.engine} ${name}: ${error.message}`);
      continue;
    }
    failed++;
    console.log(`FAIL ${values.engine} ${name}: ${error.stack ?? error}`);
  }
}
process.exit(failed ? 1 : skipped === names.length ? SKIPPED : 0);
