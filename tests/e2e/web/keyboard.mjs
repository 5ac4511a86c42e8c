// The keyboard alone: every window left by Tab and Enter on its title
// bar's close button (the last of its tab stops), the focus drawn on every
// kind of control it reaches by the keyboard, light and dark; and a tool
// minimised with its launcher.
import assert from 'node:assert/strict';
import { waitFor } from '../../../scripts/lib/web/drivers.mjs';
import { pixelsDiffering } from '../../../scripts/lib/web/png.mjs';
import {
  CARD, LAUNCHER, LOAN, METRIC, TEXTS, TOOL_BUTTONS, expectFocus, openDialogs, start, waitForDialog,
  waitForDialogClosed,
} from './suite.mjs';

const TOOLS = [METRIC, LOAN, CARD];

// Page side: where the focus is: its place in the page, whether it is a
// title bar's close button, and the caption of the window holding it.
function focusInPage() {
  const el = document.activeElement;
  const dialog = el.closest('dialog');
  const caption = dialog?.querySelector('.kw-caption')?.textContent ?? '';
  return { at: [...document.querySelectorAll('*')].indexOf(el), close: el.classList.contains('kw-close'), caption };
}
const focus = (s) => s.evaluate(focusInPage);

// One key, then the focus's move waited for.
async function pressAndMove(s, key) {
  const before = await focus(s);
  if (key === 'Shift+Tab') await s.keysAtOnce(['Shift+Tab']);
  else await s.press(key);
  let now;
  await waitFor(async () => (now = await focus(s)).at !== before.at, `the focus to move on ${key}`);
  return now;
}

// Tab until the focus is on the window's close button: the stops on the
// way, the close button's last.
async function tabToClose(s, caption) {
  const stops = [];
  for (let i = 0; i < 40; i++) {
    const now = await pressAndMove(s, 'Tab');
    assert.equal(now.caption, caption, 'Tab stays in the window');
    stops.push(now);
    if (now.close) return stops;
  }
  assert.fail(`Tab never reached the close button of "${caption}"`);
}

// Tab until the launcher's button that opens `tool` has the focus.
async function tabToButton(s, tool) {
  const button = await s.find('button', TOOL_BUTTONS[tool]);
  for (let i = 0; i < 10; i++) {
    if (await s.evaluate((el) => el === document.activeElement, button)) return button;
    await pressAndMove(s, 'Tab');
  }
  return assert.fail(`Tab never reached "${TOOL_BUTTONS[tool]}"`);
}

// The focus drawn: a picture of the control with the focus and another
// after it has gone on by the keyboard, which must differ.
async function focusPicture(t, s, kind, pictures) {
  const control = await s.focusedControl();
  const focused = await s.elementShot(control);
  await pressAndMove(s, 'Tab');
  const differ = pixelsDiffering(focused, await s.elementShot(control));
  pictures.push(`${kind} ${differ} px`);
  assert.ok(differ > 0, `the ${kind} with the focus looks as it does without it`);
  await pressAndMove(s, 'Shift+Tab');
}

async function focusPictures(t) {
  const s = t.session;
  if (s.engine === 'firefox') t.skip('headless Firefox gives the page no system focus: nothing matches :focus');
  await start(s, t.url);
  const pictures = [];
  await tabToButton(s, LOAN);
  await focusPicture(t, s, 'button', pictures);
  await s.press('Enter');
  await waitForDialog(s, LOAN);
  await expectFocus(s, await s.find('textbox', TEXTS.labels.principal), 'the principal has the focus');
  await focusPicture(t, s, 'field', pictures);
  // On to the checked period: a radio button reached by Tab.
  for (let i = 0; i < 10 && !(await s.evaluate(() => document.activeElement.type === 'radio')); i++) {
    await pressAndMove(s, 'Tab');
  }
  await focusPicture(t, s, 'radio button', pictures);
  await tabToClose(s, LOAN);
  await focusPicture(t, s, 'close button', pictures);
  await s.press('Enter');
  await waitForDialogClosed(s, LOAN);
  await tabToButton(s, CARD);
  await s.press('Enter');
  await waitForDialog(s, CARD);
  await expectFocus(s, await s.find('textbox', TEXTS.labels.card), 'the card field has the focus');
  await focusPicture(t, s, 'masked field', pictures);
  t.log(`focused and not: ${pictures.join(', ')}`);
}

async function minimiseAndRestore(s, restoreFrom) {
  const folded = () => s.evaluate(() => [...document.querySelectorAll('dialog.kw-window[open]:not(.kw-box)')]
    .map((d) => d.querySelector('.kw-client').getBoundingClientRect().height === 0));
  await s.click(await s.find('button', 'Minimize'));
  await waitFor(async () => (await folded()).every(Boolean), 'the tool and the launcher to fold')
    .catch(async () => assert.fail(`folded: ${JSON.stringify(await folded())}`));
  const restore = await s.find('button', 'Restore');
  await s.click(restore);
  await waitFor(async () => !(await folded()).some(Boolean), `both windows back after ${restoreFrom}'s Restore`)
    .catch(async () => assert.fail(`folded: ${JSON.stringify(await folded())}`));
}

export const CASES = {
  // Each tool opened and closed with keys alone; its close button is its
  // last tab stop, after which Tab goes round to the first and Shift+Tab
  // comes back; the launcher is back with the focus on the tool's button;
  // the launcher's own close ends the program as its Exit does.
  async 'keyboard-only'(t) {
    const s = t.session;
    if (s.engine === 'firefox') t.skip('headless Firefox gives the page no system focus: Enter presses no button');
    await start(s, t.url);
    for (const tool of TOOLS) {
      const button = await tabToButton(s, tool);
      await s.press('Enter');
      await waitForDialog(s, tool);
      const first = await focus(s);
      const stops = await tabToClose(s, tool);
      const last = stops.length > 1 ? stops[stops.length - 2] : first;
      assert.equal((await pressAndMove(s, 'Tab')).at, first.at, 'Tab from the close button goes round to the first stop');
      assert.ok((await pressAndMove(s, 'Shift+Tab')).close, 'Shift+Tab from the first stop goes to the close button');
      assert.equal((await pressAndMove(s, 'Shift+Tab')).at, last.at, 'Shift+Tab from the close button goes to the last stop');
      assert.ok((await pressAndMove(s, 'Tab')).close, 'Tab from the last stop goes to the close button');
      await s.press('Escape');
      assert.deepEqual(await openDialogs(s), [LAUNCHER, tool], 'Escape closes no window');
      await s.press('Enter');
      await waitForDialogClosed(s, tool);
      await expectFocus(s, button, `the focus is back on "${TOOL_BUTTONS[tool]}"`);
    }
    await tabToClose(s, LAUNCHER);
    await s.press('Enter');
    await waitForDialogClosed(s, LAUNCHER);
    await s.find('button', TEXTS.ended.start_again);
  },

  'focus-light': focusPictures,
  'focus-dark': focusPictures,

  // A tool minimised folds with the launcher, and its Restore brings both
  // back.
  async minimise(t) {
    const s = t.session;
    await start(s, t.url);
    await s.click(await s.find('button', TOOL_BUTTONS[LOAN]));
    await waitForDialog(s, LOAN);
    await minimiseAndRestore(s, 'the tool');
  },
};

export const OPTIONS = { 'focus-light': { scheme: 'light' }, 'focus-dark': { scheme: 'dark' } };
