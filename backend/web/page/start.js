// Starts the program: its wasm compiles as it downloads, while the page's
// other files are still loading, and the program runs once the page is
// parsed; then the service worker that keeps a copy of the site for offline
// use is registered. The build puts this script into index.html
// (inline.mjs), ahead of the style sheet, so that it runs as soon as the
// parser reaches it: loaded as a file of its own, it ran only once that file
// had arrived, tens of milliseconds later, and the compile with it. The
// page's Content-Security-Policy allows this one inline script by its hash.
'use strict';

(function () {
  var WASM = 'kelvo_utilities.wasm';

  function showFailure() {
    document.getElementById('kelvo').textContent =
      'Kelvo Utilities could not start in this browser: it needs WebAssembly.';
  }

  function download() {
    return fetch(WASM, { credentials: 'same-origin' });
  }

  function compile() {
    if (typeof WebAssembly !== 'object') return Promise.reject(new Error('no WebAssembly'));
    return WebAssembly.compileStreaming(download()).catch(function () {
      // A host that sends .wasm under another type: compile from the bytes.
      return download()
        .then(function (response) { return response.arrayBuffer(); })
        .then(function (bytes) { return WebAssembly.compile(bytes); });
    });
  }

  // The browser's number formats take some 30 to 60 ms to load on first
  // use, in one piece on the page's thread. The launcher shows no number,
  // and the program asks for the decimal separator only when a tool first
  // reads one: they load once the user has first clicked or pressed a key
  // (opening a tool), after the frame that answers it, so that the start
  // stays free of that long task and a tool's first click finds them loaded.
  function loadNumberFormat() {
    try {
      new Intl.NumberFormat(navigator.language).formatToParts(1.5);
    } catch (e) {
      // Not a language tag: the program falls back on its own.
    }
  }

  // A worker found changed on a visit installs itself in the background and
  // takes over (sw.js); the new version is used from the next load. Its
  // install downloads every file of the site once more, so it waits until
  // the launcher has been drawn.
  function keepOfflineCopy() {
    if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
    navigator.serviceWorker.register('sw.js', { scope: './' }).catch(function () {
      // Without a worker the site still runs; it just needs the network.
    });
  }

  // After the next frame, when the browser has nothing else to do (a task
  // soon after the frame where there is no idle callback).
  function afterNextFrame(work) {
    requestAnimationFrame(function () {
      var whenIdle = window.requestIdleCallback || function (task) { setTimeout(task, 0); };
      whenIdle(work);
    });
  }

  function onFirstInput(work) {
    var types = ['click', 'keydown'];
    function first() {
      types.forEach(function (type) { window.removeEventListener(type, first, true); });
      afterNextFrame(work);
    }
    types.forEach(function (type) { window.addEventListener(type, first, { capture: true, passive: true }); });
  }

  // Once the program has started (its promise settles once its start-up
  // has run) and the launcher is on the screen.
  function afterLauncherDrawn() {
    afterNextFrame(keepOfflineCopy);
    onFirstInput(loadNumberFormat);
  }

  var compiled = compile();
  compiled.catch(function () {});  // reported when the program asks for it

  function instantiate(imports, receive) {
    compiled
      .then(function (module) {
        return WebAssembly.instantiate(module, imports).then(function (instance) {
          receive(instance, module);
        });
      })
      .catch(showFailure);
    return {};
  }

  // The program's script, deferred, has run by then.
  document.addEventListener('DOMContentLoaded', function () {
    if (typeof KelvoUtilities !== 'function') {
      showFailure();
      return;
    }
    KelvoUtilities({ instantiateWasm: instantiate }).then(afterLauncherDrawn, showFailure);
  });
})();
