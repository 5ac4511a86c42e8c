// Runs an emscripten test program (its .js beside its .wasm) as a page in
// headless Chromium, as ctest's emulator for the web backend's tests:
//   node run_in_chromium.mjs [--stylesheet <file.css>] <program.js> [arguments...]
// The page gets the arguments and the stylesheet, its output comes back to
// this process's stdout and stderr line by line, and its exit status
// becomes ours. The files are served from the program's folder on a
// loopback port (a wasm program cannot be fetched from file:). Needs
// nothing but node and Chromium (no npm module).
import { readFileSync } from 'node:fs';
import { basename, dirname } from 'node:path';
import { removeProfile, spawnChromium } from './drivers.mjs';
import { serveFolder } from './server.mjs';

const argv = process.argv.slice(2);
const stylesheet = argv[0] === '--stylesheet' ? argv.splice(0, 2)[1] : null;
const [program, ...args] = argv;
if (!program) {
  console.error('usage: run_in_chromium.mjs [--stylesheet <file.css>] <program.js> [arguments...]');
  process.exit(2);
}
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

let browser = null;
let server = null;
let finished = false;
function end(status) {
  if (finished) return;
  finished = true;
  process.exitCode = status;
  server.close();
  // A leftover profile in the temporary folder harms nothing.
  const remove = () => removeProfile(browser.profile).catch(() => {});
  if (browser.child.exitCode === null) {
    browser.child.once('exit', remove);
    browser.child.kill('SIGKILL');
  } else {
    remove();
  }
}

// The page's output ('1' stdout, '2' stderr, then the line), and its end.
function receive(handle) {
  return (request, response) => {
    let body = '';
    request.setEncoding('utf8');
    request.on('data', (chunk) => { body += chunk; });
    request.on('end', () => {
      response.end();
      handle(body);
    });
  };
}
function print(body) {
  for (const line of body.split('\n')) {
    if (!line) continue;
    (line[0] === '2' ? process.stderr : process.stdout).write(line.slice(1) + '\n');
  }
}
const send = (type, content) => (request, response) => {
  response.writeHead(200, { 'Content-Type': type, 'Cache-Control': 'no-store' });
  response.end(content);
};
const page = send('text/html', harness);
server = await serveFolder(dirname(program), {
  routes: {
    '/': page,
    '/__harness.html': page,
    '/__harness.js': send('text/javascript', harnessScript),
    '/__kelvo.css': send('text/css', stylesheet ? readFileSync(stylesheet) : ''),
    '/__out': receive(print),
    '/__exit': receive((body) => end(Number(body) || 0)),
  },
});

const log = Boolean(process.env.KELVO_CHROMIUM_LOG);
browser = spawnChromium(`http://127.0.0.1:${server.port}/__harness.html`, {
  lang,
  args: ['--no-sandbox', '--disable-gpu', '--disable-dev-shm-usage', '--window-size=1024,768',
         ...(log ? ['--enable-logging=stderr', '--v=0'] : [])],
  stdio: ['ignore', 'ignore', log ? 'inherit' : 'ignore'],
});
browser.child.on('exit', (code) => {
  if (!finished) {
    process.stderr.write(`chromium ended (${code}) before the program did\n`);
    end(1);
  }
});
