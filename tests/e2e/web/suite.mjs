// The browser end-to-end cases. Each drives the served site from outside,
// as a user would, and reads it back as a screen reader would: by role and
// accessible name. One source for every engine (scripts/lib/web/drivers.mjs).
import { readFileSync } from 'node:fs';
import assert from 'node:assert/strict';
import { pasteInto, waitFor, waitForRead } from '../../../scripts/lib/web/drivers.mjs';

// The program's own words and its answers to the worked examples: the
// copy that the Linux and Windows suites read too.
export const TEXTS = JSON.parse(readFileSync(new URL('../shared/texts.json', import.meta.url), 'utf8'));
const { labels: LABEL, buttons: BUTTON, messages: MESSAGE, periods: PERIOD, examples: EXAMPLE } = TEXTS;
export const LAUNCHER = TEXTS.titles.launcher;
export const METRIC = TEXTS.titles.conversion;
export const LOAN = TEXTS.titles.loan;
export const CARD = TEXTS.titles.card;
export const TITLE = TEXTS.titles.message_box;
export const TOOL_BUTTONS = {
  [METRIC]: TEXTS.launcher_buttons.conversion,
  [LOAN]: TEXTS.launcher_buttons.loan,
  [CARD]: TEXTS.launcher_buttons.card,
};
const METRIC_FIELD = LABEL.conversion;
const CARD_FIELD = LABEL.card;
const { valid: VALID, invalid: INVALID } = TEXTS.verdicts;
const CARD_NUMBER = EXAMPLE.card.valid;

// Page side: the accessible names of the open dialogs, in document order,
// and which of them holds the focus.
function dialogsInPage() {
  const nameOf = (d) => {
    const ids = (d.getAttribute('aria-labelledby') ?? '').split(/\s+/).filter(Boolean);
    const text = ids.map((id) => document.getElementById(id)?.textContent ?? '').join(' ').trim();
    return text || d.getAttribute('aria-label') || '';
  };
  const open = [...document.querySelectorAll('dialog')].filter((d) => d.open);
  const focused = open.find((d) => d.contains(document.activeElement));
  return { open: open.map(nameOf), focused: focused ? nameOf(focused) : null };
}

export async function openDialogs(s) { return (await s.evaluate(dialogsInPage)).open; }

// The open dialogs, in document order, once they are `want`.
export async function waitForDialogs(s, want, what) {
  const same = (open) => open.length === want.length && open.every((name, i) => name === want[i]);
  await waitForRead(() => openDialogs(s), same, `${what}: the open dialogs ${JSON.stringify(want)}`);
}

// Message boxes ask for attention: role alertdialog; windows are dialogs.
const roleOf = (name) => (name === TITLE ? 'alertdialog' : 'dialog');

export async function waitForDialog(s, name) {
  try {
    await s.find(roleOf(name), name);
  } catch (error) {
    error.message += ` (open: ${JSON.stringify(await s.evaluate(dialogsInPage))})`;
    throw error;
  }
  return waitFor(async () => (await openDialogs(s)).includes(name), `the dialog "${name}" to be open`);
}

export async function waitForDialogClosed(s, name) {
  await waitFor(async () => !(await openDialogs(s)).includes(name), `the dialog "${name}" to close`);
}

export async function start(s, url) {
  await s.goto(url);
  await waitForDialog(s, LAUNCHER);
}

export async function openTool(s, name) {
  await s.click(await s.find('button', TOOL_BUTTONS[name]));
  await waitForDialog(s, name);
}

export async function closeWith(s, name, button) {
  await s.click(await s.find('button', button));
  await waitForDialogClosed(s, name);
  await waitForDialogs(s, [LAUNCHER], 'back at the launcher alone');
}

const valueOf = (s, h) => s.evaluate((el) => el.value, h);
const textOf = (s, h) => s.evaluate((el) => el.textContent.trim(), h);
const isFocused = (s, h) => s.evaluate((el) => el === document.activeElement, h);

// The program answers each input in turn, so the focus may move a moment
// after the event that moves it.
export async function expectFocus(s, h, what) {
  try {
    await waitFor(() => isFocused(s, h), what);
  } catch {
    const at = await s.evaluate(() => document.activeElement?.outerHTML.slice(0, 120));
    assert.fail(`${what} (the focus is on ${at})`);
  }
}

export async function waitForValue(s, h, want, what) {
  await waitForRead(() => valueOf(s, h), (value) => value === want, `${what}: the value ${JSON.stringify(want)}`);
}

// The element's text, once it holds `part`.
export async function waitForTextIn(s, h, part, what) {
  await waitForRead(() => s.evaluate((el) => el.textContent, h), (text) => text.includes(part),
                    `${what}: a text with ${JSON.stringify(part)}`);
}

export async function convert(s, input, direction, want) {
  const field = await s.find('textbox', METRIC_FIELD);
  await s.evaluate((el) => { el.focus(); el.select(); }, field);
  await s.typeKeys(input);
  await s.click(await s.find('button', direction));
  await waitForValue(s, field, want, `${input} ${direction}`);
}

async function fill(s, label, text) {
  const field = await s.find('textbox', label);
  await s.evaluate((el) => { el.focus(); el.select(); }, field);
  if (text) await s.typeKeys(text);
  return field;
}

// A message box: its caption, text and OK button; dismissed with `how`
// (a key, or a click on OK). Gives back nothing: callers check the focus.
export async function answerMessage(s, text, how) {
  const box = await s.find('alertdialog', TITLE);
  const ok = await s.find('button', BUTTON.ok);
  await expectFocus(s, ok, `OK has the focus in the box "${text}"`);
  await waitForTextIn(s, box, text, 'the box says why');
  if (how === 'click') await s.click(ok);
  else await s.press(how);
  await waitForClosed(s, box, `the box "${text}" to close`);
}

// One box may follow another of the same name: wait for this one.
export async function waitForClosed(s, dialog, what) {
  await waitFor(() => s.evaluate((d) => !d.open || !d.isConnected, dialog).catch((error) => {
    // WebDriver cannot hand the page an element that has left it.
    if (error.name === 'StaleElementReferenceError') return true;
    throw error;
  }), what);
}

export async function calculateLoan(s, principal, rate, term, period) {
  await fill(s, LABEL.principal, principal);
  await fill(s, LABEL.rate, rate);
  await fill(s, LABEL.term, term);
  await s.click(await s.find('radio', period));
  await s.click(await s.find('button', BUTTON.calculate));
}

export async function validateCard(s, number, verdict) {
  const field = await s.find('textbox', CARD_FIELD);
  await s.evaluate((el) => { el.focus(); el.select(); }, field);
  await s.typeKeys(number);
  await s.click(await s.find('button', BUTTON.validate));
  const shown = async () => ({
    named: Boolean(await s.query('status', verdict)),
    region: await s.evaluate(() => [...document.querySelectorAll('[role=status], output')]
      .map((el) => el.textContent.trim()).filter(Boolean)),
  });
  await waitForRead(shown, ({ named, region }) => named || region.includes(verdict), `the status to say "${verdict}"`);
}

// Page side: every place a page can keep something, as text.
async function everythingStored() {
  const parts = [location.href, document.cookie, history.state ? JSON.stringify(history.state) : ''];
  for (const store of [localStorage, sessionStorage]) {
    for (let i = 0; i < store.length; i++) parts.push(store.key(i), store.getItem(store.key(i)));
  }
  const databases = indexedDB.databases ? await indexedDB.databases() : [];
  parts.push(...databases.map((db) => `indexedDB:${db.name}`));
  if (self.caches) {
    for (const name of await caches.keys()) {
      const cache = await caches.open(name);
      for (const request of await cache.keys()) {
        parts.push(request.url, await (await cache.match(request)).text());
      }
    }
  }
  return parts.join('\n');
}

async function audit(s, state, results) {
  await s.injectAxe();
  const violations = await s.evaluate(async () => {
    const result = await window.axe.run(document, { resultTypes: ['violations'] });
    return result.violations.map((v) => `${v.id} (${v.impact}): ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
  });
  results.push({ state, violations });
}

// Page side: what scrolls sideways on a narrow screen.
export function sidewaysInPage() {
  const width = document.documentElement.clientWidth;
  const over = [];
  if (document.documentElement.scrollWidth > width) over.push(`page ${document.documentElement.scrollWidth} > ${width}`);
  for (const d of document.querySelectorAll('dialog')) {
    if (!d.open) continue;
    const r = d.getBoundingClientRect();
    if (d.scrollWidth > d.clientWidth) over.push(`dialog ${d.scrollWidth} > ${d.clientWidth}`);
    if (r.left < 0 || r.right > width) over.push(`dialog ${r.left}..${r.right} outside 0..${width}`);
  }
  return over;
}

// What Chromium's accessibility tree should say of the loan's fields and
// periods: description, and each period's group and place.
function expectedLoanTree() {
  const periods = Object.values(PERIOD);
  return {
    fields: { [LABEL.principal]: '', [LABEL.rate]: '%', [LABEL.term]: 'years' },
    periods: periods.map((name, i) => `${name}: ${LOAN_GROUP} ${i + 1} of ${periods.length}`),
  };
}
const LOAN_GROUP = 'Instalment Period';

async function loanTree(s) {
  const { nodes } = await s.cdp.send('Accessibility.getFullAXTree');
  const byId = new Map(nodes.map((n) => [n.nodeId, n]));
  const value = (n, key) => n[key]?.value ?? '';
  // The tree's properties leave out the place in a set: the element's.
  const place = async (n) => {
    const { node } = await s.cdp.send('DOM.describeNode', { backendNodeId: n.backendDOMNodeId });
    const attributes = new Map();
    for (let i = 0; i + 1 < (node.attributes ?? []).length; i += 2) attributes.set(node.attributes[i], node.attributes[i + 1]);
    return `${attributes.get('aria-posinset')} of ${attributes.get('aria-setsize')}`;
  };
  const groupOf = (n) => {
    for (let up = byId.get(n.parentId); up; up = byId.get(up.parentId)) {
      if (value(up, 'role') === 'radiogroup') return value(up, 'name');
    }
    return '(none)';
  };
  const shown = nodes.filter((n) => !n.ignored);
  const fields = {};
  for (const n of shown.filter((n) => value(n, 'role') === 'textbox')) {
    const name = value(n, 'name');
    if (name in expectedLoanTree().fields) fields[name] = value(n, 'description');
  }
  const periods = [];
  for (const n of shown.filter((n) => value(n, 'role') === 'radio')) {
    periods.push(`${value(n, 'name')}: ${groupOf(n)} ${await place(n)}`);
  }
  return { fields, periods };
}

// Page side: the open windows whose own content scrolls. At the designed
// size a window fits its content, and a scrollable one (by a pixel is
// enough) lets WebKitGTK lay its scroll bar over the title bar's close.
export function scrollingWindowsInPage() {
  return [...document.querySelectorAll('dialog[open]')]
    .filter((d) => d.scrollHeight > d.clientHeight || d.scrollWidth > d.clientWidth)
    .map((d) => `${d.getAttribute('aria-labelledby') && document.getElementById(d.getAttribute('aria-labelledby')).textContent}: `
      + `${d.scrollWidth}x${d.scrollHeight} in ${d.clientWidth}x${d.clientHeight}`);
}

// After a result, read out through the window's live region.
async function expectNoWindowScrolls(s, when) {
  const scrolling = await s.evaluate(scrollingWindowsInPage);
  if (scrolling.length) throw new Error(`windows scroll ${when}: ${scrolling.join('; ')}`);
}

export const CASES = {
  // Every window once, as a user goes through them.
  async session(t) {
    const s = t.session;
    await start(s, t.url);
    const first = await s.find('button', TOOL_BUTTONS[METRIC]);
    await expectFocus(s, first, 'the first tool button has the focus at start');

    await openTool(s, METRIC);
    const field = await s.find('textbox', METRIC_FIELD);
    await waitForValue(s, field, '', 'the conversion field opens empty');
    const inches = EXAMPLE.inches;
    await convert(s, inches.in, BUTTON.in_to_mm, inches.mm);
    await s.click(await s.find('button', BUTTON.mm_to_in));
    await waitForValue(s, field, inches.in, 'converted back');
    await t.shot('metric');
    await expectNoWindowScrolls(s, 'after the metric result');
    await closeWith(s, METRIC, BUTTON.close);

    const loan = EXAMPLE.loan;
    await openTool(s, LOAN);
    await calculateLoan(s, loan.principal, loan.rate, loan.term, PERIOD[12]);
    const result = await s.find('textbox', LABEL.instalment);
    await waitForValue(s, result, loan.monthly, 'the monthly instalment');
    await s.click(await s.find('radio', PERIOD[365]));
    await s.click(await s.find('button', BUTTON.calculate));
    await waitForValue(s, result, loan.daily, 'the daily instalment');
    await t.shot('loan');
    await expectNoWindowScrolls(s, 'after the loan result');
    await closeWith(s, LOAN, BUTTON.exit);
    // A fresh window each time, not the one closed before.
    await openTool(s, LOAN);
    await waitForValue(s, await s.find('textbox', LABEL.principal), '', 'a new loan window is empty');
    const once = await s.find('radio', PERIOD[1]);
    await waitFor(() => s.evaluate((el) => el.checked, once), `"${PERIOD[1]}" chosen again`);
    await closeWith(s, LOAN, BUTTON.exit);

    await openTool(s, CARD);
    await validateCard(s, CARD_NUMBER, VALID);
    await t.shot('card');
    await expectNoWindowScrolls(s, 'after the card result');
    await closeWith(s, CARD, BUTTON.exit);

    await t.shot('launcher');
    await s.click(await s.find('button', BUTTON.exit));
    await waitForDialogClosed(s, LAUNCHER);
  },

  // Faulty inputs raise boxes one after another over the loan window; Enter
  // and Escape dismiss a box, not the window; the last faulty field keeps
  // the focus, and the calculation still ran.
  async messages(t) {
    const s = t.session;
    await start(s, t.url);
    await openTool(s, LOAN);
    await calculateLoan(s, '', 'x', '1', PERIOD[1]);
    await answerMessage(s, MESSAGE.no_principal, 'Enter');
    await t.shot('message');
    await answerMessage(s, MESSAGE.invalid_rate, 'Escape');
    await expectFocus(s, await s.find('textbox', LABEL.rate), 'the focus is on the rate field after the last box');
    await waitForDialogs(s, [LAUNCHER, LOAN], 'the loan window is still open');

    await calculateLoan(s, '-1000', '12', '1', PERIOD[12]);
    await answerMessage(s, MESSAGE.negative_principal, 'click');
    await expectFocus(s, await s.find('textbox', LABEL.principal), 'the focus is on the principal');
    await waitForValue(s, await s.find('textbox', LABEL.instalment), '-88.85', 'a negative principal is still computed');
  },

  // The decimal separator follows the browser's language.
  async locale(t) {
    const s = t.session;
    await start(s, t.url);
    await openTool(s, METRIC);
    await convert(s, EXAMPLE.inches_comma.in, BUTTON.in_to_mm, EXAMPLE.inches_comma.mm);
  },

  // A one-line field keeps the first line of the browser's own paste.
  async paste(t) {
    const s = t.session;
    await start(s, t.url);
    await openTool(s, METRIC);
    const field = await s.find('textbox', METRIC_FIELD);
    // The page leaves the paste to the browser (a page that cancels it
    // fails Lighthouse's paste-preventing-inputs).
    assert.ok(await s.evaluate((el) => el.dispatchEvent(new ClipboardEvent('paste', { cancelable: true })), field),
              'the paste is not cancelled');
    await pasteInto(s, field, '7.5\n8');
    await waitForValue(s, field, '7.5', 'the first line of the paste');
    await s.click(await s.find('button', BUTTON.in_to_mm));
    await waitForValue(s, field, '190.5', 'the pasted number converted');
  },

  // The masked card field: leaving it half filled is refused with a box
  // and the focus comes back; Escape restores its text without closing
  // the window, after which the focus may leave.
  async mask(t) {
    const s = t.session;
    await start(s, t.url);
    await openTool(s, CARD);
    const field = await s.find('textbox', CARD_FIELD);
    await s.evaluate((el) => el.focus(), field);
    const before = await valueOf(s, field);
    const digits = CARD_NUMBER.slice(0, 4);
    await s.typeKeys(digits);
    // Typed from the start of an empty field, they fill its first places.
    await waitForValue(s, field, digits + before.slice(digits.length), 'the digits went in');
    await s.press('Tab');
    await answerMessage(s, MESSAGE.refused, 'Enter');
    await expectFocus(s, field, 'the focus is back in the card field');
    await s.press('Escape');
    await waitForValue(s, field, before, 'Escape restored the text');
    await waitForDialogs(s, [LAUNCHER, CARD], 'Escape left the window open');
    await s.press('Tab');
    await expectFocus(s, await s.find('button', BUTTON.validate), 'the focus may leave now');
    await waitForDialogs(s, [LAUNCHER, CARD], 'no box this time');
    // The field is wider than its positions: a click in the middle of the
    // empty field lands on the first one, and the number typed next fills it.
    await s.click(field);
    await expectFocus(s, field, 'the click put the focus in the card field');
    await s.typeKeys(CARD_NUMBER);
    await waitForValue(s, field, CARD_NUMBER, 'the number typed after the click fills the field');
  },

  // Installed on the first visit, the site starts and calculates with the
  // server gone; a new version on the server is taken on the next load.
  async offline(t) {
    const s = t.session;
    await start(s, t.url);
    const version = await waitFor(() => s.evaluate(async () => {
      const registration = await navigator.serviceWorker.ready;
      return registration.active.scriptURL && (await (await caches.keys()).find((k) => k.startsWith('kelvo-')));
    }), 'the service worker to have its cache');
    await t.stopServer();
    await s.reload();
    await waitForDialog(s, LAUNCHER);
    await openTool(s, METRIC);
    await convert(s, EXAMPLE.inches.in, BUTTON.in_to_mm, EXAMPLE.inches.mm);

    // A new version: the worker script changes, the page carries a marker.
    await t.publishNewVersion();
    await t.startServer();
    await s.reload();
    await waitFor(() => s.evaluate(async (old) => {
      const names = await caches.keys();
      return !names.includes(old) && names.some((k) => k.startsWith('kelvo-'));
    }, version), 'the new version to replace the old cache');
    await s.reload();
    await waitForDialog(s, LAUNCHER);
    assert.ok(await s.evaluate(() => document.documentElement.hasAttribute('data-new-version')),
              'the next load shows the new version');
  },

  // axe-core finds nothing in any state: the launcher, each tool, a box.
  async axe(t) {
    const s = t.session;
    const results = [];
    await start(s, t.url);
    await audit(s, 'launcher', results);
    for (const tool of [METRIC, LOAN, CARD]) {
      await openTool(s, tool);
      await audit(s, tool, results);
      if (tool === CARD) {
        await validateCard(s, '4111111111111112', INVALID);
        await audit(s, `${tool}, verdict shown`, results);
      }
      if (tool === LOAN) {
        await calculateLoan(s, '', '12', '1', PERIOD[12]);
        await waitForDialog(s, TITLE);
        await audit(s, 'message box', results);
        await answerMessage(s, MESSAGE.no_principal, 'Enter');
      }
      await closeWith(s, tool, tool === METRIC ? BUTTON.close : BUTTON.exit);
    }
    for (const r of results) t.log(`axe ${r.state}: ${r.violations.length ? r.violations.join('; ') : 'no violation'}`);
    assert.deepEqual(results.filter((r) => r.violations.length), [], 'no axe violation in any state');
  },

  // Chromium's accessibility tree for the loan, in the designed layout and
  // in the touch layout: the units describe their fields, and the periods
  // are one group named by its caption, each with its place in it.
  async 'accessibility-tree'(t) {
    const s = t.session;
    if (s.engine !== 'chromium') t.skip(`${s.engine} has no accessibility tree over its driver here`);
    s.cdp ??= await s.page.createCDPSession();
    for (const layout of ['designed', 'touch']) {
      if (layout === 'touch') await s.setTouchScreen(360, 640, 3);
      await start(s, t.url);
      await openTool(s, LOAN);
      const want = expectedLoanTree();
      const seen = await waitForRead(() => loanTree(s), (tree) => JSON.stringify(tree) === JSON.stringify(want),
        `the ${layout} layout's accessibility tree`).catch(async () => loanTree(s));
      assert.deepEqual(seen, want, `the ${layout} layout's fields and periods`);
    }
  },

  // A phone: 360×640, touch where the driver can emulate it. Nothing
  // scrolls sideways in any state, and the number fields ask for a number
  // keyboard.
  async phone(t) {
    const s = t.session;
    await s.setTouchScreen(360, 640);
    await start(s, t.url);
    const check = async (state) => {
      assert.deepEqual(await s.evaluate(sidewaysInPage), [], `nothing scrolls sideways: ${state}`);
    };
    await check('launcher');
    for (const tool of [METRIC, LOAN, CARD]) {
      await s.tap(await s.find('button', TOOL_BUTTONS[tool]));
      await waitForDialog(s, tool);
      await check(tool);
      if (tool === LOAN) {
        await fill(s, LABEL.rate, '12');
        await fill(s, LABEL.term, '1');
        await s.tap(await s.find('button', BUTTON.calculate));
        await waitForDialog(s, TITLE);
        await check('message box');
        const box = await s.find('alertdialog', TITLE);
        await s.tap(await s.find('button', BUTTON.ok));
        await waitForClosed(s, box, 'the box to close');
      }
      await s.tap(await s.find('button', tool === METRIC ? BUTTON.close : BUTTON.exit));
      await waitForDialogClosed(s, tool);
    }
    await s.tap(await s.find('button', TOOL_BUTTONS[LOAN]));
    await waitForDialog(s, LOAN);
    const modes = [];
    for (const label of [LABEL.principal, LABEL.rate, LABEL.term]) {
      modes.push(await s.evaluate((el) => el.inputMode, await s.find('textbox', label)));
    }
    for (const mode of modes) assert.ok(['decimal', 'numeric'].includes(mode), `number keyboard (${modes})`);
  },

  // A card number is never kept: not in any storage, cache or the address.
  async privacy(t) {
    const s = t.session;
    await start(s, t.url);
    await s.evaluate(() => navigator.serviceWorker?.ready);
    await openTool(s, CARD);
    const field = await s.find('textbox', CARD_FIELD);
    assert.equal(await s.evaluate((el) => el.autocomplete, field), 'off', 'the browser does not remember it');
    await validateCard(s, CARD_NUMBER, VALID);
    await validateCard(s, '5500000000000004', VALID);
    const stored = await s.evaluate(everythingStored);
    for (const number of [CARD_NUMBER, '5500000000000004']) {
      assert.ok(!stored.includes(number), `${number} is nowhere in storage`);
    }
  },
};
