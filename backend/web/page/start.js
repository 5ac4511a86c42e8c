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

  if (typeof KelvoUtilities !== 'function') {
    showFailure();
    return;
  }
  KelvoUtilities().catch(showFailure);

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
