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
// The window chrome is in web_window.js, the touch layout in web_touch.js.
mergeInto(LibraryManager.library, {
  // Type-ahead (web_keys.js), the session history (web_history.js), the
  // window chrome (web_window.js) and the touch layout (web_touch.js).
  $KW__deps: ['$KWKeys', '$KWHistory', '$KWWindow', '$KWTouch'],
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
      if (KW.TYPING.indexOf(kind) >= 0) KW.answering = false;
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
    // touch layout when the window is next shown, KWTouch.arrange). kind:
    // what the program made it as, which the touch layout goes by.
    addControl: function(parent, kind, el, control, text) {
      var h = KW.add(el, control, text);
      el.kwKind = kind;
      KW.els[parent].kwClient.appendChild(el);
      KWTouch.rowsChanged(KW.els[parent]);
      return h;
    },
    prevent: function(e) { e.preventDefault(); },
    // A key's name; WebKitGTK names Shift+Tab (GTK's ISO_Left_Tab)
    // "Unidentified", with the Tab key's code.
    keyOf: function(e) { return e.key === 'Unidentified' && e.code === 'Tab' ? 'Tab' : e.key; },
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
      var h = KW.addControl(parent, 'edit', el);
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
    // The events after which what the program shows no longer answers a
    // press (KW.answering, set by a button's click; KWTouch.answerShown).
    TYPING: ['input', 'typed', 'paste', 'key'],
  },
  kw_init__deps: ['$KW', '$KWWindow', '$KWTouch'],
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
      window.addEventListener('resize', KWWindow.refit);
      if (window.matchMedia) {
        var touch = window.matchMedia(KWWindow.TOUCH_PAGE);
        if (touch.addEventListener) touch.addEventListener('change', KWWindow.refit);
      }
      if (window.visualViewport) window.visualViewport.addEventListener('resize', KWTouch.keepFocusInView);
      KWKeys.install();
      KWHistory.install();
    }
    ['kw-ended', 'kw-starting'].forEach(function(id) {
      var old = document.getElementById(id);
      if (old) old.parentNode.removeChild(old);
    });
    if (KW.probe) return;
    // Read while the page is still empty, and so cheap to lay out.
    KWWindow.readPage();
    var probe = KW.element('div', 'kw-probe');
    KW.rootElement().appendChild(probe);
    KW.probe = probe;
    KWWindow.readFonts(probe);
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

  kw_make_window__deps: ['$KW', '$KWWindow'],
  kw_make_window: function() {
    var el = KWWindow.makeDialog('');
    KW.rootElement().appendChild(el);
    var h = KW.add(el, el, el.kwCaption);
    el.addEventListener('cancel', KW.prevent);
    el.addEventListener('keydown', function(e) {
      if (e.key === 'Escape') e.preventDefault();  // desktop windows stay open
      if (KW.keyOf(e) === 'Tab' && !e.altKey && !e.ctrlKey && !e.metaKey) {
        e.preventDefault();
        KW.push('key', h, {key: 'Tab', shift: e.shiftKey});
      }
    });
    // The program asks where the focus is when it takes the event
    // (kw_focused_control): however the browser orders focusout and
    // focusin, and whatever moved the focus, it hears of each move once.
    var moved = function() { KW.push('focus', h); };
    el.addEventListener('focusin', moved);
    el.addEventListener('focusout', moved);
    KWWindow.makeFrame(el, h);
    return h;
  },

  kw_make_label__deps: ['$KW'],
  kw_make_label: function(parent) {
    var el = KW.element('span', 'kw-label');
    return KW.addControl(parent, 'label', el, el, el);
  },

  kw_make_button__deps: ['$KW'],
  kw_make_button: function(parent) {
    var el = KW.element('button', 'kw-button');
    el.type = 'button';
    var h = KW.addControl(parent, 'button', el, el, el);
    el.addEventListener('click', function() {
      KW.answering = true;
      KW.push('click', h);
    });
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
    var h = KW.addControl(parent, 'radio', el, input, text);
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
    return KW.addControl(parent, 'status', el);
  },

  kw_destroy__deps: ['$KW'],
  kw_destroy: function(h) {
    var el = KW.els[h];
    if (!el) return;
    KW.els[h] = null;
    if (el.open && el.close) el.close();
    if (el.parentNode) el.parentNode.removeChild(el);
  },

  kw_set_bounds__deps: ['$KW', '$KWTouch'],
  kw_set_bounds: function(h, left, top, width, height) {
    var el = KW.els[h];
    var was = el.kwBounds;
    el.kwBounds = [left, top, width, height];
    var dialog = el.parentElement && el.parentElement.closest('dialog');
    if (dialog && (!was || was[0] !== left || was[1] !== top || was[3] !== height)) KWTouch.rowsChanged(dialog);
    var style = el.style;
    style.left = left + 'px';
    style.top = top + 'px';
    style.width = width + 'px';
    style.height = height + 'px';
  },

  kw_set_text__deps: ['$KW'],
  kw_set_text: function(h, ptr) { KW.els[h].kwText.textContent = UTF8ToString(ptr); },

  kw_set_value__deps: ['$KW', '$KWTouch'],
  kw_set_value: function(h, ptr) {
    var el = KW.els[h];
    var text = UTF8ToString(ptr);
    if (el.value !== text) el.value = text;
    KWTouch.answerShown(el);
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

  kw_show__deps: ['$KW', '$KWTouch'],
  kw_show: function(h, modal) {
    var el = KW.els[h];
    KWTouch.arrange(el);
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
  kw_set_panels__deps: ['$KW', '$KWTouch'],
  kw_set_panels: function(h, texts, widths, count) {
    var el = KW.els[h];
    while (el.firstChild) el.removeChild(el.firstChild);
    for (var i = 0; i < count; i++) {
      var panel = KW.element('span', 'kw-panel');
      panel.textContent = UTF8ToString(HEAPU32[(texts >> 2) + i]);
      if (i + 1 < count) panel.style.width = HEAP32[(widths >> 2) + i] + 'px';
      el.appendChild(panel);
    }
    KWTouch.answerShown(el);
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
  kw_message_box__deps: ['$KW', '$KWWindow'],
  kw_message_box: function(caption, text, error) {
    var dialog = KWWindow.makeDialog(UTF8ToString(caption));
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
      message.appendChild(KWWindow.errorIcon());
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
      if (KW.keyOf(e) === 'Tab') e.preventDefault();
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
