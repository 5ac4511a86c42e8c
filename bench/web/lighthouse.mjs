// Lighthouse's audits of the web build, served gzipped as a host sends it:
// a first visit (navigation mode) as a phone and as a desktop, then, as a
// phone, a snapshot of each window and of a message box (a user flow on a
// page driven with puppeteer-core). Prints each state's category scores and
// the ids of the audits that fail. Lighthouse and the puppeteer-core it
// is built against live in their own package, bench/web/lighthouse
// (`make bench-web-lighthouse` installs it and runs this).
// Usage: node bench/web/lighthouse.mjs [build/web] [--out folder]
// --out also writes each state's report as <state>.json and the flow's
// report as snapshots.html. CHROME_PATH picks the browser (Debian's
// Chromium by default).
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { serveFolder } from '../../scripts/lib/web/server.mjs';

const args = process.argv.slice(2);
const outAt = args.indexOf('--out');
const out = outAt >= 0 ? args.splice(outAt, 2)[1] : null;
const site = args[0] ?? 'build/web';

const fromBench = createRequire(new URL('./lighthouse/package.json', import.meta.url));
const load = (module) => import(pathToFileURL(fromBench.resolve(module)).href);
const { default: puppeteer } = await load('puppeteer-core');
const { navigation, startFlow, desktopConfig } = await load('lighthouse');
const { screenEmulationMetrics, userAgents } = await load('lighthouse/core/config/constants.js');

// The program's own words, shared with the end-to-end tests.
const TEXTS = JSON.parse(readFileSync(new URL('../../tests/e2e/shared/texts.json', import.meta.url), 'utf8'));
const FLAGS = { logLevel: 'error' };
const CATEGORIES = ['performance', 'accessibility', 'best-practices', 'seo'];

const byRole = (role, name) => `::-p-aria([name=${JSON.stringify(name)}][role="${role}"])`;

async function openSite(page, url) {
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForSelector(byRole('dialog', TEXTS.titles.launcher));
}

async function openTool(page, url, tool) {
  await openSite(page, url);
  await (await page.waitForSelector(byRole('button', TEXTS.launcher_buttons[tool]))).click();
  await page.waitForSelector(byRole('dialog', TEXTS.titles[tool]));
}

// The states a snapshot is taken of, each reached from a fresh load.
const SNAPSHOTS = {
  launcher: (page, url) => openSite(page, url),
  conversion: (page, url) => openTool(page, url, 'conversion'),
  loan: (page, url) => openTool(page, url, 'loan'),
  card: (page, url) => openTool(page, url, 'card'),
  // A word where a number belongs: the conversion refuses it in a box.
  message: async (page, url) => {
    await openTool(page, url, 'conversion');
    await (await page.waitForSelector(byRole('textbox', TEXTS.labels.conversion))).type('x');
    await (await page.waitForSelector(byRole('button', TEXTS.buttons.in_to_mm))).click();
    await page.waitForSelector(byRole('alertdialog', TEXTS.titles.message_box));
  },
};

// An audit fails as Lighthouse's report shows it: a pass/fail audit that
// did not pass, a scored one below 0.9 (its "needs improvement" mark).
function failing(lhr) {
  const ids = new Set(CATEGORIES.flatMap((c) => lhr.categories[c]?.auditRefs.map((r) => r.id) ?? []));
  return [...ids].map((id) => lhr.audits[id]).filter((a) => a && a.score !== null &&
    (a.scoreDisplayMode === 'binary' ? a.score < 1 : a.score < 0.9))
    .map((a) => (a.scoreDisplayMode === 'binary' ? a.id : `${a.id} (${Math.round(a.score * 100)})`));
}

// A category whose audits all weigh nothing (performance in a snapshot,
// which has no load to time) has no score: Lighthouse's report shows how
// many of its audits passed instead, and so does this.
function score(category, audits) {
  if (!category) return '-';
  if (category.auditRefs.some((r) => r.weight > 0)) return String(Math.round(category.score * 100));
  const scored = category.auditRefs.map((r) => audits[r.id]).filter((a) => a && a.score !== null);
  return `${scored.filter((a) => a.score >= 0.9).length}/${scored.length}`;
}

const METRICS = ['first-contentful-paint', 'largest-contentful-paint', 'total-blocking-time',
                 'cumulative-layout-shift', 'speed-index'];

const rows = [];
function record(state, lhr) {
  rows.push({ state, scores: CATEGORIES.map((c) => score(lhr.categories[c], lhr.audits)), failing: failing(lhr),
              metrics: lhr.gatherMode === 'navigation'
                ? METRICS.map((id) => `${id} ${lhr.audits[id].displayValue}`) : [] });
  if (out) writeFileSync(join(out, `${state}.json`), JSON.stringify(lhr, null, 1));
}

function print() {
  const head = ['state', ...CATEGORIES];
  const widths = [22, ...CATEGORIES.map((c) => c.length)];
  const line = (cells) => cells.map((c, i) => (i ? String(c).padStart(widths[i]) : String(c).padEnd(widths[i]))).join('  ');
  console.log(line(head));
  for (const r of rows) console.log(line([r.state, ...r.scores]));
  for (const r of rows) {
    if (r.metrics.length) console.log(`${r.state}: ${r.metrics.join(', ')}`);
    console.log(`${r.state} failing: ${r.failing.length ? r.failing.join(', ') : 'none'}`);
  }
}

if (out) mkdirSync(out, { recursive: true });
const server = await serveFolder(site, { gzip: true });
const browser = await puppeteer.launch({
  executablePath: process.env.CHROME_PATH || '/usr/bin/chromium',
  headless: true,
  args: ['--headless=new', '--no-sandbox', '--disable-background-networking', '--no-first-run'],
  protocolTimeout: 180000,
});
try {
  for (const [state, config] of [['phone, first visit', undefined], ['desktop, first visit', desktopConfig]]) {
    const page = await browser.newPage();
    record(state, await navigation(page, server.url, { config, flags: FLAGS }).then((r) => r.lhr));
    await page.close();
  }

  const page = await browser.newPage();
  await page.emulate({
    userAgent: userAgents.mobile,
    viewport: { ...screenEmulationMetrics.mobile, isMobile: true, hasTouch: true, isLandscape: false },
  });
  const flow = await startFlow(page, { name: 'Kelvo Utilities as a phone', flags: FLAGS });
  for (const [state, reach] of Object.entries(SNAPSHOTS)) {
    await reach(page, server.url);
    await flow.snapshot({ name: state });
  }
  const result = await flow.createFlowResult();
  result.steps.forEach((step) => record(`phone, ${step.name}`, step.lhr));
  if (out) writeFileSync(join(out, 'snapshots.html'), await flow.generateReport());
} finally {
  await browser.close();
  await server.close();
}
print();
