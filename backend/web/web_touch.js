// The touch layout of the web backend: the rows a window's controls are
// shown in on a touch screen or a small page (kelvo.css draws them), derived
// from the designed positions and the kinds the program made the controls
// as (KWTouch.rowsOf, a function of those alone); the focused field and the
// answer to a press kept in sight.
mergeInto(LibraryManager.library, {
  $KWTouch: {
    // What the program shows in answer to a press (a result in a field, a
    // verdict in the status bar) is brought into sight in the touch
    // layout, where it may be rows away from the button. Only answers to
    // a press: a value set while the user types stays where it is.
    answerShown: function(el) {
      if (KW.answering && el.closest('dialog[open].kw-touch')) el.scrollIntoView({block: 'nearest'});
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
      if (dialog.open) Promise.resolve().then(function() { KWTouch.arrange(dialog); });
    },
    // items: each control's kind as the program made it ('label',
    // 'button', 'edit', 'radio', 'status') and its designed bounds [left,
    // top, width, height]. Gives the rows in reading order, each its kind
    // ('field', 'choices' or 'text'), its columns and its members (indices
    // into items) in reading order. Reads nothing but items.
    rowsOf: function(items) {
      var box = function(i) { return items[i].bounds; };
      var order = items.map(function(item, i) { return i; });
      order.sort(function(p, q) { return box(p)[1] - box(q)[1] || box(p)[0] - box(q)[0]; });
      var bands = [];
      order.forEach(function(i) {
        var b = box(i), middle = b[1] + b[3] / 2, band = bands[bands.length - 1];
        if (band && middle <= band.bottom) {
          band.members.push(i);
          band.bottom = Math.max(band.bottom, b[1] + b[3]);
        } else {
          bands.push({members: [i], bottom: b[1] + b[3]});
        }
      });
      var rows = [];
      bands.forEach(function(band) {
        var members = band.members.sort(function(p, q) { return box(p)[0] - box(q)[0]; });
        var kind = KWTouch.rowKind(members.map(function(i) { return items[i].kind; }));
        var last = rows[rows.length - 1];
        if (last && kind === 'choices' && last.kind === 'choices' && last.columns === members.length) {
          last.members = last.members.concat(members);
        } else {
          rows.push({kind: kind, columns: members.length, members: members});
        }
      });
      return rows;
    },
    rowKind: function(kinds) {
      if (kinds.indexOf('edit') >= 0) return 'field';
      if (kinds.every(function(kind) { return kind === 'button' || kind === 'radio'; })) return 'choices';
      return 'text';
    },
    arrange: function(dialog) {
      if (!dialog.kwRowsDue) return;
      dialog.kwRowsDue = false;
      var client = dialog.kwClient;
      var controls = Array.prototype.filter.call(client.querySelectorAll('*'), function(el) {
        return el.kwBounds && el.kwHandle;
      });
      var items = controls.map(function(el) { return {kind: el.kwKind, bounds: el.kwBounds}; });
      var focused = document.activeElement;
      var old = Array.prototype.slice.call(client.querySelectorAll(':scope > .kw-row'));
      KWTouch.rowsOf(items).forEach(function(row) {
        var grid = row.kind === 'choices' && row.columns > 1;
        var div = KW.element('div', 'kw-row kw-row-' + row.kind + (grid ? ' kw-row-grid' : ''));
        div.style.setProperty('--kw-columns', row.columns);
        row.members.forEach(function(i) { div.appendChild(controls[i]); });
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
  },
});
