// The browser end-to-end cases on a phone: every window in its touch
// layout, used by taps, measured as shown (targets, text sizes, sideways
// scrolling) and audited by axe-core against WCAG 2.2 AA. In Chromium the
// screen is a touch screen (device scale 3); in Firefox and WebKitGTK a
// window of the phone's size.
import assert from 'node:assert/strict';
import { waitFor } from '../../../scripts/lib/web/drivers.mjs';
import {
  CARD, LAUNCHER, LOAN, METRIC, TEXTS, TITLE, TOOL_BUTTONS, expectFocus, sidewaysInPage, start, waitForClosed,
  waitForDialog, waitForDialogClosed, waitForDialogs, waitForTextIn, waitForValue,
} from './suite.mjs';

const { labels: LABEL, buttons: BUTTON, messages: MESSAGE, periods: PERIOD, examples: EXAMPLE } = TEXTS;

// What a finger and an eye need, in CSS pixels as shown.
const TARGET = 44;
const TYPED_TEXT = 16;
const TEXT = 12;

// Page side: the targets and texts of the dialog on top, as shown. A
// target is what a finger hits: a button, an enabled text field, a radio
// button with its label. A text's shown size is its font size times the
// zoom it is drawn at.
export function touchFactsInPage() {
  const open = [...document.querySelectorAll('dialog')].filter((d) => d.open);
  const top = open[open.length - 1];
  // A window's live region is read by screen readers and never seen.
  const shown = (el) => el.getClientRects().length > 0 && getComputedStyle(el).visibility !== 'hidden' &&
    !el.closest('.kw-announce');
  const zoomOf = (el) => {
    let zoom = 1;
    for (let at = el; at; at = at.parentElement) zoom *= parseFloat(getComputedStyle(at).zoom) || 1;
    return zoom;
  };
  const nameOf = (el) => (el.getAttribute('aria-label') || el.textContent || el.value || el.tagName).trim().slice(0, 24);
  const round = (n) => Math.round(n * 10) / 10;
  // The part of a box not cut off by a scrolled ancestor: where a finger
  // can reach it.
  const reachable = (el, r) => {
    let { left, top: upper, right, bottom } = r;
    for (let at = el.parentElement; at; at = at.parentElement) {
      if (getComputedStyle(at).overflow === 'visible') continue;
      const c = at.getBoundingClientRect();
      left = Math.max(left, c.left); upper = Math.max(upper, c.top);
      right = Math.min(right, c.right); bottom = Math.min(bottom, c.bottom);
    }
    return { left, top: upper, right: Math.max(left, right), bottom: Math.max(upper, bottom) };
  };
  const targets = [...top.querySelectorAll('button, input[type=text], label')]
    .filter((el) => shown(el) && !el.disabled)
    .map((el) => {
      const r = el.getBoundingClientRect();
      return { name: nameOf(el), ...reachable(el, r), width: round(r.width), height: round(r.height) };
    });
  const texts = [...top.querySelectorAll('*')]
    .filter((el) => shown(el) && (el.tagName === 'INPUT' ||
      [...el.childNodes].some((n) => n.nodeType === Node.TEXT_NODE && n.textContent.trim())))
    .filter((el) => !(el.tagName === 'INPUT' && el.type !== 'text'))
    .map((el) => ({ name: nameOf(el), typed: el.tagName === 'INPUT',
                    px: round(parseFloat(getComputedStyle(el).fontSize) * zoomOf(el)) }));
  // A copy: WebDriver BiDi hands back an object met twice only once.
  const smallest = (list, size) => ({ ...list.reduce((a, b) => (size(b) < size(a) ? b : a), list[0]) });
  return {
    targets,
    texts,
    smallestTarget: smallest(targets, (t) => Math.min(t.width, t.height)),
    smallestText: smallest(texts, (t) => t.px),
  };
}

// A short line for the figures: "60x17 (in to mm), text 7.6 px (…)".
export function summary(facts) {
  const t = facts.smallestTarget, x = facts.smallestText;
  return `smallest target ${t.width}x${t.height} ("${t.name}"), smallest text ${x.px} px ("${x.name}")`;
}

// Every target at least 44×44 with no other target on it; typed text at
// least 16 px, every other text at least 12 px.
function checkTouch(facts, state) {
  const small = facts.targets.filter((t) => t.width < TARGET || t.height < TARGET);
  assert.deepEqual(small.map((t) => `${t.name} ${t.width}x${t.height}`), [], `targets of ${TARGET} px: ${state}`);
  const overlapping = [];
  facts.targets.forEach((a, i) => facts.targets.slice(i + 1).forEach((b) => {
    const inside = (p, q) => p.left <= q.left && p.top <= q.top && p.right >= q.right && p.bottom >= q.bottom;
    const meet = a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
    // A radio button's input lies inside its label: one target.
    if (meet && !inside(a, b) && !inside(b, a)) overlapping.push(`${a.name} / ${b.name}`);
  }));
  assert.deepEqual(overlapping, [], `targets apart: ${state}`);
  const tooSmall = facts.texts.filter((x) => x.px < (x.typed ? TYPED_TEXT : TEXT));
  assert.deepEqual(tooSmall.map((x) => `${x.name} ${x.px} px`), [], `text sizes: ${state}`);
}

// A user scrolls a control into sight, then taps it.
export async function tap(s, el) {
  await s.evaluate((target) => target.scrollIntoView({ block: 'center' }), el);
  await s.tap(el);
}

export async function tapOn(s, role, name) {
  await tap(s, await s.find(role, name));
}

// A tap into a field, then the keyboard: the field's text is replaced.
export async function tapAndType(s, label, text) {
  const field = await s.find('textbox', label);
  await tap(s, field);
  await s.evaluate((el) => el.select(), field);
  if (text) await s.typeKeys(text);
  else await s.press('Backspace');
  return field;
}

export async function tapTool(s, name) {
  await tapOn(s, 'button', TOOL_BUTTONS[name]);
  await waitForDialog(s, name);
}

async function tapClose(s, name, button) {
  await tapOn(s, 'button', button);
  try {
    await waitForDialogClosed(s, name);
  } catch (error) {
    error.message += ` (the page: ${JSON.stringify(await s.evaluate(() => ({
      open: [...document.querySelectorAll('dialog[open]')].map((d) => d.textContent.slice(0, 40)),
      focus: document.activeElement?.outerHTML.slice(0, 80),
    })))})`;
    throw error;
  }
}

// The loan window opened and the monthly instalment of the worked example
// asked for by taps; gives the instalment's field once it shows it.
export async function tapLoan(s) {
  const loan = EXAMPLE.loan;
  await tapTool(s, LOAN);
  await tapAndType(s, LABEL.principal, loan.principal);
  await tapAndType(s, LABEL.rate, loan.rate);
  await tapAndType(s, LABEL.term, loan.term);
  await tapOn(s, 'radio', PERIOD[12]);
  await tapOn(s, 'button', BUTTON.calculate);
  const instalment = await s.find('textbox', LABEL.instalment);
  await waitForValue(s, instalment, loan.monthly, 'the monthly instalment by taps');
  return instalment;
}

// A card number typed into the card field after a tap on it.
export async function tapCardNumber(s, number) {
  await tap(s, await s.find('textbox', LABEL.card));
  // A tap puts the cursor where it lands; the number goes in from the start.
  await s.press('Home');
  await s.typeKeys(number);
}

// Every state a user meets, each tool used by taps: `visit(state)` looks
// at each one as it is shown.
export async function tour(s, visit) {
  await s.find('button', TOOL_BUTTONS[METRIC]);
  await visit('launcher');

  await tapTool(s, METRIC);
  const field = await tapAndType(s, LABEL.conversion, EXAMPLE.inches.in);
  await tapOn(s, 'button', BUTTON.in_to_mm);
  await waitForValue(s, field, EXAMPLE.inches.mm, 'converted by a tap');
  await visit('conversion');
  await tapClose(s, METRIC, BUTTON.close);

  await tapLoan(s);
  await visit('loan');
  const principal = await tapAndType(s, LABEL.principal, '');
  await tapOn(s, 'button', BUTTON.calculate);
  await waitForDialog(s, TITLE);
  await visit('message box');
  const box = await s.find('alertdialog', TITLE);
  await waitForTextIn(s, box, MESSAGE.no_principal, 'the box says why');
  await tapOn(s, 'button', BUTTON.ok);
  await waitForClosed(s, box, 'the box to close');
  await expectFocus(s, principal, 'the focus is on the principal after the box');
  await tapClose(s, LOAN, BUTTON.exit);

  await tapTool(s, CARD);
  await tapCardNumber(s, EXAMPLE.card.valid);
  await tapOn(s, 'button', BUTTON.validate);
  await s.find('status', TEXTS.verdicts.valid);
  await visit('card');
  await tapClose(s, CARD, BUTTON.exit);
  await waitForDialogs(s, [LAUNCHER], 'back at the launcher');
}

// Page side: what a window cuts off at its sides instead of scrolling.
function cutOffInPage() {
  const cut = [];
  for (const d of document.querySelectorAll('dialog[open]')) {
    const box = d.getBoundingClientRect();
    for (const el of d.querySelectorAll('*')) {
      const r = el.getBoundingClientRect();
      if (r.width && (r.left < box.left - 0.5 || r.right > box.right + 0.5)) {
        cut.push(`${el.className || el.tagName} ${Math.round(r.left)}..${Math.round(r.right)}`);
      }
    }
  }
  return cut;
}

async function noSideways(s, state) {
  assert.deepEqual(await s.evaluate(sidewaysInPage), [], `nothing scrolls sideways: ${state}`);
  assert.deepEqual(await s.evaluate(cutOffInPage), [], `nothing is cut off at the sides: ${state}`);
}

// Each state measured and checked; the figures are printed.
function measured(t, size) {
  let viewport = null;
  return async (state) => {
    const s = t.session;
    // WebKitGTK's window has a least width, wider than some phones.
    viewport ??= await s.evaluate(() => `${innerWidth}x${innerHeight}`);
    const shown = viewport === size ? size : `${size} (the browser's least: ${viewport})`;
    await noSideways(s, `${state} at ${shown}`);
    const facts = await s.evaluate(touchFactsInPage);
    t.log(`${shown} ${state}: ${summary(facts)}`);
    checkTouch(facts, `${state} at ${shown}`);
  };
}

// Page side: every text of the open dialogs twice as large, as a phone's
// text size setting of 200 % makes it (which scales pixel sizes too).
export function doubleTextInPage() {
  const all = [...document.querySelectorAll('dialog[open], dialog[open] *')]
    .filter((el) => !el.hasAttribute('data-text-doubled'));
  const sizes = all.map((el) => parseFloat(getComputedStyle(el).fontSize));
  all.forEach((el, i) => {
    el.style.setProperty('font-size', `${sizes[i] * 2}px`, 'important');
    el.setAttribute('data-text-doubled', '');
  });
}

const PORTRAIT = [[360, 640], [390, 844]];

const touchCases = Object.fromEntries(PORTRAIT.map(([width, height]) => [`touch-${width}x${height}`, async (t) => {
  const s = t.session;
  await s.setTouchScreen(width, height, 3);
  await start(s, t.url);
  await tour(s, measured(t, `${width}x${height}`));
}]));

// axe-core's WCAG 2.2 AA rules (target-size among them) on every state.
async function auditTouch(s, state, results) {
  await s.injectAxe();
  const violations = await s.evaluate(async () => {
    const tags = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22aa'];
    const result = await window.axe.run(document, { runOnly: { type: 'tag', values: tags }, resultTypes: ['violations'] });
    return result.violations.map((v) => `${v.id} (${v.impact}): ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
  });
  results.push({ state, violations });
}

export const CASES = {
  ...touchCases,

  async 'touch-landscape'(t) {
    const s = t.session;
    await s.setTouchScreen(640, 360, 3);
    await start(s, t.url);
    await tour(s, measured(t, '640x360'));
  },

  // The text at 200 %: longer lines wrap, nothing scrolls sideways.
  async 'touch-large-text'(t) {
    const s = t.session;
    await s.setTouchScreen(360, 640, 3);
    await start(s, t.url);
    await tour(s, async (state) => {
      await s.evaluate(doubleTextInPage);
      await noSideways(s, `${state} at 360x640, text at 200 %`);
    });
  },

  // The on-screen keyboard takes the lower part of the screen (the page
  // shrinks to what is left): the field being typed into stays in sight.
  async 'touch-keyboard'(t) {
    const s = t.session;
    await s.setTouchScreen(360, 640, 3);
    await start(s, t.url);
    await tapTool(s, LOAN);
    const field = await tapAndType(s, LABEL.term, '1');
    await s.setTouchScreen(360, 240, 3);
    await waitFor(() => s.evaluate((el) => {
      const r = el.getBoundingClientRect();
      const view = window.visualViewport ?? { offsetTop: 0, height: innerHeight };
      return r.top >= view.offsetTop && r.bottom <= view.offsetTop + view.height;
    }, field), 'the focused field in sight above the keyboard');
    await s.typeKeys('0');
    await waitForValue(s, field, '10', 'typing goes on in the field');
  },

  async 'axe-touch'(t) {
    const s = t.session;
    await s.setTouchScreen(360, 640, 3);
    await start(s, t.url);
    const results = [];
    await tour(s, (state) => auditTouch(s, state, results));
    for (const r of results) t.log(`axe wcag22aa ${r.state}: ${r.violations.length ? r.violations.join('; ') : 'no violation'}`);
    assert.deepEqual(results.filter((r) => r.violations.length), [], 'no axe violation in any state');
  },
};
