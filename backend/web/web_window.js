// The window chrome of the web backend: each window a dialog with a title
// bar, its buttons and a resize grip, sized to its client area; whether
// it is drawn as designed or in the touch layout (web_touch.js); the
// message box's error icon. The glue (web_glue.js) makes the controls.
mergeInto(LibraryManager.library, {
  $KWWindow: {
    // A title bar button; hidden until the window's frame asks for it.
    titleButton: function(dialog, className, name, text, click) {
      var button = KW.element('button', 'kw-title-button ' + className);
      button.type = 'button';
      button.tabIndex = -1;
      button.hidden = true;
      button.setAttribute('aria-label', name);
      button.textContent = text;
      button.addEventListener('click', click);
      dialog.kwTitle.appendChild(button);
      return button;
    },
    // A window's title bar buttons and its resize grip (kw_set_frame shows
    // those its frame has). The page sizes the window, then reports it.
    makeFrame: function(el, h) {
      el.kwMinimize = KWWindow.titleButton(el, 'kw-minimize', 'Minimize', '\u2013', function() {
        KWWindow.fold(!el.classList.contains('kw-minimized'));
      });
      el.kwMaximize = KWWindow.titleButton(el, 'kw-maximize', 'Maximize', '\u25a1', function() {
        KWWindow.toggleMaximized(el, h);
      });
      el.kwClose = KWWindow.titleButton(el, 'kw-close', 'Close', '\u00d7', function() { KW.push('close', h); });
      KWWindow.closeTabStop(el);
      var grip = KW.element('div', 'kw-grip');
      grip.hidden = true;
      grip.setAttribute('aria-hidden', 'true');
      el.appendChild(grip);
      el.kwGrip = grip;
      grip.addEventListener('pointerdown', function(e) {
        e.preventDefault();
        try {
          grip.setPointerCapture(e.pointerId);
        } catch (notActive) {
          // A pointer the browser does not know (a synthetic one): the
          // moves still come to the grip while over it.
        }
        var from = {x: e.clientX, y: e.clientY, w: el.kwSize[0], h: el.kwSize[1]};
        var move = function(m) {
          KWWindow.resizeTo(el, h, Math.round(from.w + m.clientX - from.x), Math.round(from.h + m.clientY - from.y));
        };
        var up = function() {
          grip.removeEventListener('pointermove', move);
          grip.removeEventListener('pointerup', up);
          grip.removeEventListener('pointercancel', up);
        };
        grip.addEventListener('pointermove', move);
        grip.addEventListener('pointerup', up);
        grip.addEventListener('pointercancel', up);
      });
    },
    // The close button is the last of the window's tab stops (kw_focus_frame
    // focuses it): Tab or Shift+Tab back the way it came returns to the
    // control it came from, on past it goes to the program (the window's
    // keydown), which goes round to the other end of the tab order.
    closeTabStop: function(el) {
      el.kwClose.addEventListener('keydown', function(e) {
        if (KW.keyOf(e) !== 'Tab' || e.altKey || e.ctrlKey || e.metaKey) return;
        var from = el.kwFrameFrom;
        if (!e.shiftKey === el.kwFrameForward || !from || !from.isConnected) return;
        e.preventDefault();
        e.stopPropagation();
        from.focus();
      });
    },
    // Minimising a tool takes the window that owns it (the launcher, which
    // takes no input while the tool is open) down with it, and restoring
    // either brings both back, as the desktop builds' windows go: no window
    // is left showing that looks usable and is not.
    fold: function(folded) {
      var open = document.querySelectorAll('dialog.kw-window[open]:not(.kw-box)');
      Array.prototype.forEach.call(open, function(w) {
        w.classList.toggle('kw-minimized', folded);
        w.kwMinimize.setAttribute('aria-label', folded ? 'Restore' : 'Minimize');
      });
    },
    // The user's new client size: shown, then reported to the program.
    resizeTo: function(el, h, width, height) {
      width = Math.max(width, 80);
      height = Math.max(height, 24);
      if (width === el.kwSize[0] && height === el.kwSize[1]) return;
      KWWindow.setClientSize(el, width, height);
      KW.push('resized', h, {width: width, height: height});
    },
    toggleMaximized: function(el, h) {
      if (el.kwRestore) {
        var back = el.kwRestore;
        el.kwRestore = null;
        KWWindow.resizeTo(el, h, back[0], back[1]);
      } else {
        el.kwRestore = el.kwSize.slice();
        var title = el.kwTitle.getBoundingClientRect().height;
        KWWindow.resizeTo(el, h, window.innerWidth - 10, Math.floor(window.innerHeight - 10 - title));
      }
      el.kwMaximize.setAttribute('aria-label', el.kwRestore ? 'Restore' : 'Maximize');
    },
    setClientSize: function(el, width, height) {
      el.kwSize = [width, height];
      el.kwClient.style.width = width + 'px';
      el.kwClient.style.height = height + 'px';
      KWWindow.fit(el);
    },
    // A window's layout is drawn as designed where the page has room for
    // it and a mouse to point with; on a touch screen, a phone-sized page
    // or a page narrower than the window, the touch layout (kelvo.css)
    // shows the same controls in the rows KWTouch.arrange derived.
    fit: function(el) {
      if (!el.kwSize) return;
      // The page's size is kept from the last resize: reading it here would
      // lay the page out once more for every window being built.
      if (!KW.pageWidth) KWWindow.readPage();
      // The window's border and the page's margin around it.
      el.classList.toggle('kw-touch', KW.touchPage || KW.fontsChanged || el.kwSize[0] + 10 > KW.pageWidth);
    },
    readPage: function() {
      KW.pageWidth = document.documentElement.clientWidth;
      KW.touchPage = !!window.matchMedia && window.matchMedia(KWWindow.TOUCH_PAGE).matches;
    },
    TOUCH_PAGE: '(pointer: coarse), (max-width: 499px), (max-height: 499px)',
    // The designed layout's texts fit their boxes at the designed sizes
    // only: a reader's minimum font size (which enlarges an 11 px text) or
    // a larger default font size reflows every window into the touch
    // layout, whose sizes follow the default font size (rem).
    readFonts: function(probe) {
      probe.textContent = 'MMMMMMMMMM';
      var widthAt = function(size) {
        probe.style.fontSize = size;
        return probe.getBoundingClientRect().width;
      };
      var designed = widthAt('11px'), large = widthAt('110px');
      probe.style.fontSize = 'medium';
      var standard = parseFloat(getComputedStyle(probe).fontSize);
      probe.textContent = '';
      // Hinting widens a small text by a few per cent, never by a tenth.
      KW.fontsChanged = designed * 10 > large * 1.1 || standard > 16.5;
    },
    refit: function() {
      KWWindow.readPage();
      for (var i = 1; i < KW.els.length; i++) {
        if (KW.els[i] && KW.els[i].kwClient) KWWindow.fit(KW.els[i]);
      }
    },
    // An error box's icon: an image of its own, named "Error", beside the
    // message and not in its text.
    errorIcon: function() {
      var svg = 'http://www.w3.org/2000/svg';
      var icon = document.createElementNS(svg, 'svg');
      icon.setAttribute('class', 'kw-box-icon');
      icon.setAttribute('viewBox', '0 0 24 24');
      icon.setAttribute('role', 'img');
      icon.setAttribute('aria-label', 'Error');
      var circle = document.createElementNS(svg, 'circle');
      circle.setAttribute('cx', '12');
      circle.setAttribute('cy', '12');
      circle.setAttribute('r', '11');
      var cross = document.createElementNS(svg, 'path');
      cross.setAttribute('d', 'M8 8l8 8M16 8l-8 8');
      icon.appendChild(circle);
      icon.appendChild(cross);
      return icon;
    },
    makeDialog: function(caption) {
      var dialog = KW.element('dialog', 'kw-window');
      var title = KW.element('div', 'kw-title');
      var text = KW.element('span', 'kw-caption');
      text.id = 'kw-caption-' + KW.els.length;
      text.textContent = caption;
      title.appendChild(text);
      dialog.appendChild(title);
      dialog.setAttribute('aria-labelledby', text.id);
      var client = KW.element('div', 'kw-client');
      dialog.appendChild(client);
      dialog.kwClient = client;
      dialog.kwCaption = text;
      dialog.kwTitle = title;
      dialog.addEventListener('close', function() {
        var at = KW.modalStack.indexOf(dialog);
        if (at >= 0) KW.modalStack.splice(at, 1);
      });
      return dialog;
    },
  },

  kw_set_client_size__deps: ['$KW', '$KWWindow'],
  kw_set_client_size: function(h, width, height) { KWWindow.setClientSize(KW.els[h], width, height); },

  kw_set_frame__deps: ['$KW'],
  kw_set_frame: function(h, sizeable, systemMenu, minimize, maximize) {
    var el = KW.els[h];
    // As on the desktop, the title bar's buttons come with the system menu.
    el.kwClose.hidden = !systemMenu;
    el.kwMinimize.hidden = !(systemMenu && minimize);
    el.kwMaximize.hidden = !(systemMenu && maximize);
    el.kwGrip.hidden = !sizeable;
  },

  kw_focus_frame__deps: ['$KW'],
  kw_focus_frame: function(h, forward) {
    var el = KW.els[h];
    var close = el.kwClose;
    if (close.hidden || document.activeElement === close) return 0;
    el.kwFrameFrom = document.activeElement;
    el.kwFrameForward = !!forward;
    close.focus();
    return 1;
  },
});
