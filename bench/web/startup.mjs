// Start-up of the web build against the smallest emscripten page with one
// button made from wasm (minimal/), in pairs in one headless Chromium,
// the order alternating from pair to pair. Each load is a first visit: a
// fresh browser context, no HTTP cache, no service worker. "Usable" is the
// moment, from the start of navigation, at which the launcher's dialog is
// open with its buttons (the minimal page: its button is in the page) and
// the frame that shows them has been drawn: a dialog shown modally lays the
// page out at once, a button added to it waits for the next frame, so
// stopping at the element alone would favour the minimal page.
// Usage: node bench/web/startup.mjs [build/web] [pairs]
import { spawnSync } from 'node:child_process';
import { copyFileSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { describe, openBrowser, serveFolder, summary } from './common.mjs';

const site = process.argv[2] ?? 'build/web';
const pairs = Number(process.argv[3] ?? 21);
const here = dirname(fileURLToPath(import.meta.url));

// Built with the program's own size and safety options (-Oz, no eval).
function buildMinimal() {
  const out = mkdtempSync(join(tmpdir(), 'kelvo-minimal-'));
  const emcc = spawnSync('emcc', ['-Oz', '-sMODULARIZE=1', '-sEXPORT_NAME=Minimal', '-sDYNAMIC_EXECUTION=0',
                                  '-sENVIRONMENT=web', join(here, 'minimal', 'minimal.cpp'), '-o', join(out, 'minimal.js')],
                         { stdio: 'inherit', env: { ...process.env, NODE_PATH: '/usr/share/nodejs' } });
  if (emcc.status !== 0) throw new Error('emcc failed on the minimal page');
  for (const file of ['index.html', 'start.js']) copyFileSync(join(here, 'minimal', file), join(out, file));
  return out;
}

// Runs in the page before its own scripts: notes when `selector` first
// matches (checked on every change to the document).
function watchFor(selector) {
  let seen = false;
  const check = () => {
    if (seen || !document.querySelector(selector)) return;
    seen = true;
    // The frame's callbacks run before it is drawn; a message posted from
    // one arrives after.
    requestAnimationFrame(() => {
      const channel = new MessageChannel();
      channel.port1.onmessage = () => { window.__usable = performance.now(); };
      channel.port2.postMessage(0);
    });
  };
  new MutationObserver(check).observe(document, { childList: true, subtree: true, attributes: true });
}

async function timeLoad(browser, url, selector) {
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.setCacheEnabled(false);
    await page.bringToFront();  // a page in the background gets no frames
    await page.evaluateOnNewDocument(watchFor, selector);
    await page.goto(url, { waitUntil: 'load' });
    await page.waitForFunction(() => window.__usable !== undefined, { polling: 'raf', timeout: 30000 });
    return await page.evaluate(() => window.__usable);
  } finally {
    await context.close();
  }
}

const minimal = buildMinimal();
const kelvoServer = await serveFolder(site, { gzip: true });
const minimalServer = await serveFolder(minimal, { gzip: true });
const session = await openBrowser('chromium');
const loads = {
  kelvo: () => timeLoad(session.browser, kelvoServer.url, 'dialog[open] button'),
  minimal: () => timeLoad(session.browser, minimalServer.url, 'main button'),
};
try {
  await loads.kelvo();  // warm-up of the browser itself, not counted
  await loads.minimal();
  const ratios = [];
  const times = { kelvo: [], minimal: [] };
  for (let i = 0; i < pairs; i++) {
    const order = i % 2 ? ['minimal', 'kelvo'] : ['kelvo', 'minimal'];
    const t = {};
    for (const name of order) t[name] = await loads[name]();
    times.kelvo.push(t.kelvo);
    times.minimal.push(t.minimal);
    ratios.push(t.kelvo / t.minimal);
    console.log(`pair ${String(i + 1).padStart(2)}: launcher ${t.kelvo.toFixed(1)} ms, minimal ${t.minimal.toFixed(1)} ms, ratio ${(t.kelvo / t.minimal).toFixed(2)}`);
  }
  console.log(`launcher usable: ${describe(summary(times.kelvo), ' ms', 1)}`);
  console.log(`minimal page:    ${describe(summary(times.minimal), ' ms', 1)}`);
  const r = summary(ratios);
  console.log(`ratio:           ${describe(r)} (target 1.5 or less: ${r.median <= 1.5 ? 'met' : 'NOT met'})`);
} finally {
  await session.close();
  await kelvoServer.close();
  await minimalServer.close();
  rmSync(minimal, { recursive: true, force: true });
}
