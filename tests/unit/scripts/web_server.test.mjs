// The browser build's file server (scripts/lib/web/server.mjs) answers
// every request and goes on serving: a path that cannot be decoded is a bad
// request, one that climbs out of the folder is refused, and the files
// come after either as before.
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { request } from 'node:http';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { serveFolder } from '../../../scripts/lib/web/server.mjs';

// The path goes out as written: a client that checks URLs would refuse
// or rewrite the broken ones. A server that has failed answers nothing.
function get(port, path) {
  return new Promise((resolve, reject) => {
    const req = request({ host: '127.0.0.1', port, path, agent: false }, (res) => {
      let body = '';
      res.setEncoding('utf8');
      res.on('data', (chunk) => { body += chunk; });
      res.on('end', () => resolve({ status: res.statusCode, type: res.headers['content-type'], body }));
    });
    req.setTimeout(5000, () => req.destroy(new Error(`no answer to ${path}`)));
    req.on('error', reject);
    req.end();
  });
}

let folder;
let server;
before(async () => {
  folder = mkdtempSync(join(tmpdir(), 'kelvo-server-test-'));
  writeFileSync(join(folder, 'index.html'), '<!DOCTYPE html><title>site</title>\n');
  writeFileSync(join(folder, 'kelvo_utilities.wasm'), Buffer.from([0, 0x61, 0x73, 0x6d]));
  server = await serveFolder(folder);
});
after(async () => {
  await server?.close();
  rmSync(folder, { recursive: true, force: true });
});

const SITE = [
  { path: '/', status: 200, type: 'text/html; charset=utf-8' },
  { path: '/index.html', status: 200, type: 'text/html; charset=utf-8' },
  { path: '/kelvo_utilities.wasm', status: 200, type: 'application/wasm' },
  { path: '/missing.js', status: 404 },
];

test('a path that cannot be decoded gets 400 and the site is served after it', async () => {
  for (const path of ['/%', '/%zz', '/index.html%', '/%E0%A4%A', '/%C0']) {
    assert.equal((await get(server.port, path)).status, 400, path);
    for (const expected of SITE) {
      const answer = await get(server.port, expected.path);
      assert.equal(answer.status, expected.status, `${expected.path} after ${path}`);
      if (expected.type) assert.equal(answer.type, expected.type, `${expected.path} after ${path}`);
    }
  }
});

test('a path out of the folder is refused, and the site is served after it', async () => {
  for (const path of ['/..%2fetc%2fpasswd', '/..%2F..%2F', '/%2e%2e%2f']) {
    assert.equal((await get(server.port, path)).status, 403, path);
    assert.equal((await get(server.port, '/')).status, 200, `/ after ${path}`);
  }
});
