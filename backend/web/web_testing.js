// The test side of the page: user input as the browser delivers it (the
// events, and the browser's own default action where no handler
// prevented it), and reading back what the page shows. Linked into tests
// only.
mergeInto(LibraryManager.library, {
  $KWT__deps: ['$KW', '$ENV'],
  // main returns after it has been suspended (Asyncify) into nothing: the
  // resumed call's result goes to whenDone's promise, not to exit. Passed
  // on, so that the runner gets the status and the page ends; a main that
  // never suspends exits the usual way and this never runs.
  // The runner hands over the test's environment (run_in_chromium.mjs).
  $KWT__postset: 'Object.assign(ENV, Module.kelvoEnvironment || {});' +
                 'addOnInit(function() {' +
                 '  Asyncify.whenDone().then(function(status) {' +
                 '    try { exit(status); } catch (e) { if (!(e instanceof ExitStatus)) throw e; }' +
                 '  });' +
                 '});',
  $KWT: {
    clipboard: '',
    target: function() {
      var el = document.activeElement;
      if (el && el !== document.body) return el;
      var top = KWT.topModal();
      return top || document.body;
    },
    // The newest dialog the page shows modally now: the stack gives the
    // order, the page whether each is still modal (a closed box's close
    // event, which takes it off the stack, comes later).
    topModal: function() {
      for (var i = KW.modalStack.length - 1; i >= 0; --i) {
        var el = KW.modalStack[i];
        if (el.isConnected && el.matches(':modal')) return el;
      }
      return null;
    },
    key: function(type, key, opts) {
      var e = new KeyboardEvent(type, {key: key, code: key.length === 1 ? 'Key' + key.toUpperCase() : key,
                                       shiftKey: !!opts.shift, ctrlKey: !!opts.ctrl, bubbles: true,
                                       cancelable: true, composed: true});
      return opts.target.dispatchEvent(e);
    },
    // What a one-line field does with a key no handler took.
    editDefault: function(el, key) {
      var s = el.selectionStart, e = el.selectionEnd, v = el.value;
      if (key === 'Backspace' || key === 'Delete') {
        if (s === e) {
          if (key === 'Backspace' && s > 0) s--;
          else if (key === 'Delete' && e < v.length) e++;
        }
        if (s === e) return;
        el.setRangeText('', s, e, 'end');
        el.dispatchEvent(new InputEvent('input', {bubbles: true, inputType: 'deleteContent'}));
      } else if (key === 'Home') {
        el.setSelectionRange(0, 0);
      } else if (key === 'End') {
        el.setSelectionRange(v.length, v.length);
      } else if (key === 'ArrowLeft') {
        var l = s === e ? Math.max(s - 1, 0) : s;
        el.setSelectionRange(l, l);
      } else if (key === 'ArrowRight') {
        var r = s === e ? Math.min(e + 1, v.length) : e;
        el.setSelectionRange(r, r);
      }
    },
    // inputType: insertText, or insertFromPaste (whose data browsers leave
    // out of the input event of an <input>).
    insert: function(el, text, inputType) {
      inputType = inputType || 'insertText';
      var room = el.maxLength > 0 ? el.maxLength - (el.value.length - (el.selectionEnd - el.selectionStart))
                                  : text.length;
      text = text.slice(0, Math.max(room, 0));
      if (!text) return;
      el.setRangeText(text, el.selectionStart, el.selectionEnd, 'end');
      el.dispatchEvent(new InputEvent('input', {bubbles: true, inputType: inputType,
                                                data: inputType === 'insertText' ? text : null}));
    },
    press: function(key, shift, ctrl) {
      var target = KWT.target();
      var opts = {shift: shift, ctrl: ctrl, target: target};
      if (KWT.key('keydown', key, opts)) {
        var tag = target.tagName;
        if (tag === 'INPUT' && target.type === 'text') {
          if (ctrl && key === 'a') target.select();
          else KWT.editDefault(target, key);
        } else if ((tag === 'BUTTON' || (tag === 'INPUT' && target.type === 'radio')) &&
                   (key === 'Enter' || key === ' ') && !ctrl) {
          if (!(tag === 'INPUT' && key === 'Enter')) target.click();
        }
        if (key === 'Escape') {
          var dialog = target.closest && target.closest('dialog');
          if (dialog && dialog.matches(':modal')) {
            var cancel = new Event('cancel', {cancelable: true});
            if (dialog.dispatchEvent(cancel)) dialog.close();
          }
        }
      }
      KWT.key('keyup', key, opts);
    },
    clipboardEvent: function(type, target, data) {
      var transfer = new DataTransfer();
      if (data !== undefined) transfer.setData('text/plain', data);
      var e = new ClipboardEvent(type, {clipboardData: transfer, bubbles: true, cancelable: true});
      return {done: target.dispatchEvent(e), transfer: transfer};
    },
  },

  // The page's clipboard is the test's own: a page may not read the
  // system's back. A copy is private when the field it comes from (the
  // focused one) is marked so.
  kwt_init__deps: ['$KWT'],
  kwt_init: function() {
    var clipboard = {
      writeText: function(text) {
        var from = document.activeElement;
        KWT.clipboard = text;
        KWT.clipboardPrivate = !!from && from.hasAttribute('data-private');
        return Promise.resolve();
      },
    };
    Object.defineProperty(navigator, 'clipboard', {value: clipboard, configurable: true});
  },

  kwt_type__deps: ['$KWT'],
  kwt_type: function(ptr) {
    var chars = Array.from(UTF8ToString(ptr));
    for (var i = 0; i < chars.length; i++) {
      var target = KWT.target();
      var opts = {target: target};
      if (KWT.key('keydown', chars[i], opts)) {
        var before = new InputEvent('beforeinput', {inputType: 'insertText', data: chars[i], bubbles: true,
                                                    cancelable: true});
        if (target.dispatchEvent(before) && target.tagName === 'INPUT' && target.type === 'text') {
          KWT.insert(target, chars[i]);
        }
      }
      KWT.key('keyup', chars[i], opts);
    }
  },

  kwt_press__deps: ['$KWT'],
  kwt_press: function(key, shift) { KWT.press(UTF8ToString(key), !!shift, false); },

  // Control with a ("select all"), c (copy) or x (cut).
  kwt_shortcut__deps: ['$KWT'],
  kwt_shortcut: function(ptr) {
    var letter = UTF8ToString(ptr);
    var target = KWT.target();
    if (!KWT.key('keydown', letter, {ctrl: true, target: target})) return;
    if (letter === 'a') {
      if (target.select) target.select();
      return;
    }
    var cut = letter === 'x';
    var result = KWT.clipboardEvent(cut ? 'cut' : 'copy', target);
    if (result.done && target.tagName === 'INPUT') {
      var s = target.selectionStart, e = target.selectionEnd;
      if (s === e) return;
      KWT.clipboard = target.value.slice(s, e);
      KWT.clipboardPrivate = false;
      if (cut) {
        target.setRangeText('', s, e, 'end');
        target.dispatchEvent(new InputEvent('input', {bubbles: true, inputType: 'deleteByCut'}));
      }
    } else if (!result.done && result.transfer.getData('text/plain')) {
      KWT.clipboard = result.transfer.getData('text/plain');
    }
  },

  kwt_paste__deps: ['$KWT'],
  kwt_paste: function(ptr) {
    KWT.clipboard = UTF8ToString(ptr);
    KWT.clipboardPrivate = false;
    var target = KWT.target();
    if (!KWT.key('keydown', 'v', {ctrl: true, target: target})) return;
    var result = KWT.clipboardEvent('paste', target, KWT.clipboard);
    if (!result.done || target.tagName !== 'INPUT') return;
    // A browser's own paste into a one-line field: line breaks become spaces.
    var pasted = KWT.clipboard.replace(/\r?\n|\r/g, ' ');
    var before = new InputEvent('beforeinput', {inputType: 'insertFromPaste', data: pasted, bubbles: true,
                                                cancelable: true});
    if (target.dispatchEvent(before)) KWT.insert(target, pasted, 'insertFromPaste');
  },

  kwt_clipboard_private__deps: ['$KWT'],
  kwt_clipboard_private: function() { return KWT.clipboardPrivate ? 1 : 0; },

  kwt_title: function() { return allocateUTF8(document.title); },

  kwt_clipboard__deps: ['$KWT'],
  kwt_clipboard: function() { return allocateUTF8(KWT.clipboard); },

  // A click at the element's centre on whatever is there: a window behind
  // a modal one gets nothing, since the page's hit testing skips it.
  kwt_click__deps: ['$KWT'],
  kwt_click: function(h) {
    var el = KW.els[h];
    if (!el) return 0;
    var box = el.getBoundingClientRect();
    if (box.width === 0 && box.height === 0) return 0;
    var x = box.left + box.width / 2, y = box.top + box.height / 2;
    // The page's own hit testing decides what is there: a modal dialog
    // makes the rest of the page inert, which no hit reaches.
    var hit = document.elementFromPoint(x, y);
    if (!hit) return 1;
    var init = {bubbles: true, cancelable: true, clientX: x, clientY: y, button: 0};
    hit.dispatchEvent(new MouseEvent('mousedown', init));
    var focusable = hit.closest('button, input, label');
    if (focusable && focusable.tagName === 'LABEL') focusable = focusable.querySelector('input');
    if (focusable && !focusable.disabled) focusable.focus();
    hit.dispatchEvent(new MouseEvent('mouseup', init));
    if (focusable && !focusable.disabled) focusable.click();
    return 1;
  },

  kwt_request_close__deps: ['$KWT'],
  kwt_request_close: function(h) {
    var el = KW.els[h];
    if (el && el.kwClose) el.kwClose.click();
  },

  kwt_focused__deps: ['$KWT'],
  kwt_focused: function() { return KW.handleOf(document.activeElement); },

  kwt_close_shown__deps: ['$KWT'],
  kwt_close_shown: function(h) { return KW.els[h] && KW.els[h].kwClose && !KW.els[h].kwClose.hidden ? 1 : 0; },

  kwt_top_modal__deps: ['$KWT'],
  kwt_top_modal: function() {
    var top = KWT.topModal();
    return top ? top.kwHandle : 0;
  },

  kwt_visible_text__deps: ['$KWT'],
  kwt_visible_text: function(h) {
    var el = KW.els[h];
    var text = '';
    if (!el) text = '';
    else if (el.kwText) text = el.kwText.textContent;
    else if (el.tagName === 'INPUT') text = el.value;
    else if (el.tagName === 'OUTPUT') text = Array.from(el.children).map(function(p) { return p.textContent; }).join('|');
    else text = el.textContent;
    return allocateUTF8(text);
  },

  kwt_checked__deps: ['$KWT'],
  kwt_checked: function(h) {
    var el = KW.els[h];
    return el && el.kwControl.checked ? 1 : 0;
  },

  // The name as accessibility computes it for these elements: aria-label,
  // else the labelling element, else the content.
  kwt_accessible_name__deps: ['$KWT'],
  kwt_accessible_name: function(h) {
    var el = KW.els[h];
    if (!el) return allocateUTF8('');
    var target = el.kwControl;
    var name = target.getAttribute('aria-label');
    if (name === null && target.getAttribute('aria-labelledby')) {
      var by = document.getElementById(target.getAttribute('aria-labelledby'));
      name = by ? by.textContent : '';
    }
    if (name === null && el.kwText && el.kwText !== el) name = el.kwText.textContent;
    if (name === null && target.labels && target.labels.length) name = target.labels[0].textContent;
    if (name === null) name = target.tagName === 'INPUT' ? '' : target.textContent;
    return allocateUTF8(name.replace(/\s+/g, ' ').trim());
  },

  kwt_accepts_input__deps: ['$KWT'],
  kwt_accepts_input: function(h) {
    var el = KW.els[h];
    if (!el) return 0;
    if (el.kwControl.disabled || !el.isConnected) return 0;
    var dialog = el.closest('dialog');
    if (!dialog || !dialog.open) return 0;
    var top = KWT.topModal();
    if (top && top !== dialog) return 0;
    return el.getClientRects().length > 0 ? 1 : 0;
  },

  // out: left, top, width, height. client: a window's client area.
  kwt_bounds__deps: ['$KWT'],
  kwt_bounds: function(h, frame, out) {
    var el = KW.els[h];
    if (!el) return 0;
    var box;
    if (el.kwClient) {
      box = (frame ? el : el.kwClient).getBoundingClientRect();
    } else {
      var own = el.getBoundingClientRect();
      // Relative to the window's client area (a row of the touch layout
      // in between makes no box in the designed one).
      var parent = (el.parentElement.closest('.kw-client') || el.parentElement).getBoundingClientRect();
      box = {left: own.left - parent.left, top: own.top - parent.top, width: own.width, height: own.height};
    }
    HEAP32[out >> 2] = Math.round(box.left);
    HEAP32[(out >> 2) + 1] = Math.round(box.top);
    HEAP32[(out >> 2) + 2] = Math.round(box.width);
    HEAP32[(out >> 2) + 3] = Math.round(box.height);
    return 1;
  },

  // The frame a window shows, out: sizeable (a resize grip), close,
  // minimize and maximize buttons.
  kwt_frame__deps: ['$KWT'],
  kwt_frame: function(h, out) {
    var el = KW.els[h];
    var parts = el && el.kwTitle
        ? [el.kwGrip, el.kwClose, el.kwMinimize, el.kwMaximize] : [];
    for (var i = 0; i < 4; i++) HEAP32[(out >> 2) + i] = parts[i] && !parts[i].hidden ? 1 : 0;
  },

  // A drag of a window's resize grip by dx, dy pixels; 0 when it has none.
  kwt_drag_grip__deps: ['$KWT'],
  kwt_drag_grip: function(h, dx, dy) {
    var el = KW.els[h];
    var grip = el && el.kwGrip;
    if (!grip || grip.hidden) return 0;
    var box = grip.getBoundingClientRect();
    var x = box.left + box.width / 2, y = box.top + box.height / 2;
    var send = function(type, px, py) {
      grip.dispatchEvent(new PointerEvent(type, {bubbles: true, cancelable: true, pointerId: 1,
                                                 isPrimary: true, clientX: px, clientY: py}));
    };
    send('pointerdown', x, y);
    send('pointermove', x + dx, y + dy);
    send('pointerup', x + dx, y + dy);
    return 1;
  },

  // An attribute of the element (of a radio button's input), "" when
  // absent; the name "tagName" gives the element's tag, lower case.
  kwt_attribute__deps: ['$KWT'],
  kwt_attribute: function(h, ptr) {
    var el = KW.els[h];
    var name = UTF8ToString(ptr);
    if (!el) return allocateUTF8('');
    var target = el.kwControl;
    var value = name === 'tagName' ? target.tagName.toLowerCase() : target.getAttribute(name);
    return allocateUTF8(value === null ? '' : value);
  },

  kwt_work_area: function(out) {
    HEAP32[out >> 2] = 0;
    HEAP32[(out >> 2) + 1] = 0;
    HEAP32[(out >> 2) + 2] = document.documentElement.clientWidth;
    HEAP32[(out >> 2) + 3] = document.documentElement.clientHeight;
  },

  // Watches the page for the next message box; once it is shown (the
  // program's loop is then waiting in it), the task's turn is queued.
  kwt_post_when_box_shown__deps: ['$KWT'],
  kwt_post_when_box_shown: function(task) {
    var watch = new MutationObserver(function(changes) {
      for (var i = 0; i < changes.length; i++) {
        var added = changes[i].addedNodes;
        for (var j = 0; j < added.length; j++) {
          if (!added[j].classList || !added[j].classList.contains('kw-box')) continue;
          watch.disconnect();
          KW.push('posted', 0, {task: task});
          return;
        }
      }
    });
    watch.observe(KW.rootElement(), {childList: true});
  },

  // The message box on top: 0 when there is none, else 1 with its
  // caption, text (malloc'd) and whether it shows the error icon.
  kwt_read_box__deps: ['$KWT'],
  kwt_read_box: function(caption, text, error) {
    var top = KWT.topModal();
    if (!top || !top.classList.contains('kw-box')) return 0;
    HEAPU32[caption >> 2] = allocateUTF8(top.kwCaption.textContent);
    HEAPU32[text >> 2] = allocateUTF8(top.querySelector('.kw-box-text').textContent);
    HEAP32[error >> 2] = top.classList.contains('kw-error') ? 1 : 0;
    return 1;
  },
});
