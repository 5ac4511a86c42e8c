// The page side of the web backend: a table of page elements by handle, and
// one queue of what the user did. Event handlers only decide what the
// browser itself must not do (preventDefault) and queue the event; the
// program takes the queue in its own loop (kw_wait suspends it through
// Asyncify until something is queued). Nothing here calls into the program
// from an event handler: while a loop is suspended the program's stack is
// not there to call into. Each C++ peer calls the maker of its element's
// kind and the setters of the DOM things it has; nothing here asks what
// kind an element is. Events and keys go by name: a kind (web_events.cpp
// lists them), named fields, and keys as KeyboardEvent.key names them.
mergeInto(LibraryManager.library, {
  // Type-ahead (web_keys.js) and the session history (web_history.js).
  $KW__deps: ['$KWKeys', '$KWHistory'],
  $KW: {
    els: [null],
    queue: [],
    // The event the program took last (kw_take_event).
    event: null,
    wake: null,
    root: null,
    // Windows shown modally, the top one last.
    modalStack: [],
    // Queues an event: its kind, the element's handle, its fields by name.
    push: function(kind, h, fields) {
      var event = fields || {};
      event.kind = kind;
      event.handle = h;
      KW.queue.push(event);
      KWKeys.queued(event);
      if (KW.wake) {
        var wake = KW.wake;
        KW.wake = null;
        // Resumed after the handler has returned, never inside it.
        setTimeout(wake, 0);
      }
    },
    // Shown in a window of its own: an installed web app's.
    shownAsApp: function() {
      return !!window.matchMedia && window.matchMedia(
          '(display-mode: standalone), (display-mode: minimal-ui), (display-mode: fullscreen), (display-mode: window-controls-overlay)').matches;
    },
    // Whether the program is waiting with nothing queued.
    waiting: function() { return !!KW.wake; },
    // What follows from the program having handled everything queued.
    idle: function() {
      KWKeys.idle();
      KWHistory.idle();
    },
    handleOf: function(el) {
      for (; el; el = el.parentElement) {
        if (el.kwHandle) return el.kwHandle;
      }
      return 0;
    },
    rootElement: function() {
      if (!KW.root) KW.root = document.getElementById('kelvo') || document.body;
      return KW.root;
    },
    // An element into the table. control: the part that takes the focus,
    // is disabled, named and checked (a radio button's input); text: the
    // part that shows its text, where it has one.
    add: function(el, control, text) {
      el.kwControl = control || el;
      el.kwText = text;
      KW.els.push(el);
      el.kwHandle = KW.els.length - 1;
      return el.kwHandle;
    },
    // A control onto its window's client area (placed in a row of the
    // touch layout when the window is next shown, KW.arrange).
    addControl: function(parent, el, control, text) {
      var h = KW.add(el, control, text);
      KW.els[parent].kwClient.appendChild(el);
      KW.rowsChanged(KW.els[parent]);
      return h;
    },
    prevent: function(e) { e.preventDefault(); },
    pastedText: function(e) { return e.clipboardData ? e.clipboardData.getData('text/plain') : ''; },
    element: function(tag, className) {
      var el = document.createElement(tag);
      el.className = className;
      return el;
    },
    // The keys each kind keeps from the browser, queued as "key" events.
    ARROWS: ['ArrowLeft', 'ArrowRight', 'ArrowUp', 'ArrowDown'],
    MASK_KEYS: ['ArrowLeft', 'ArrowRight', 'Home', 'End', 'Backspace', 'Delete', 'Enter', 'Escape'],
    // A one-line field; every plain one here takes a number, the masked one
    // digits.
    makeField: function(parent, className, inputMode) {
      var el = KW.element('input', className);
      el.type = 'text';
      el.autocomplete = 'off';
      el.spellcheck = false;
      el.setAttribute('autocorrect', 'off');
      el.setAttribute('autocapitalize', 'off');
      el.inputMode = inputMode;
      var h = KW.addControl(parent, el);
      el.addEventListener('drop', KW.prevent);
      return h;
    },
    // What the masked field is given besides keys: typed text, deletions
    // that come without a key (an on-screen keyboard's), and compositions.
    // The browser's own editing is cancelled; a composition cannot be, so
    // what it put in is taken back at once and its new characters go to
    // the mask as typed ones: the field shows only what the mask holds.
    // Taking it back ends the composition without a compositionend; the
    // input method then starts another with the whole text so far and at
    // last commits it as insertText: one chain, whose text is given once.
    DELETIONS: {deleteContentBackward: 'Backspace', deleteContentForward: 'Delete',
                deleteWordBackward: 'Backspace', deleteWordForward: 'Delete'},
    maskInput: function(el, h) {
      var composing = false;
      // The chain's text already given to the mask.
      var given = '';
      var compose = function(data) {
        data = data || '';
        var text = data.indexOf(given) === 0 ? data.slice(given.length) : data;
        given = data;
        if (text) KW.push('typed', h, {text: text});
      };
      var endChain = function() {
        composing = false;
        given = '';
      };
      var restore = function() {
        var shown = el.kwShownSelection;
        if (el.kwShownText == null || el.value === el.kwShownText) return;
        el.value = el.kwShownText;
        if (shown && document.activeElement === el) {
          el.setSelectionRange(Math.min(shown[0], shown[1]), Math.max(shown[0], shown[1]));
        }
      };
      el.addEventListener('compositionstart', function() {
        if (!composing) given = '';
        composing = true;
      });
      el.addEventListener('compositionend', function(e) {
        compose(e.data);
        endChain();
        restore();
      });
      el.addEventListener('beforeinput', function(e) {
        e.preventDefault();
        var inserts = e.inputType.indexOf('insert') === 0;
        if (inserts && (composing || e.isComposing)) {
          compose(e.data);
          if (!e.isComposing) endChain();
        } else if (e.inputType === 'insertText' && e.data) {
          KW.push('typed', h, {text: e.data});
        } else if (KW.DELETIONS[e.inputType]) {
          KW.push('key', h, {key: KW.DELETIONS[e.inputType]});
        }
      });
      el.addEventListener('input', restore);
      el.addEventListener('blur', endChain);
    },
    // The desktop's dialog font, or what the desktop backends take for it
    // (Liberation Sans on Linux); nothing is downloaded.
    fontFamily: function(face) {
      return face === 'MS Sans Serif'
          ? '"Microsoft Sans Serif", "MS Sans Serif", "Liberation Sans", Arial, sans-serif'
          : '"' + face.replace(/"/g, '') + '", sans-serif';
    },
    setFont: function(style, name, px, bold, italic) {
      style.fontFamily = KW.fontFamily(UTF8ToString(name));
      style.fontSize = px + 'px';
      style.fontWeight = bold ? 'bold' : 'normal';
      style.fontStyle = italic ? 'italic' : 'normal';
    },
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
      el.kwMinimize = KW.titleButton(el, 'kw-minimize', 'Minimize', '\u2013', function() {
        KW.fold(!el.classList.contains('kw-minimized'));
      });
      el.kwMaximize = KW.titleButton(el, 'kw-maximize', 'Maximize', '\u25a1', function() {
        KW.toggleMaximized(el, h);
      });
      el.kwClose = KW.titleButton(el, 'kw-close', 'Close', '\u00d7', function() { KW.push('close', h); });
      KW.closeTabStop(el);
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
          KW.resizeTo(el, h, Math.round(from.w + m.clientX - from.x), Math.round(from.h + m.clientY - from.y));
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
        if (e.key !== 'Tab' || e.altKey || e.ctrlKey || e.metaKey) return;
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
      KW.setClientSize(el, width, height);
      KW.push('resized', h, {width: width, height: height});
    },
    toggleMaximized: function(el, h) {
      if (el.kwRestore) {
        var back = el.kwRestore;
        el.kwRestore = null;
        KW.resizeTo(el, h, back[0], back[1]);
      } else {
        el.kwRestore = el.kwSize.slice();
        var title = el.kwTitle.getBoundingClientRect().height;
        KW.resizeTo(el, h, window.innerWidth - 10, Math.floor(window.innerHeight - 10 - title));
      }
      el.kwMaximize.setAttribute('aria-label', el.kwRestore ? 'Restore' : 'Maximize');
    },
    setClientSize: function(el, width, height) {
      el.kwSize = [width, height];
      el.kwClient.style.width = width + 'px';
      el.kwClient.style.height = height + 'px';
      KW.fit(el);
    },
    // A window's layout is drawn as designed where the page has room for
    // it and a mouse to point with; on a touch screen, a phone-sized page
    // or a page narrower than the window, the touch layout (kelvo.css)
    // shows the same controls in the rows KW.arrange derived.
    fit: function(el) {
      if (!el.kwSize) return;
      // The page's size is kept from the last resize: reading it here would
      // lay the page out once more for every window being built.
      if (!KW.pageWidth) KW.readPage();
      // The window's border and the page's margin around it.
      el.classList.toggle('kw-touch', KW.touchPage || el.kwSize[0] + 10 > KW.pageWidth);
    },
    readPage: function() {
      KW.pageWidth = document.documentElement.clientWidth;
      KW.touchPage = !!window.matchMedia && window.matchMedia(KW.TOUCH_PAGE).matches;
    },
    TOUCH_PAGE: '(pointer: coarse), (max-width: 499px), (max-height: 499px)',
    refit: function() {
      KW.readPage();
      for (var i = 1; i < KW.els.length; i++) {
        if (KW.els[i] && KW.els[i].kwClient) KW.fit(KW.els[i]);
      }
    },
    // The touch layout's rows, derived from the designed positions: the
    // controls whose middles share a band of the window's height make a
    // row, in the order of their left edges, and the rows go top to bottom.
    // A row is a field's (its labels and the buttons beside it), a row of
    // choices (buttons or radio buttons only; the rows after it with as
    // many make one grid with that many columns at most) or text. In the
    // designed layout the rows are no boxes (display: contents) and every
    // control keeps its place.
    rowsChanged: function(dialog) {
      if (dialog.kwRowsDue) return;
      dialog.kwRowsDue = true;
      if (dialog.open) Promise.resolve().then(function() { KW.arrange(dialog); });
    },
    rowsOf: function(controls) {
      controls.sort(function(a, b) { return a.kwBounds[1] - b.kwBounds[1] || a.kwBounds[0] - b.kwBounds[0]; });
      var rows = [];
      controls.forEach(function(el) {
        var b = el.kwBounds, middle = b[1] + b[3] / 2, row = rows[rows.length - 1];
        if (row && middle <= row.bottom) {
          row.controls.push(el);
          row.bottom = Math.max(row.bottom, b[1] + b[3]);
        } else {
          rows.push({controls: [el], bottom: b[1] + b[3]});
        }
      });
      var merged = [];
      rows.forEach(function(row) {
        row.controls.sort(function(a, b) { return a.kwBounds[0] - b.kwBounds[0]; });
        row.kind = KW.rowKind(row.controls);
        var last = merged[merged.length - 1];
        if (last && row.kind === 'choices' && last.kind === 'choices' && last.columns === row.controls.length) {
          last.controls = last.controls.concat(row.controls);
        } else {
          row.columns = row.controls.length;
          merged.push(row);
        }
      });
      return merged;
    },
    rowKind: function(controls) {
      var is = function(className) { return function(el) { return el.classList.contains(className); }; };
      if (controls.some(is('kw-edit'))) return 'field';
      if (controls.every(function(el) { return is('kw-button')(el) || is('kw-radio')(el); })) return 'choices';
      return 'text';
    },
    arrange: function(dialog) {
      if (!dialog.kwRowsDue) return;
      dialog.kwRowsDue = false;
      var client = dialog.kwClient;
      var controls = Array.prototype.filter.call(client.querySelectorAll('*'), function(el) {
        return el.kwBounds && el.kwHandle;
      });
      var focused = document.activeElement;
      var old = Array.prototype.slice.call(client.querySelectorAll(':scope > .kw-row'));
      KW.rowsOf(controls).forEach(function(row) {
        var div = KW.element('div', 'kw-row kw-row-' + row.kind);
        div.style.setProperty('--kw-columns', row.columns);
        row.controls.forEach(function(el) { div.appendChild(el); });
        client.appendChild(div);
      });
      old.forEach(function(div) { div.remove(); });
      // Moving an element takes the focus from it.
      if (focused && focused !== document.activeElement && client.contains(focused)) focused.focus();
    },
    // The field that has the focus stays in sight above the on-screen
    // keyboard, which shrinks the visual viewport as it opens.
    keepFocusInView: function() {
      var el = document.activeElement;
      if (el && el.tagName === 'INPUT' && el.closest('.kw-touch')) el.scrollIntoView({block: 'nearest'});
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

  kw_init__deps: ['$KW'],
  kw_init: function() {
    if (!KW.listening) {
      KW.listening = true;
      window.addEventListener('languagechange', function() { KW.push('localeChanged', 0); });
      // Whether a mouse button is down, for a click held by the masked
      // field's exit check (kw_hold_clicks).
      document.addEventListener('mousedown', function() {
        KW.pressed = true;
        if (KW.holdClicks === 'press') KW.holdClicks = false;
      }, true);
      document.addEventListener('mouseup', function() {
        KW.pressed = false;
        if (KW.holdClicks === 'press') {
          setTimeout(function() { if (KW.holdClicks === 'press') KW.holdClicks = false; }, 0);
        }
      }, true);
      document.addEventListener('click', function(e) {
        if (!KW.holdClicks) return;
        if (KW.holdClicks === 'press') KW.holdClicks = false;
        e.preventDefault();
        e.stopImmediatePropagation();
      }, true);
      window.addEventListener('resize', KW.refit);
      if (window.matchMedia) {
        var touch = window.matchMedia(KW.TOUCH_PAGE);
        if (touch.addEventListener) touch.addEventListener('change', KW.refit);
      }
      if (window.visualViewport) window.visualViewport.addEventListener('resize', KW.keepFocusInView);
      KWKeys.install();
      KWHistory.install();
    }
    var old = document.getElementById('kw-ended');
    if (old) old.parentNode.removeChild(old);
    if (KW.probe) return;
    // Read while the page is still empty, and so cheap to lay out.
    KW.readPage();
    var probe = KW.element('div', 'kw-probe');
    KW.rootElement().appendChild(probe);
    KW.probe = probe;
  },

  // Suspends the program until an event is queued.
  kw_wait__deps: ['$KW'],
  kw_wait: function() {
    return Asyncify.handleSleep(function(wakeUp) {
      if (KW.queue.length > 0) {
        setTimeout(wakeUp, 0);
      } else {
        KW.wake = wakeUp;
        KW.idle();
      }
    });
  },

  // Takes the oldest event; returns its kind (malloc'd, the caller frees),
  // or 0 when none is queued.
  kw_take_event__deps: ['$KW'],
  kw_take_event: function() {
    KW.event = KW.queue.shift() || null;
    return KW.event ? allocateUTF8(KW.event.kind) : 0;
  },

  // A field of the event taken last: 0 or "" where it has none.
  kw_event_number__deps: ['$KW'],
  kw_event_number: function(field) { return KW.event[UTF8ToString(field)] | 0; },

  kw_event_text__deps: ['$KW'],
  kw_event_text: function(field) {
    var value = KW.event[UTF8ToString(field)];
    return allocateUTF8(value == null ? '' : String(value));
  },

  // An event of its own kind, for work posted to the loop.
  kw_post__deps: ['$KW'],
  kw_post: function(task) { KW.push('posted', 0, {task: task}); },

  kw_decimal_separator__deps: ['$KW'],
  kw_decimal_separator: function() {
    var format;
    try {
      format = new Intl.NumberFormat(navigator.language);
    } catch (e) {
      // Not a language tag (WebKitGTK under the C locale says "C").
      format = new Intl.NumberFormat();
    }
    var parts = format.formatToParts(1.5);
    for (var i = 0; i < parts.length; i++) {
      if (parts[i].type === 'decimal') return allocateUTF8(parts[i].value);
    }
    return allocateUTF8('.');
  },

  kw_set_title__deps: ['$KW'],
  kw_set_title: function(text) { document.title = UTF8ToString(text); },

  kw_make_window__deps: ['$KW'],
  kw_make_window: function() {
    var el = KW.makeDialog('');
    KW.rootElement().appendChild(el);
    var h = KW.add(el, el, el.kwCaption);
    el.addEventListener('cancel', KW.prevent);
    el.addEventListener('keydown', function(e) {
      if (e.key === 'Escape') e.preventDefault();  // desktop windows stay open
      if (e.key === 'Tab' && !e.altKey && !e.ctrlKey && !e.metaKey) {
        e.preventDefault();
        KW.push('key', h, {key: e.key, shift: e.shiftKey});
      }
    });
    // The program asks where the focus is when it takes the event
    // (kw_focused_control): however the browser orders focusout and
    // focusin, and whatever moved the focus, it hears of each move once.
    var moved = function() { KW.push('focus', h); };
    el.addEventListener('focusin', moved);
    el.addEventListener('focusout', moved);
    KW.makeFrame(el, h);
    return h;
  },

  kw_make_label__deps: ['$KW'],
  kw_make_label: function(parent) {
    var el = KW.element('span', 'kw-label');
    return KW.addControl(parent, el, el, el);
  },

  kw_make_button__deps: ['$KW'],
  kw_make_button: function(parent) {
    var el = KW.element('button', 'kw-button');
    el.type = 'button';
    var h = KW.addControl(parent, el, el, el);
    el.addEventListener('click', function() { KW.push('click', h); });
    return h;
  },

  kw_make_edit__deps: ['$KW'],
  kw_make_edit: function(parent) {
    var h = KW.makeField(parent, 'kw-edit', 'decimal');
    var el = KW.els[h];
    // The browser pastes as it does anywhere; what it put in is then
    // taken back to the first line of the paste (kw_edit_insert), from
    // the text and selection the field had before it.
    var before = function(text) {
      return {text: text, start: el.selectionStart, end: el.selectionEnd, before: el.value};
    };
    el.addEventListener('paste', function(e) { el.kwPaste = before(KW.pastedText(e)); });
    el.addEventListener('beforeinput', function(e) {
      if (e.inputType !== 'insertFromPaste' || el.kwPaste) return;
      // A paste with no paste event (a keyboard's clipboard suggestion).
      var text = e.data != null ? e.data : e.dataTransfer ? e.dataTransfer.getData('text/plain') : null;
      if (text != null) el.kwPaste = before(text);
    });
    el.addEventListener('input', function(e) {
      var paste = el.kwPaste;
      el.kwPaste = null;
      if (paste && e.inputType === 'insertFromPaste') {
        el.kwBeforePaste = paste.before;
        KW.push('paste', h, paste);
      } else {
        KW.push('input', h, {text: el.value});
      }
    });
    return h;
  },

  // Every key, typed text and paste goes to the mask; the browser's own
  // editing is cancelled.
  kw_make_mask_edit__deps: ['$KW'],
  kw_make_mask_edit: function(parent) {
    var h = KW.makeField(parent, 'kw-edit kw-mask', 'numeric');
    var el = KW.els[h];
    el.addEventListener('keydown', function(e) {
      var ctrl = e.ctrlKey || e.metaKey;
      if (ctrl ? e.key === 'a' || e.key === 'A' : KW.MASK_KEYS.indexOf(e.key) >= 0 && !e.altKey) {
        e.preventDefault();
        KW.push('key', h, {key: e.key, shift: e.shiftKey, ctrl: ctrl});
      }
    });
    KW.maskInput(el, h);
    // The paste itself is not cancelled (a page that cancels pastes is
    // one users cannot paste into); the insertion it leads to is, in
    // beforeinput above, and the mask takes the text.
    el.addEventListener('paste', function(e) { KW.push('paste', h, {text: KW.pastedText(e)}); });
    var copy = function(e) {
      e.preventDefault();
      KW.push(e.type, h);
    };
    el.addEventListener('copy', copy);
    el.addEventListener('cut', copy);
    // A select event also follows the program's own setSelectionRange,
    // a task later, when more keys may be queued: reporting the
    // selection shown then would move the cursor back under them.
    var select = function() {
      var back = el.selectionDirection === 'backward';
      var anchor = back ? el.selectionEnd : el.selectionStart;
      var cursor = back ? el.selectionStart : el.selectionEnd;
      var shown = el.kwShownSelection;
      if (shown && shown[0] === anchor && shown[1] === cursor) return;
      KW.push('select', h, {anchor: anchor, cursor: cursor});
    };
    el.addEventListener('mouseup', select);
    el.addEventListener('select', select);
    return h;
  },

  // A <label> around a radio <input> and its text.
  kw_make_radio__deps: ['$KW'],
  kw_make_radio: function(parent) {
    var el = KW.element('label', 'kw-radio');
    var input = document.createElement('input');
    input.type = 'radio';
    var text = document.createElement('span');
    el.appendChild(input);
    el.appendChild(text);
    var h = KW.addControl(parent, el, input, text);
    input.addEventListener('click', function(e) {
      // The forms layer checks it; the browser's own change is undone.
      e.preventDefault();
      KW.push('click', h);
    });
    input.addEventListener('keydown', function(e) {
      if (KW.ARROWS.indexOf(e.key) >= 0 && !e.shiftKey && !e.ctrlKey && !e.altKey) {
        e.preventDefault();
        KW.push('key', h, {key: e.key});
      }
    });
    return h;
  },

  kw_make_status_bar__deps: ['$KW'],
  kw_make_status_bar: function(parent) {
    var el = KW.element('output', 'kw-status');
    el.setAttribute('role', 'status');
    el.setAttribute('aria-live', 'polite');
    return KW.addControl(parent, el);
  },

  kw_destroy__deps: ['$KW'],
  kw_destroy: function(h) {
    var el = KW.els[h];
    if (!el) return;
    KW.els[h] = null;
    if (el.open && el.close) el.close();
    if (el.parentNode) el.parentNode.removeChild(el);
  },

  kw_set_bounds__deps: ['$KW'],
  kw_set_bounds: function(h, left, top, width, height) {
    var el = KW.els[h];
    var was = el.kwBounds;
    el.kwBounds = [left, top, width, height];
    var dialog = el.parentElement && el.parentElement.closest('dialog');
    if (dialog && (!was || was[0] !== left || was[1] !== top || was[3] !== height)) KW.rowsChanged(dialog);
    var style = el.style;
    style.left = left + 'px';
    style.top = top + 'px';
    style.width = width + 'px';
    style.height = height + 'px';
  },

  kw_set_client_size__deps: ['$KW'],
  kw_set_client_size: function(h, width, height) { KW.setClientSize(KW.els[h], width, height); },

  kw_set_text__deps: ['$KW'],
  kw_set_text: function(h, ptr) { KW.els[h].kwText.textContent = UTF8ToString(ptr); },

  kw_set_value__deps: ['$KW'],
  kw_set_value: function(h, ptr) {
    var el = KW.els[h];
    var text = UTF8ToString(ptr);
    if (el.value !== text) el.value = text;
  },

  // A result shown in a field, read out politely: a field's new value is
  // not, unless the user is typing in it. Each window has one live region,
  // seen by screen readers only, which takes each result as its text.
  kw_announce__deps: ['$KW'],
  kw_announce: function(h, ptr) {
    var text = UTF8ToString(ptr);
    var owner = KW.els[h].closest('dialog') || KW.rootElement();
    if (!text) return;
    if (!owner.kwAnnouncer) {
      owner.kwAnnouncer = KW.element('div', 'kw-announce');
      owner.kwAnnouncer.setAttribute('aria-live', 'polite');
      owner.appendChild(owner.kwAnnouncer);
    }
    owner.kwAnnouncer.textContent = text;
  },

  kw_set_enabled__deps: ['$KW'],
  kw_set_enabled: function(h, enabled) { KW.els[h].kwControl.disabled = !enabled; },

  kw_set_visible__deps: ['$KW'],
  kw_set_visible: function(h, visible) { KW.els[h].hidden = !visible; },

  kw_set_font__deps: ['$KW'],
  kw_set_font: function(h, name, px, bold, italic, underline, strike) {
    var style = KW.els[h].style;
    KW.setFont(style, name, px, bold, italic);
    style.textDecoration = (underline ? 'underline ' : '') + (strike ? 'line-through' : '') || 'none';
  },

  kw_set_accessible_name__deps: ['$KW'],
  kw_set_accessible_name: function(h, ptr) {
    var name = UTF8ToString(ptr);
    var control = KW.els[h].kwControl;
    if (name) control.setAttribute('aria-label', name);
    else control.removeAttribute('aria-label');
  },

  // What a screen reader adds after a control's name (a field's unit).
  kw_set_description__deps: ['$KW'],
  kw_set_description: function(h, ptr) {
    var text = UTF8ToString(ptr);
    var control = KW.els[h].kwControl;
    if (text) control.setAttribute('aria-description', text);
    else control.removeAttribute('aria-description');
  },

  // A radio button's place in its group, and the group's name: one named
  // radiogroup per window and name, owning its buttons in the accessibility
  // tree only (aria-owns), so that neither layout moves a control.
  kw_set_group__deps: ['$KW'],
  kw_set_group: function(h, ptr, index, size) {
    var name = UTF8ToString(ptr);
    var el = KW.els[h];
    el.kwControl.setAttribute('aria-posinset', index + 1);
    el.kwControl.setAttribute('aria-setsize', size);
    if (!name) return;
    var client = el.parentNode;
    var groups = client.kwGroups || (client.kwGroups = {});
    var group = groups[name];
    if (!group) {
      group = groups[name] = document.createElement('div');
      group.setAttribute('role', 'radiogroup');
      group.setAttribute('aria-label', name);
      group.style.position = 'absolute';
      client.insertBefore(group, el);
    }
    el.id = el.id || 'kw-control-' + h;
    var owned = group.getAttribute('aria-owns');
    group.setAttribute('aria-owns', owned ? owned + ' ' + el.id : el.id);
  },

  kw_focus__deps: ['$KW'],
  kw_focus: function(h) { KW.els[h].kwControl.focus(); },

  kw_focused_control__deps: ['$KW'],
  kw_focused_control: function() {
    var h = KW.handleOf(document.activeElement);
    var el = KW.els[h];
    return el && !el.kwTitle ? h : 0;
  },

  kw_hold_clicks__deps: ['$KW'],
  kw_hold_clicks: function(on) {
    KW.holdClicks = on ? true : KW.pressed ? 'press' : false;
  },

  kw_has_focus__deps: ['$KW'],
  kw_has_focus: function(h) { return (document.activeElement === KW.els[h].kwControl) | 0; },

  kw_show__deps: ['$KW'],
  kw_show: function(h, modal) {
    var el = KW.els[h];
    KW.arrange(el);
    if (el.open) el.close();
    if (modal) {
      el.showModal();
      KW.modalStack.push(el);
    } else {
      el.show();
    }
  },

  kw_hide__deps: ['$KW'],
  kw_hide: function(h) {
    var el = KW.els[h];
    if (el.open) el.close();
  },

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

  kw_set_wrap__deps: ['$KW'],
  kw_set_wrap: function(h, wrap) { KW.els[h].style.whiteSpace = wrap ? 'pre-wrap' : 'pre'; },

  kw_set_max_length__deps: ['$KW'],
  kw_set_max_length: function(h, length) {
    var el = KW.els[h];
    if (length > 0) el.maxLength = length; else el.removeAttribute('maxlength');
  },

  // Puts text in place of start..end of the text the field had before the
  // browser's paste, as typing would (the field's length limit holds), and
  // shows it unless the browser's paste already did; returns the field's
  // new text.
  kw_edit_insert__deps: ['$KW'],
  kw_edit_insert: function(h, ptr, start, end) {
    var el = KW.els[h];
    var text = UTF8ToString(ptr);
    var before = el.kwBeforePaste != null ? el.kwBeforePaste : el.value;
    el.kwBeforePaste = null;
    var room = el.maxLength > 0 ? el.maxLength - (before.length - (end - start)) : text.length;
    text = text.slice(0, Math.max(room, 0));
    var after = before.slice(0, start) + text + before.slice(end);
    if (el.value !== after) {
      el.value = after;
      el.setSelectionRange(start + text.length, start + text.length);
    }
    return allocateUTF8(el.value);
  },

  kw_mask_show__deps: ['$KW'],
  kw_mask_show: function(h, ptr, anchor, cursor) {
    var el = KW.els[h];
    var text = UTF8ToString(ptr);
    if (el.value !== text) el.value = text;
    el.kwShownText = text;
    el.kwShownSelection = [anchor, cursor];
    if (document.activeElement === el) {
      el.setSelectionRange(Math.min(anchor, cursor), Math.max(anchor, cursor),
                           cursor < anchor ? 'backward' : 'forward');
    }
  },

  kw_set_private__deps: ['$KW'],
  kw_set_private: function(h, on) {
    var el = KW.els[h];
    if (on) el.setAttribute('data-private', '');
    else el.removeAttribute('data-private');
  },

  // The user's copy or cut of a selection: to the clipboard only.
  kw_clipboard_write__deps: ['$KW'],
  kw_clipboard_write: function(ptr) {
    var text = UTF8ToString(ptr);
    if (navigator.clipboard && navigator.clipboard.writeText) {
      navigator.clipboard.writeText(text).catch(function() {});
    }
  },

  kw_set_checked__deps: ['$KW'],
  kw_set_checked: function(h, checked) { KW.els[h].kwControl.checked = !!checked; },

  // texts: count pointers to the panels' texts; widths: count numbers.
  kw_set_panels__deps: ['$KW'],
  kw_set_panels: function(h, texts, widths, count) {
    var el = KW.els[h];
    while (el.firstChild) el.removeChild(el.firstChild);
    for (var i = 0; i < count; i++) {
      var panel = KW.element('span', 'kw-panel');
      panel.textContent = UTF8ToString(HEAPU32[(texts >> 2) + i]);
      if (i + 1 < count) panel.style.width = HEAP32[(widths >> 2) + i] + 'px';
      el.appendChild(panel);
    }
  },

  // The size plain text takes in a font.
  kw_measure__deps: ['$KW'],
  kw_measure: function(ptr, name, px, bold, italic, wrap, width, widthOut, heightOut) {
    var probe = KW.probe;
    KW.setFont(probe.style, name, px, bold, italic);
    probe.style.whiteSpace = wrap ? 'pre-wrap' : 'pre';
    probe.style.width = wrap ? Math.max(width, 1) + 'px' : 'auto';
    probe.textContent = UTF8ToString(ptr);
    var box = probe.getBoundingClientRect();
    var textWidth = box.width;
    if (wrap) {
      var range = document.createRange();
      range.selectNodeContents(probe);
      textWidth = range.getBoundingClientRect().width;
    }
    HEAP32[widthOut >> 2] = Math.ceil(textWidth);
    HEAP32[heightOut >> 2] = Math.ceil(box.height);
  },

  // A message box over the active window: the text and "OK". Its closing
  // is queued as "boxDone" with the returned handle.
  kw_message_box__deps: ['$KW'],
  kw_message_box: function(caption, text, error) {
    var dialog = KW.makeDialog(UTF8ToString(caption));
    dialog.classList.add('kw-box');
    if (error) dialog.classList.add('kw-error');
    dialog.setAttribute('role', 'alertdialog');
    var h = KW.add(dialog);
    if (KW.touchPage || document.querySelector('.kw-window.kw-touch[open]')) dialog.classList.add('kw-touch');
    var body = KW.element('p', 'kw-box-text');
    body.id = 'kw-box-text-' + h;
    body.textContent = UTF8ToString(text);
    dialog.setAttribute('aria-describedby', body.id);
    var ok = KW.element('button', 'kw-button kw-box-ok');
    ok.type = 'button';
    ok.textContent = 'OK';
    var message = body;
    if (error) {
      message = KW.element('div', 'kw-box-message');
      message.appendChild(KW.errorIcon());
      message.appendChild(body);
    }
    dialog.kwClient.appendChild(message);
    dialog.kwClient.appendChild(ok);
    var done = false;
    // As on the desktop, the focus goes back where it was when the box
    // closes (browsers differ on whether a closed dialog gives it back).
    var before = document.activeElement;
    var finish = function() {
      if (done) return;
      done = true;
      dialog.close();
      if (before && before.isConnected && before !== document.body && before.focus) {
        before.focus();
      }
      KW.push('boxDone', h);
    };
    ok.addEventListener('click', finish);
    dialog.kwFinish = finish;
    dialog.addEventListener('cancel', function(e) { e.preventDefault(); finish(); });
    dialog.addEventListener('keydown', function(e) {
      if (e.key === 'Escape' || e.key === 'Enter') { e.preventDefault(); finish(); }
      if (e.key === 'Tab') e.preventDefault();
    });
    KW.rootElement().appendChild(dialog);
    dialog.showModal();
    KW.modalStack.push(dialog);
    ok.focus();
    return h;
  },

  // The program has ended: its windows are gone. An installed app's window
  // closes where the browser lets the page close it; otherwise (and in a
  // tab) the page says so and offers to start again, with the focus there.
  kw_ended__deps: ['$KW'],
  kw_ended: function() {
    if (KW.shownAsApp()) window.close();
    var note = KW.element('div', 'kw-ended');
    note.id = 'kw-ended';
    var text = KW.element('p', 'kw-ended-text');
    text.textContent = 'Kelvo Utilities has ended.';
    var again = KW.element('button', 'kw-button kw-start-again');
    again.type = 'button';
    again.textContent = 'Start again';
    again.addEventListener('click', function() { location.reload(); });
    note.appendChild(text);
    note.appendChild(again);
    KW.rootElement().appendChild(note);
    again.focus();
  },
});
