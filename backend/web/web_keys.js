// Type-ahead, as a desktop's message queue gives it: a key the user types
// while the program has not yet handled an event that may move the focus
// (a Tab, a click that opens a window, a box closing) goes where the focus
// is once it has. The browser would give it to wherever the focus is at
// that moment: the field being left, or the launcher's button while a tool
// is being made. Such keys are held, and replayed in order once the
// program waits with nothing queued.
mergeInto(LibraryManager.library, {
  $KWKeys: {
    held: [],
    // An event that may move the focus is queued and not yet handled.
    holding: false,
    // A replay is due (KWKeys.replay).
    due: false,
    MOVES_FOCUS: ['key', 'click', 'close', 'boxDone'],
    // The keys held besides those that type a character. Keys with Control,
    // Alt or Command (shortcuts, the browser's own), and those an input
    // method is composing, are the browser's and pass.
    NAMED: ['Tab', 'Enter', 'Backspace', 'Delete', 'Escape', 'Home', 'End',
            'ArrowLeft', 'ArrowRight', 'ArrowUp', 'ArrowDown'],
    install: function() { document.addEventListener('keydown', KWKeys.keydown, true); },
    queued: function(event) {
      if (KWKeys.MOVES_FOCUS.indexOf(event.kind) >= 0) KWKeys.holding = true;
    },
    typesCharacter: function(key) { return Array.from(key).length === 1; },
    holds: function(e) {
      // Only the user's own keys: a replayed one (or any the page makes)
      // is handled as it comes.
      if (!e.isTrusted || (!KWKeys.holding && KWKeys.held.length === 0)) return false;
      if (e.isComposing || e.keyCode === 229 || e.ctrlKey || e.altKey || e.metaKey) return false;
      return KWKeys.typesCharacter(e.key) || KWKeys.NAMED.indexOf(e.key) >= 0;
    },
    keydown: function(e) {
      if (!KWKeys.holds(e)) return;
      e.preventDefault();
      e.stopImmediatePropagation();
      KWKeys.held.push({key: e.key, code: e.code, shift: e.shiftKey});
    },
    // The program waits with nothing queued: the focus is where it put it.
    idle: function() {
      KWKeys.holding = false;
      if (KWKeys.held.length > 0 && !KWKeys.due) {
        KWKeys.due = true;
        setTimeout(KWKeys.replay, 0);
      }
    },
    // Until a replayed key queues an event that may move the focus again.
    replay: function() {
      KWKeys.due = false;
      while (KWKeys.held.length > 0 && !KWKeys.holding) KWKeys.deliver(KWKeys.held.shift());
    },
    // The page's own handlers see the key as typed; what the browser would
    // have done with it, had none of them taken it, is done here.
    deliver: function(key) {
      var target = document.activeElement || document.body;
      var e = new KeyboardEvent('keydown', {key: key.key, code: key.code, shiftKey: key.shift,
                                            bubbles: true, cancelable: true});
      target.dispatchEvent(e);
      if (!e.defaultPrevented && target.isConnected) KWKeys.act(target, key);
    },
    act: function(target, key) {
      if (target.tagName === 'BUTTON' && (key.key === 'Enter' || key.key === ' ')) {
        target.click();
      } else if (target.type === 'radio' && key.key === ' ') {
        target.click();
      } else if (target.tagName === 'INPUT' && target.type === 'text' && !target.readOnly && !target.disabled) {
        if (target.classList.contains('kw-mask')) {
          if (KWKeys.typesCharacter(key.key)) KW.push('typed', KW.handleOf(target), {text: key.key});
        } else {
          KWKeys.edit(target, key.key);
        }
      }
    },
    // A plain field's editing of one key, told to the field as the
    // browser's own input would be.
    edit: function(el, key) {
      var start = el.selectionStart, end = el.selectionEnd, length = el.value.length;
      var inputType = null, text = '';
      if (KWKeys.typesCharacter(key)) {
        if (el.maxLength >= 0 && length - (end - start) + 1 > el.maxLength) return;
        inputType = 'insertText';
        text = key;
      } else if (key === 'Backspace' || key === 'Delete') {
        if (start === end && key === 'Backspace') start = Math.max(start - 1, 0);
        if (start === end && key === 'Delete') end = Math.min(end + 1, length);
        if (start === end) return;
        inputType = key === 'Backspace' ? 'deleteContentBackward' : 'deleteContentForward';
      } else {
        var to = {Home: 0, End: length,
                  ArrowLeft: start === end ? Math.max(start - 1, 0) : start,
                  ArrowRight: start === end ? Math.min(end + 1, length) : end}[key];
        if (to !== undefined) el.setSelectionRange(to, to);
        return;
      }
      el.setRangeText(text, start, end, 'end');
      el.dispatchEvent(new InputEvent('input', {bubbles: true, inputType: inputType, data: text || null}));
    },
  },
});
