// The browser's Back and Forward as an app's: every open tool has an entry
// in the session history, so Back closes the tool on top (as its close
// button does; a message box over it is dismissed first) and leaves the
// page on the launcher. An entry holds only how many tools were open: the
// address never changes and nothing typed goes into the history. Forward
// brings no old window back: every opening is a fresh one, so an entry
// with more tools than are open is left at once.
mergeInto(LibraryManager.library, {
  $KWHistory: {
    // Moves the page made itself (history.go) whose popstate is still due.
    due: 0,
    install: function() { window.addEventListener('popstate', KWHistory.popped); },
    entryTools: function() {
      var state = history.state;
      return state && typeof state.kwTools === 'number' ? state.kwTools : 0;
    },
    openTools: function() {
      // A closed dialog leaves the stack a task later (its close event).
      return KW.modalStack.filter(function(d) { return d.open && !d.classList.contains('kw-box'); }).length;
    },
    // The program waits with nothing queued: the history is made to match
    // the windows it left open.
    idle: function() {
      if (KWHistory.due > 0) return;
      var open = KWHistory.openTools(), at = KWHistory.entryTools();
      for (; at < open; at++) history.pushState({kwTools: at + 1}, '');
      if (at > open) {
        KWHistory.due++;
        history.go(open - at);
      }
    },
    popped: function() {
      if (KWHistory.due > 0) {
        KWHistory.due--;
      } else if (KWHistory.entryTools() < KWHistory.openTools()) {
        var top = KW.modalStack[KW.modalStack.length - 1];
        if (top.kwFinish) top.kwFinish();
        else KW.push('close', top.kwHandle);
        return;
      }
      // Nothing was queued: the program is not going to wait again soon.
      if (KW.waiting()) KWHistory.idle();
    },
  },
});
