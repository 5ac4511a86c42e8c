// Starts the program and, once the page has loaded, registers the service
// worker that keeps a copy of the site for offline use. Kept out of
// index.html because the page's Content-Security-Policy allows no inline
// script.
'use strict';

(function () {
  const main = document.getElementById('kelvo');

  function showFailure() {
    main.textContent = 'Kelvo Utilities could not start in this browser: it needs WebAssembly.';
  }

  // The browser's number formats take some 30 ms to load on first use, and
  // the program asks for the decimal separator first thing. They load while
  // the program compiles: after its download has begun to compile (index.html
  // preloads it), never before, so that neither waits for the other.
  function loadNumberFormat() {
    try {
      new Intl.NumberFormat(navigator.language).formatToParts(1.5);
    } catch (e) {
      // Not a language tag: the program falls back on its own.
    }
  }

  function instantiate(imports, receive) {
    var download = fetch('kelvo_utilities.wasm', { credentials: 'same-origin' });
    WebAssembly.instantiateStreaming(download, imports)
      .catch(function () {
        // A host that sends .wasm under another type: compile from the bytes.
        return fetch('kelvo_utilities.wasm', { credentials: 'same-origin' })
          .then(function (response) { return response.arrayBuffer(); })
          .then(function (bytes) { return WebAssembly.instantiate(bytes, imports); });
      })
      .then(function (result) { receive(result.instance, result.module); }, showFailure);
    download.then(function () { setTimeout(loadNumberFormat, 0); }, function () {});
    return {};
  }

  if (typeof KelvoUtilities !== 'function') {
    showFailure();
    return;
  }
  KelvoUtilities({ instantiateWasm: instantiate }).catch(showFailure);

  // A worker found changed on a visit installs itself in the background and
  // takes over (sw.js); the new version is used from the next load.
  if ('serviceWorker' in navigator && window.isSecureContext) {
    window.addEventListener('load', function () {
      navigator.serviceWorker.register('sw.js', { scope: './' }).catch(function () {
        // Without a worker the site still runs; it just needs the network.
      });
    });
  }
})();
