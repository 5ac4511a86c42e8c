// Runs an emscripten test program (its .js beside its .wasm) as a page in
// headless Chromium, as ctest's emulator for the web backend's tests:
//   node run_in_chromium.mjs <program.js> [arguments...]
// The page gets the arguments, its output comes back to this process's
// stdout and stderr line by line, and its exit status becomes ours. The
// files are served from the program's folder on a loopback port (a wasm
// program cannot be fetched from file:). Needs nothing but node and
// /usr/bin/chromium.
import { spawn } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { basename, dirname, join, normalize } from 'node:path';

const [program, ...args] = process.argv.slice(2);
if (!program) {
  console.error('usage: run_in_chromium.mjs <program.js> [arguments...]');
  process.exit(2);
}
const root = dirname(program);
const browser = process.env.KELVO_CHROMIUM || '/usr/bin/chromium';
// The page's language: KELVO_LANG, else the locale ctest gives the test
// (LC_ALL=de_DE.UTF-8 is de-DE; C and POSIX leave the browser's own).
const locale = (process.env.LC_ALL || process.env.LANG || '').match(/^([a-z]{2,3})_([A-Z]{2})/);
const lang = process.env.KELVO_LANG || (locale ? `${locale[1]}-${locale[2]}` : '');
// What the test program reads with getenv: the test's own settings.
const environment = Object.fromEntries(Object.entries(process.env).filter(([name]) => name.startsWith('KELVO_')));

const harness = `<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8"><title>test</title>
<link rel="stylesheet" href="/__kelvo.css"></head>
<body><main id="kelvo"></main>
<script src="/__harness.js"></script><script src="/${basename(program)}"></script></body></html>`;

// Output goes back in order, a batch at a time; exit waits for the rest.
const harnessScript = `
(function() {
  var pending = [], sending = Promise.resolve();
  function flush() {
    if (!pending.length) return sending;
    var body = pending.join('');
    pending = [];
    sending = sending.then(function() { return fetch('/__out', {method: 'POST', body: body}); });
    return sending;
  }
  setInterval(flush, 200);
  function finish(status) {
    flush().then(function() { fetch('/__exit', {method: 'POST', body: String(status)}); });
  }
  window.addEventListener('error', function(e) { pending.push('2' + String(e.message) + '\\n'); finish(1); });
  window.Module = {
    arguments: ${JSON.stringify(args)},
    kelvoEnvironment: ${JSON.stringify(environment)},
    print: function(text) { pending.push('1' + text + '\\n'); },
    printErr: function(text) { pending.push('2' + text + '\\n'); },
    onExit: function(status) { finish(status); },
    onAbort: function(what) { pending.push('2aborted: ' + what + '\\n'); finish(134); },
  };
})();`;

const types = { '.js': 'text/javascript', '.wasm': 'application/wasm', '.css': 'text/css' };
const css = new URL('./page/kelvo.css', import.meta.url);

let browserProcess = null;
let finished = false;
function end(status) {
  if (finished) return;
  finished = true;
  process.exitCode = status;
  server.close();
  const removeProfile = () => {
    try {
      rmSync(profile, { recursive: true, force: true, maxRetries: 5 });
    } catch {
      // A leftover profile in the temporary folder harms nothing.
    }
  };
  if (browserProcess && browserProcess.exitCode === null) {
    browserProcess.once('exit', removeProfile);
    browserProcess.kill('SIGKILL');
  } else {
    removeProfile();
  }
}

const server = createServer((request, response) => {
  const url = new URL(request.url, 'http://localhost');
  if (request.method === 'POST') {
    let body = '';
    request.setEncoding('utf8');
    request.on('data', (chunk) => { body += chunk; });
    request.on('end', () => {
      response.end();
      if (url.pathname === '/__out') {
        for (const line of body.split('\n')) {
          if (!line) continue;
          (line[0] === '2' ? process.stderr : process.stdout).write(line.slice(1) + '\n');
        }
      } else if (url.pathname === '/__exit') {
        end(Number(body) || 0);
      }
    });
    return;
  }
  const send = (type, content) => {
    response.writeHead(200, { 'Content-Type': type, 'Cache-Control': 'no-store' });
    response.end(content);
  };
  try {
    if (url.pathname === '/' || url.pathname === '/__harness.html') return send('text/html', harness);
    if (url.pathname === '/__harness.js') return send('text/javascript', harnessScript);
    if (url.pathname === '/__kelvo.css') return send('text/css', readFileSync(css));
    const file = normalize(join(root, decodeURIComponent(url.pathname)));
    if (!file.startsWith(normalize(root))) throw new Error('outside');
    const type = types[file.slice(file.lastIndexOf('.'))] || 'application/octet-stream';
    return send(type, readFileSync(file));
  } catch {
    response.writeHead(404);
    response.end();
  }
});

const profile = mkdtempSync(join(tmpdir(), 'kelvo-chromium-'));
server.listen(0, '127.0.0.1', () => {
  const { port } = server.address();
  browserProcess = spawn(browser, [
    '--headless', '--no-sandbox', '--disable-gpu', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--disable-dev-shm-usage', ...(process.env.KELVO_CHROMIUM_LOG ? ['--enable-logging=stderr', '--v=0'] : []), '--window-size=1024,768', `--user-data-dir=${profile}`,
    // Headless Chromium takes the page's language from --accept-lang.
    ...(lang ? [`--lang=${lang}`, `--accept-lang=${lang}`] : []),
    `http://127.0.0.1:${port}/__harness.html`,
  ], { stdio: ['ignore', 'ignore', process.env.KELVO_CHROMIUM_LOG ? 'inherit' : 'ignore'] });
  browserProcess.on('exit', (code) => {
    if (!finished) {
      process.stderr.write(`chromium ended (${code}) before the program did\n`);
      end(1);
    }
  });
});
