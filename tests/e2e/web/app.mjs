// The browser build as an app: keys sent back to back land where they were
// typed, the card field takes an on-screen keyboard's compositions and
// deletions through its mask, Back closes a tool and Exit leaves a way to
// start again, in a tab and in an app window.
import assert from 'node:assert/strict';
import { waitFor } from '../../../scripts/lib/web/drivers.mjs';
import {
  CARD, LAUNCHER, LOAN, METRIC, TEXTS, TOOL_BUTTONS, closeWith, expectFocus, openDialogs, openTool,
  start, waitForDialog, waitForDialogClosed,
} from './suite.mjs';

const { labels: LABEL, buttons: BUTTON } = TEXTS;
const LOAN_FIELDS = [LABEL.principal, LABEL.rate, LABEL.term];
// The field each tool opens with the focus in.
const FIRST_FIELD = { [METRIC]: LABEL.conversion, [LOAN]: LABEL.principal, [CARD]: LABEL.card };

const valuesOf = (s, handles) => s.evaluate((...els) => els.map((el) => el.value), ...handles);
// Where the focus is, as the element's place in the page.
const focusedAt = (s) => s.evaluate(() => [...document.querySelectorAll('*')].indexOf(document.activeElement));

async function loanFields(s) {
  return Promise.all(LOAN_FIELDS.map((label) => s.find('textbox', label)));
}

// The keys one at a time, each Tab's move of the focus waited for: what a
// user typing slowly gets, and so what the same keys at once must give.
async function keysSlowly(s, keys) {
  for (const key of keys) {
    const before = await focusedAt(s);
    await s.keysAtOnce([key]);
    if (key.endsWith('Tab')) {
      await waitFor(async () => (await focusedAt(s)) !== before, `the focus to leave the field after ${key}`);
    }
  }
}

// Fields whose values settle a moment after the keys: waited for, and the
// last values seen said when they do not come.
async function expectValues(s, handles, want, what) {
  let seen;
  try {
    await waitFor(async () => JSON.stringify(seen = await valuesOf(s, handles)) === JSON.stringify(want), what);
  } catch {
    assert.deepEqual(seen, want, what);
  }
}

async function openLoanWithFocus(s) {
  await openTool(s, LOAN);
  const fields = await loanFields(s);
  await expectFocus(s, fields[0], 'the principal has the focus as the loan window opens');
  return fields;
}

// Each sequence once key by key and once at once, in fresh windows.
const SEQUENCES = [
  { keys: ['1000', 'Tab', '12', 'Tab', '1'], want: ['1000', '12', '1'] },
  { keys: ['1000', 'Tab', '12', 'Tab', '1', 'Shift+Tab', '5', 'Shift+Tab', '7'] },
  { keys: ['Tab', 'Tab', '3', 'Shift+Tab', 'Shift+Tab', '9', 'Tab', '4'] },
];

// Page side: the card field as an on-screen keyboard leaves it when the
// engine gives the test no way to compose (a composition of `text` typed
// at the caret, as the browser itself puts it in, with its events).
function composeInPage(el, text) {
  const at = el.selectionStart;
  el.dispatchEvent(new CompositionEvent('compositionstart', { bubbles: true, data: '' }));
  for (let i = 1; i <= text.length; i++) {
    const part = text.slice(0, i);
    el.dispatchEvent(new InputEvent('beforeinput', { bubbles: true, cancelable: false, inputType: 'insertCompositionText', data: part, isComposing: true }));
    el.setRangeText(part, at, at + i - 1, 'end');
    el.dispatchEvent(new InputEvent('input', { bubbles: true, inputType: 'insertCompositionText', data: part, isComposing: true }));
  }
  el.dispatchEvent(new CompositionEvent('compositionend', { bubbles: true, data: text }));
}

// Page side: a deletion that comes as beforeinput alone (a keyboard that
// sends key code 229 for Backspace).
function deleteInPage(el, inputType) {
  el.dispatchEvent(new InputEvent('beforeinput', { bubbles: true, cancelable: true, inputType }));
}

async function compose(s, field, text) {
  if (s.engine === 'chromium') {
    s.cdp ??= await s.page.createCDPSession();
    for (let i = 1; i <= text.length; i++) {
      await s.cdp.send('Input.imeSetComposition', { text: text.slice(0, i), selectionStart: i, selectionEnd: i });
    }
    await s.cdp.send('Input.insertText', { text });
  } else {
    await s.evaluate(composeInPage, field, text);
  }
}

// Page side: what the page's address and history hold.
function addressInPage() {
  return { href: location.href, state: JSON.stringify(history.state ?? null), length: history.length };
}

async function expectLauncherAlone(s, what) {
  await waitFor(async () => JSON.stringify(await openDialogs(s)) === JSON.stringify([LAUNCHER]), what)
    .catch(async () => assert.deepEqual(await openDialogs(s), [LAUNCHER], what));
}

// Back with each tool open closes it, the launcher keeps the focus on the
// button that opened it, Forward opens nothing, and nothing typed is in the
// address or the history.
async function backAndForward(t, s) {
  await start(s, t.url);
  const address = (await s.evaluate(addressInPage)).href;
  for (const tool of [METRIC, LOAN, CARD]) {
    await openTool(s, tool);
    const field = await s.find('textbox', FIRST_FIELD[tool]);
    await expectFocus(s, field, `the first field of "${tool}" has the focus`);
    await s.typeKeys('4111');
    await s.back();
    await waitForDialogClosed(s, tool);
    await expectLauncherAlone(s, `Back closed "${tool}" and left the launcher`);
    await expectFocus(s, await s.find('button', TOOL_BUTTONS[tool]), `the focus is back on the button that opened "${tool}"`);
    const after = await s.evaluate(addressInPage);
    t.log(`Back from "${tool}": dialogs ${JSON.stringify(await openDialogs(s))}, address ${after.href}`);
    assert.equal(after.href, address, 'the address is the one the page was opened at');
    assert.ok(!after.state.includes('4111'), `nothing typed is in the history (${after.state})`);
    await s.forward();
    // Forward has nothing of the tool to bring back: give it time to try.
    await new Promise((r) => setTimeout(r, 300));
    await expectLauncherAlone(s, `Forward did not reopen "${tool}"`);
  }
  // A tool closed by its own button leaves nothing for Back to close: the
  // next Back with a tool open closes that tool, not the page.
  await openTool(s, LOAN);
  await closeWith(s, LOAN, BUTTON.exit);
  await openTool(s, METRIC);
  await s.back();
  await waitForDialogClosed(s, METRIC);
  await expectLauncherAlone(s, 'Back after a tool closed by its button closed the next tool');
  assert.equal((await s.evaluate(addressInPage)).href, address, 'still on the page');
}

// Exit leaves a visible way to start again, and it starts the program; in
// an app window the page may close the window instead.
async function exitAndStartAgain(t, s, { mayClose = false } = {}) {
  await s.click(await s.find('button', BUTTON.exit));
  if (mayClose) {
    const ended = () => s.evaluate(() => !!document.getElementById('kw-ended'));
    await waitFor(async () => (await s.pageClosed()) || await ended(), 'the window to close or the page to say the program ended');
    if (await s.pageClosed()) {
      t.log('after Exit: the app window closed');
      return;
    }
  }
  await waitForDialogClosed(s, LAUNCHER);
  const again = await s.find('button', TEXTS.ended.start_again);
  t.log(`after Exit: ${await s.evaluate(() => document.getElementById('kw-ended')?.textContent.trim())}`);
  await s.click(again);
  await waitForDialog(s, LAUNCHER);
  await openTool(s, METRIC);
  await closeWith(s, METRIC, BUTTON.close);
}

// A tool with "1234" typed into its first field closed: the card field,
// left half filled, is first restored with Escape.
async function closeUnfinished(s, tool) {
  if (tool === CARD) await s.press('Escape');
  await closeWith(s, tool, tool === METRIC ? BUTTON.close : BUTTON.exit);
}

export const CASES = {
  // Back-to-back keys through Tab and Shift+Tab land in the fields they were
  // typed into, as the same keys typed slowly do.
  async 'keys-at-once'(t) {
    const s = t.session;
    await start(s, t.url);
    for (const { keys, want } of SEQUENCES) {
      let fields = await openLoanWithFocus(s);
      await keysSlowly(s, keys);
      const slow = await valuesOf(s, fields);
      if (want) assert.deepEqual(slow, want, `${keys.join(' ')} typed slowly`);
      await closeWith(s, LOAN, BUTTON.exit);

      fields = await openLoanWithFocus(s);
      await s.keysAtOnce(keys);
      const what = `${keys.join(' ')} at once`;
      await expectValues(s, fields, slow, what).finally(async () => {
        t.log(`${what}: ${JSON.stringify(await valuesOf(s, fields))} (slowly ${JSON.stringify(slow)})`);
      });
      await closeWith(s, LOAN, BUTTON.exit);
    }
  },

  // The keys typed right after the click that opens a tool go to its first
  // field, the first of them too.
  async 'keys-at-opening'(t) {
    const s = t.session;
    await start(s, t.url);
    for (const tool of [METRIC, LOAN, CARD]) {
      await openTool(s, tool);
      const field = await s.find('textbox', FIRST_FIELD[tool]);
      await expectFocus(s, field, `the first field of "${tool}" has the focus`);
      // The card field shows its empty positions.
      const [empty] = await valuesOf(s, [field]);
      const slow = '1234' + empty.slice(4);
      await s.typeKeys('1234');
      await expectValues(s, [field], [slow], `"1234" typed into "${tool}" once it is open`);
      await closeUnfinished(s, tool);

      await s.click(await s.find('button', TOOL_BUTTONS[tool]));
      await s.keysAtOnce(['1234']);
      await waitForDialog(s, tool);
      const opened = await s.find('textbox', FIRST_FIELD[tool]);
      await expectValues(s, [opened], [slow], `"1234" typed as "${tool}" opens`).finally(async () => {
        t.log(`"1234" typed as "${tool}" opens: ${JSON.stringify((await valuesOf(s, [opened]))[0])} (slowly ${JSON.stringify(slow)})`);
      });
      await closeUnfinished(s, tool);
    }
  },

  // A composition goes through the mask as typed digits do, and a deletion
  // that comes as beforeinput alone deletes.
  async 'card-compositions'(t) {
    const s = t.session;
    await start(s, t.url);
    await openTool(s, CARD);
    const field = await s.find('textbox', LABEL.card);
    await expectFocus(s, field, 'the card field has the focus');
    const [empty] = await valuesOf(s, [field]);
    const masked = (digits) => digits + empty.slice(digits.length);
    await compose(s, field, '4111');
    t.log(`after composing "4111": ${JSON.stringify((await valuesOf(s, [field]))[0])}`);
    await expectValues(s, [field], [masked('4111')], 'the composition went through the mask');
    await s.typeKeys('22');
    await expectValues(s, [field], [masked('411122')], 'typed digits follow the composed ones');
    await compose(s, field, '3a3');
    await expectValues(s, [field], [masked('41112233')], 'a composed letter is refused as a typed one is');
    for (const [inputType, want] of [['deleteContentBackward', '4111223'], ['deleteContentBackward', '411122']]) {
      await s.evaluate(deleteInPage, field, inputType);
      await expectValues(s, [field], [masked(want)], `${inputType} as beforeinput alone`);
    }
    // At the start, a forward deletion as beforeinput alone empties the
    // position as the Delete key does on the next one.
    await s.press('Home');
    await s.evaluate(deleteInPage, field, 'deleteContentForward');
    await expectValues(s, [field], [masked('_11122')], 'deleteContentForward as beforeinput alone');
    await s.press('ArrowRight');
    await s.press('Delete');
    await expectValues(s, [field], [masked('__1122')], 'the Delete key on the next position');
    const length = (await valuesOf(s, [field]))[0].length;
    assert.equal(length, empty.length, 'the field shows as many positions as the mask has');
  },

  // In a tab: Back closes the tool, Forward does not reopen it; Exit leaves
  // a button that starts the program again.
  async 'back-and-exit'(t) {
    const s = t.session;
    await backAndForward(t, s);
    await exitAndStartAgain(t, s);
  },

  // The same with the page in an app window of its own (Chromium's --app,
  // as an installed web app is shown).
  async 'back-and-exit-app'(t) {
    const s = t.session;
    if (!s.appWindow) t.skip(`${s.engine} shows no app window here (Chromium with a display does)`);
    await backAndForward(t, s);
    assert.ok(await s.evaluate(() => matchMedia('(display-mode: standalone)').matches), 'the page is shown as an app');
    await exitAndStartAgain(t, s, { mayClose: true });
  },
};

// How these cases' browsers are started, where not as a tab.
export const OPTIONS = { 'back-and-exit-app': { app: true } };
