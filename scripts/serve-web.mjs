// Serves the web build's folder as any static host would (scripts/lib/web/server.mjs).
// Usage: node scripts/serve-web.mjs <folder> [port] [--gzip]
import { resolve } from 'node:path';
import { serveFolder } from './lib/web/server.mjs';

const [folder, port = '8080'] = process.argv.slice(2).filter((a) => !a.startsWith('--'));
if (!folder) {
  console.error('usage: node scripts/serve-web.mjs <folder> [port] [--gzip]');
  process.exit(2);
}
const site = await serveFolder(folder, { port: Number(port), gzip: process.argv.includes('--gzip') });
console.log(`Serving ${resolve(folder)} on ${site.url} (Ctrl+C stops)`);
