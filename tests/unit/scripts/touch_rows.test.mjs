// The touch layout's rows (backend/web/web_touch.js, KWTouch.rowsOf): which
// controls of a designed layout share a row, in what order, of what kind,
// and which rows of choices make one grid. The library file is read as
// emscripten reads it, through a stand-in mergeInto.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { runInNewContext } from 'node:vm';

const source = readFileSync(new URL('../../../backend/web/web_touch.js', import.meta.url), 'utf8');
const library = {};
const page = { LibraryManager: { library }, mergeInto: (into, items) => Object.assign(into, items) };
runInNewContext(source, page);
const KWTouch = library.$KWTouch;
// Its own functions call one another through the name the program gives it.
page.KWTouch = KWTouch;

// Controls as [name, kind, left, top, width, height]; the rows as
// "kind/columns: names" lines.
function rows(controls) {
  const items = controls.map(([, kind, ...bounds]) => ({ kind, bounds }));
  // Array.from: the rows are arrays of the library's own realm.
  return Array.from(KWTouch.rowsOf(items), (row) =>
    `${row.kind}/${row.columns}: ${row.members.map((i) => controls[i][0]).join(' ')}`);
}

// The card window as designed: a label over the field and its button, an
// Exit button below, the status bar at the bottom.
const CARD = [
  ['Label1', 'label', 121, 8, 133, 13],
  ['edCCN', 'edit', 32, 34, 154, 21],
  ['Validate', 'button', 216, 32, 121, 25],
  ['Exit', 'button', 158, 88, 75, 25],
  ['StatusBar1', 'status', 0, 127, 375, 19],
];

test('a designed window reads as rows top to bottom, each left to right', () => {
  assert.deepEqual(rows(CARD), [
    'text/1: Label1',
    'field/2: edCCN Validate',
    'choices/1: Exit',
    'text/1: StatusBar1',
  ]);
});

test('the order the controls were made in does not matter', () => {
  assert.deepEqual(rows([...CARD].reverse()), rows(CARD));
  assert.deepEqual(rows([CARD[2], CARD[4], CARD[0], CARD[3], CARD[1]]), rows(CARD));
});

test('the kind of a row comes from its members as the program made them', () => {
  const cases = [
    // A field with its label beside it and a button after it.
    [[['L', 'label', 8, 10, 60, 13], ['E', 'edit', 80, 6, 100, 21], ['B', 'button', 190, 4, 75, 25]],
      ['field/3: L E B']],
    // Buttons and radio buttons alike are choices.
    [[['R', 'radio', 8, 8, 90, 17], ['B', 'button', 120, 4, 75, 25]], ['choices/2: R B']],
    // A label among buttons makes the row text; so does a status bar.
    [[['B', 'button', 8, 4, 75, 25], ['L', 'label', 100, 10, 60, 13]], ['text/2: B L']],
    [[['S', 'status', 0, 100, 300, 19]], ['text/1: S']],
    // A kind the layout does not know is text, never a choice.
    [[['X', 'other', 8, 4, 75, 25]], ['text/1: X']],
  ];
  for (const [controls, want] of cases) assert.deepEqual(rows(controls), want, JSON.stringify(controls));
});

test('a control joins a row when its middle is within the row so far', () => {
  // The label's middle (18.5) lies within the field's band (6..27); the
  // button starts within it (at 20) but its middle (40) is below it.
  assert.deepEqual(rows([
    ['E', 'edit', 80, 6, 100, 21],
    ['L', 'label', 8, 12, 60, 13],
    ['B', 'button', 200, 20, 75, 40],
  ]), ['field/2: L E', 'choices/1: B']);
  // A tall control widens the band for the ones after it.
  assert.deepEqual(rows([
    ['Tall', 'button', 8, 0, 75, 80],
    ['Low', 'button', 100, 60, 75, 25],
  ]), ['choices/2: Tall Low']);
});

test('rows of as many choices make one grid, in reading order', () => {
  const periods = [
    ['yearly', 'radio', 8, 100, 90, 17], ['monthly', 'radio', 110, 100, 90, 17],
    ['weekly', 'radio', 8, 120, 90, 17], ['daily', 'radio', 110, 120, 90, 17],
    ['fortnightly', 'radio', 8, 140, 90, 17], ['quarterly', 'radio', 110, 140, 90, 17],
  ];
  assert.deepEqual(rows(periods), ['choices/2: yearly monthly weekly daily fortnightly quarterly']);
});

test('a grid ends at a row of another count or kind', () => {
  assert.deepEqual(rows([
    ['a', 'button', 8, 0, 75, 25], ['b', 'button', 100, 0, 75, 25],
    ['c', 'button', 8, 30, 75, 25], ['d', 'button', 100, 30, 75, 25], ['e', 'button', 200, 30, 75, 25],
    ['f', 'button', 8, 60, 75, 25], ['g', 'button', 100, 60, 75, 25], ['h', 'button', 200, 60, 75, 25],
    ['L', 'label', 8, 94, 60, 13],
    ['i', 'button', 8, 110, 75, 25], ['j', 'button', 100, 110, 75, 25], ['k', 'button', 200, 110, 75, 25],
  ]), ['choices/2: a b', 'choices/3: c d e f g h', 'text/1: L', 'choices/3: i j k']);
  // A field row between two rows of choices keeps them apart.
  assert.deepEqual(rows([
    ['a', 'button', 8, 0, 75, 25],
    ['E', 'edit', 8, 30, 100, 21],
    ['b', 'button', 8, 60, 75, 25],
  ]), ['choices/1: a', 'field/1: E', 'choices/1: b']);
});

test('no controls, no rows', () => {
  assert.deepEqual(Array.from(KWTouch.rowsOf([])), []);
});
