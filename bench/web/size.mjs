// What a first visit to the web build downloads, gzip-compressed as a host
// sends it (level 9), file by file; the icons (fetched by the browser only
// for a tab, a bookmark or an installed app) are listed apart and left out
// of the total. The service worker's own copy of the same files costs no
// second download on a host that sends validators: it revalidates (304).
// Usage: node bench/web/size.mjs [build/web]   Exit status 1 above 150 KiB.
import { readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';

const site = process.argv[2] ?? 'build/web';
const BUDGET = 150 * 1024;
const ICON = /^icon.*\.(png|svg)$/;
const FIRST_VISIT = ['index.html', 'kelvo.css', 'kelvo_utilities.js', 'kelvo_utilities.wasm',
                     'manifest.webmanifest', 'sw.js'];

const present = new Set(readdirSync(site));
const row = (file) => {
  const raw = readFileSync(join(site, file));
  return { file, raw: raw.length, gzip: gzipSync(raw, { level: 9 }).length };
};
const kib = (n) => (n / 1024).toFixed(1).padStart(7);
const show = (rows) => rows.forEach((r) => console.log(`  ${r.file.padEnd(24)} ${kib(r.raw)} KiB ${kib(r.gzip)} KiB gzip`));

const visit = FIRST_VISIT.filter((f) => present.has(f)).map(row);
const missing = FIRST_VISIT.filter((f) => !present.has(f));
const icons = [...present].filter((f) => ICON.test(f)).sort().map(row);
const total = visit.reduce((sum, r) => sum + r.gzip, 0);

console.log(`First visit to ${site}:`);
show(visit);
console.log(`  ${'total'.padEnd(24)} ${kib(visit.reduce((s, r) => s + r.raw, 0))} KiB ${kib(total)} KiB gzip` +
            ` (budget ${BUDGET / 1024} KiB: ${total <= BUDGET ? 'within' : 'OVER'})`);
if (missing.length) console.log(`  missing: ${missing.join(', ')}`);
console.log('Icons, not counted:');
show(icons);
process.exit(total <= BUDGET && !missing.length ? 0 : 1);
