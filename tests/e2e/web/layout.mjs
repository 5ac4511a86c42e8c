// The browser end-to-end cases of the layout at the sizes, zooms and font
// settings readers use: the answer to a press in sight on phones and
// tablets, every text whole and clear of its neighbours at a minimum and a
// larger default font size, the designed captions on one line, no hover
// colour left by a tap, the controls' edges against what is beside them, a
// message box's title in sight at 400 % zoom and a first visit that shows
// something while the program downloads.
import assert from 'node:assert/strict';
import { ENGINE_FONTS, ENGINE_SCHEMES, waitFor } from '../../../scripts/lib/web/drivers.mjs';
import { colourKit, everyState, kitted } from './colours.mjs';
import {
  doubleTextInPage, tap, tapAndType, tapCardNumber, tapLoan, tapOn, tapTool, tour, touchFactsInPage,
} from './phone.mjs';
import * as suite from './suite.mjs';

const { LAUNCHER, METRIC, LOAN, CARD, TITLE, TEXTS } = suite;
const { labels: LABEL, buttons: BUTTON, periods: PERIOD, examples: EXAMPLE, verdicts: VERDICT } = TEXTS;
// A number the card check refuses: the valid example with its last digit changed.
const INVALID_CARD = `${EXAMPLE.card.valid.slice(0, -1)}${(Number(EXAMPLE.card.valid.slice(-1)) + 1) % 10}`;
// How long an answer may take to come into sight once it is shown.
const IN_SIGHT_MS = 3000;
const PART_CONTRAST = 3;

// Page side: where an element is not wholly in sight: outside the page's
// viewport or cut off by an ancestor that clips or scrolls. '' when in sight.
export function outOfSightInPage(el) {
  const r = el.getBoundingClientRect();
  const view = window.visualViewport;
  let top = view ? view.offsetTop : 0, left = view ? view.offsetLeft : 0;
  let bottom = top + (view ? view.height : innerHeight), right = left + (view ? view.width : innerWidth);
  let by = 'the viewport';
  const narrow = (c, name) => {
    if (c.top > top) { top = c.top; by = name; }
    if (c.left > left) { left = c.left; by = name; }
    if (c.bottom < bottom) { bottom = c.bottom; by = name; }
    if (c.right < right) { right = c.right; by = name; }
  };
  const box = (e) => {
    // The client box: what an element's scrolled content shows through.
    const c = e.getBoundingClientRect();
    return { top: c.top + e.clientTop, left: c.left + e.clientLeft,
             bottom: c.top + e.clientTop + e.clientHeight, right: c.left + e.clientLeft + e.clientWidth };
  };
  for (let at = el.parentElement; at; at = at.parentElement) {
    if (getComputedStyle(at).overflow !== 'visible') narrow(box(at), at.className || at.localName);
  }
  const slack = 1;
  if (r.top >= top - slack && r.bottom <= bottom + slack && r.left >= left - slack && r.right <= right + slack) return '';
  return `${Math.round(r.top)}..${Math.round(r.bottom)} against ${Math.round(top)}..${Math.round(bottom)} (${by})`;
}

// Waits for `el` to be in sight; gives '' or what it saw last.
async function sightOf(s, el) {
  let seen = '';
  try {
    await waitFor(async () => !(seen = await s.evaluate(outOfSightInPage, el)), 'the answer in sight', IN_SIGHT_MS);
    return '';
  } catch {
    return seen;
  }
}

// Page side: the conversion buttons of the conversion window.
function directionsInPage(close) {
  const dialog = [...document.querySelectorAll('dialog[open]')].pop();
  return [...dialog.querySelectorAll('.kw-client button')].map((b) => b.textContent).filter((t) => t !== close);
}

// Page side: a field given a text as typing would give it.
function enterInPage(el, text) {
  el.value = text;
  el.dispatchEvent(new Event('input', { bubbles: true }));
}

// Each press whose answer is out of sight after it, as "what: where".
// Page side: how wide the loan window's controls are drawn, how far its
// controls are from being centred, and how many columns its periods take.
function loanLayoutInPage() {
  const dialog = [...document.querySelectorAll('dialog[open]')].pop();
  const page = document.documentElement.clientWidth;
  const controls = [...dialog.querySelectorAll('.kw-edit, .kw-button, .kw-radio')].map((el) => el.getBoundingClientRect());
  const left = Math.min(...controls.map((r) => r.left)), right = Math.max(...controls.map((r) => r.right));
  const columns = new Set([...dialog.querySelectorAll('.kw-radio')].map((el) => Math.round(el.getBoundingClientRect().left)));
  return {
    widest: Math.round(Math.max(...controls.map((r) => r.width))),
    offCentre: Math.round(Math.abs(left - (page - right))),
    columns: columns.size,
    touch: dialog.classList.contains('kw-touch'),
  };
}

// A phone's width, the most a tablet's tool is drawn at.
const PHONE_WIDTH = 480;

// Also gives how far below Validate the card verdict is and how the loan
// window is laid out.
async function answersOutOfSight(s) {
  const missed = [];
  const check = async (what, el) => {
    const where = await sightOf(s, el);
    if (where) missed.push(`${what}: ${where}`);
  };
  await tapTool(s, METRIC);
  const field = await s.find('textbox', LABEL.conversion);
  for (const direction of await s.evaluate(directionsInPage, BUTTON.close)) {
    await s.evaluate(enterInPage, field, '1');
    await tapOn(s, 'button', direction);
    await waitFor(async () => (await s.evaluate((el) => el.value, field)) !== '1', `an answer to ${direction}`);
    await check(direction, field);
  }
  await tapOn(s, 'button', BUTTON.close);
  await suite.waitForDialogClosed(s, METRIC);

  const instalment = await tapLoan(s);
  await check(BUTTON.calculate, instalment);
  const loanLayout = await s.evaluate(loanLayoutInPage);
  await tapOn(s, 'button', BUTTON.exit);
  await suite.waitForDialogClosed(s, LOAN);

  await tapTool(s, CARD);
  await tapCardNumber(s, EXAMPLE.card.valid);
  const validate = await s.find('button', BUTTON.validate);
  await tap(s, validate);
  const status = await s.find('status', VERDICT.valid);
  await check(BUTTON.validate, status);
  const gap = await s.evaluate((v, st) => Math.round(st.getBoundingClientRect().top - v.getBoundingClientRect().bottom),
                               validate, status);
  return { missed, gap, loanLayout };
}

const TOUCH_SIZES = [[360, 640], [390, 844], [844, 390], [768, 1024], [1024, 768]];

// A desktop at 400 % zoom: 1280×720 device pixels are 320×180 CSS px.
async function zoom400(s) {
  if (s.page) {
    await s.page.setViewport({ width: 320, height: 180, deviceScaleFactor: 4 }).catch(() => s.page.setViewport({ width: 320, height: 180 }));
  } else {
    await s.setTouchScreen(320, 180);
  }
}

async function viewportOf(s) { return s.evaluate(() => `${innerWidth}x${innerHeight}`); }

function answerCase(size, setup, { tablet = false } = {}) {
  return async (t) => {
    const s = t.session;
    await setup(s);
    await suite.start(s, t.url);
    const shown = await viewportOf(s);
    const { missed, gap, loanLayout: loan } = await answersOutOfSight(s);
    t.log(`${size} (shown ${shown}): ${missed.length} answers out of sight${missed.length ? `: ${missed.join('; ')}` : ''}; ` +
          `the verdict ${gap} px below ${BUTTON.validate}; the loan's widest control ${loan.widest} px, ` +
          `${loan.offCentre} px off centre, its periods in ${loan.columns} columns` +
          `${loan.touch ? '' : ' (the designed layout: a mouse and room for it)'}`);
    assert.deepEqual(missed, [], `every answer in sight at ${size}`);
    assert.ok(gap < 160, `the verdict near ${BUTTON.validate} (${gap} px below it)`);
    // A tablet's touch layout; a page that size with a mouse keeps the
    // designed layout (Firefox and WebKitGTK here: no touch screen).
    if (tablet && loan.touch) {
      assert.ok(loan.widest <= PHONE_WIDTH, `no control wider than a phone's ${PHONE_WIDTH} px on a tablet (${loan.widest})`);
      assert.ok(loan.offCentre <= 2, `the tool centred on a tablet (${loan.offCentre} px off)`);
      assert.ok(loan.columns >= 3, `the periods in more columns on a tablet (${loan.columns})`);
    }
  };
}

// Page side: every text in the open windows not wholly shown in its own
// box (its scroll size beyond its client size) or running over another
// control; each as a line.
export function textFaultsInPage() {
  const faults = [];
  // A live region for screen readers (a 1 px box) is shown to no one.
  const shown = (el) => {
    const r = el.getBoundingClientRect();
    return el.getClientRects().length > 0 && getComputedStyle(el).visibility === 'visible' && (r.width > 1 || r.height > 1);
  };
  const ownText = (el) => (el instanceof HTMLInputElement ? (el.type === 'text' ? el.value : '')
    : [...el.childNodes].filter((n) => n.nodeType === Node.TEXT_NODE).map((n) => n.data).join('').trim());
  const textBox = (el) => {
    if (el instanceof HTMLInputElement) return null;
    const range = document.createRange();
    range.selectNodeContents(el);
    return range.getBoundingClientRect();
  };
  const meet = (a, b) => a.left < b.right - 0.5 && b.left < a.right - 0.5 && a.top < b.bottom - 0.5 && b.top < a.bottom - 0.5;
  for (const dialog of document.querySelectorAll('dialog[open]')) {
    const controls = [...dialog.querySelectorAll('.kw-client > :not(.kw-row), .kw-row > *')].filter(shown);
    for (const el of [dialog, ...dialog.querySelectorAll('*')]) {
      const text = ownText(el);
      if (!text || !shown(el)) continue;
      const name = `${el.localName}.${[...el.classList].join('.')} "${text.slice(0, 24)}"`;
      if (el.scrollWidth > el.clientWidth + 1 || el.scrollHeight > el.clientHeight + 1) {
        faults.push(`${name}: ${el.scrollWidth}x${el.scrollHeight} in ${el.clientWidth}x${el.clientHeight}`);
      }
      const own = controls.find((c) => c.contains(el));
      const box = textBox(el);
      if (!own || !box) continue;
      for (const other of controls) {
        if (other !== own && meet(box, other.getBoundingClientRect())) {
          faults.push(`${name} over ${other.className} "${(other.textContent || other.value || '').slice(0, 24)}"`);
        }
      }
    }
  }
  return faults;
}

// The card window with the invalid verdict, opened from the launcher by taps.
async function invalidVerdict(s, visit) {
  await tapTool(s, CARD);
  await tapCardNumber(s, INVALID_CARD);
  await tapOn(s, 'button', BUTTON.validate);
  await s.find('status', VERDICT.invalid);
  await visit('card, the invalid verdict');
}

function wholeTextCase(width, height, { doubled = false } = {}) {
  return async (t) => {
    const s = t.session;
    await s.setTouchScreen(width, height, 3);
    await suite.start(s, t.url);
    const shown = await viewportOf(s);
    const faults = [];
    const visit = async (state) => {
      if (doubled) await s.evaluate(doubleTextInPage);
      const seen = await s.evaluate(textFaultsInPage);
      faults.push(...seen.map((f) => `${state}: ${f}`));
    };
    await tour(s, visit);
    await invalidVerdict(s, visit);
    t.log(`${width}x${height} (shown ${shown})${doubled ? ', text doubled' : ''}: ${faults.length} texts cut or overlapping`);
    assert.deepEqual(faults, [], `every text whole at ${width}x${height}${doubled ? ' with the text doubled' : ''}`);
  };
}

// The reader's font settings on a desktop-sized page: no text cut or
// over another; `least` the smallest text size as shown, where asked.
function fontsCase(label, least) {
  return async (t) => {
    const s = t.session;
    if (!ENGINE_FONTS.includes(s.engine)) t.skip(`${s.engine}'s driver cannot set the font sizes`);
    const faults = [];
    let smallest = Infinity;
    await everyState(s, t.url, async (state) => {
      const seen = await s.evaluate(textFaultsInPage);
      faults.push(...seen.map((f) => `${state}: ${f}`));
      const { smallestText } = await s.evaluate(touchFactsInPage);
      smallest = Math.min(smallest, smallestText.px);
    });
    t.log(`${label}: ${faults.length} texts cut or overlapping, the smallest text ${smallest} px`);
    assert.deepEqual(faults, [], `no text cut or overlapping at ${label}`);
    if (least) assert.ok(smallest >= least, `every text at least ${least} px at ${label} (the smallest ${smallest} px)`);
  };
}

// Page side: each button's caption: its lines and whether it keeps clear of
// the focus ring drawn inside the border.
function captionsInPage() {
  const dialog = [...document.querySelectorAll('dialog[open]')].pop();
  return [...dialog.querySelectorAll('.kw-client button')].filter((b) => b.getClientRects().length).map((button) => {
    const range = document.createRange();
    range.selectNodeContents(button);
    const tops = new Set([...range.getClientRects()].map((r) => Math.round(r.top)));
    const text = range.getBoundingClientRect(), box = button.getBoundingClientRect();
    const inset = -parseFloat(getComputedStyle(button).outlineOffset) || 0;
    return {
      caption: button.textContent,
      lines: tops.size,
      clear: text.left >= box.left + inset - 0.01 && text.right <= box.right - inset + 0.01,
    };
  });
}

// Page side: the lowest contrast of each control's edges, each side against
// the control's own colour and what is around it.
function edgesInPage() {
  const { contrast, backgroundOf, colourOf, windowName } = colourKit();
  const edges = [];
  for (const dialog of document.querySelectorAll('dialog[open]')) {
    for (const el of dialog.querySelectorAll('.kw-button, .kw-edit, .kw-panel')) {
      if (!el.getClientRects().length) continue;
      const style = getComputedStyle(el);
      const around = backgroundOf(el.parentElement), own = backgroundOf(el);
      for (const side of ['Top', 'Right', 'Bottom', 'Left']) {
        if (style[`border${side}Style`] === 'none' || !parseFloat(style[`border${side}Width`])) continue;
        const edge = colourOf(style[`border${side}Color`]);
        edges.push({
          what: `${windowName(dialog)}: ${el.className.split(' ').pop()}${el.disabled ? ':disabled' : ''} ${side.toLowerCase()}`,
          ratio: Math.min(contrast(edge, around), contrast(edge, own)),
        });
      }
    }
  }
  return edges;
}

function edgesCase(scheme) {
  return async (t) => {
    const s = t.session;
    if (!ENGINE_SCHEMES[s.engine].includes(scheme)) {
      t.skip(`${s.engine} has no ${scheme} scheme`);
    }
    const low = new Map();
    await everyState(s, t.url, async () => {
      for (const edge of await s.evaluate(kitted(edgesInPage))) {
        const kind = edge.what.replace(/ (top|right|bottom|left)$/, '');
        if (!low.has(kind) || edge.ratio < low.get(kind).ratio) low.set(kind, edge);
      }
    });
    const all = [...low.values()];
    const lowest = all.reduce((a, b) => (b.ratio < a.ratio ? b : a));
    t.log(`${scheme}: the lowest edge ${lowest.ratio.toFixed(2)}:1 (${lowest.what}); ${all.map((e) => `${e.what} ${e.ratio.toFixed(2)}`).join(', ')}`);
    assert.deepEqual(all.filter((e) => e.ratio < PART_CONTRAST).map((e) => `${e.what} ${e.ratio.toFixed(2)}:1`), [],
                     `every edge at least ${PART_CONTRAST}:1 in the ${scheme} scheme`);
  };
}

export const OPTIONS = {
  'fonts-minimum-22': { fonts: { minimum: 22 } },
  'fonts-default-32': { fonts: { standard: 32 } },
  'edges-light': { scheme: 'light' },
  'edges-dark': { scheme: 'dark' },
};

export const CASES = {
  ...Object.fromEntries(TOUCH_SIZES.map(([w, h]) => [`answer-${w}x${h}`,
    answerCase(`${w}x${h}`, (s) => s.setTouchScreen(w, h, 3), { tablet: Math.min(w, h) >= 700 })])),
  'answer-zoom-400': answerCase('400 % zoom', zoom400),

  'whole-text-320': wholeTextCase(320, 640),
  'whole-text-doubled': wholeTextCase(360, 640, { doubled: true }),

  'fonts-minimum-22': fontsCase('a minimum font size of 22 px'),
  'fonts-default-32': fontsCase('a default font size of 32 px', 22),

  // The designed layout: every caption on one line, clear of the focus ring.
  async 'captions-one-line'(t) {
    const s = t.session;
    const faults = [];
    await everyState(s, t.url, async (state) => {
      for (const c of await s.evaluate(captionsInPage)) {
        if (c.lines !== 1 || !c.clear) faults.push(`${state}: "${c.caption}" ${c.lines} lines${c.clear ? '' : ', under the focus ring'}`);
      }
    });
    t.log(`${faults.length} captions wrapped or under the focus ring${faults.length ? `: ${faults.join('; ')}` : ''}`);
    assert.deepEqual(faults, [], 'every caption on one line, clear of the focus ring');
  },

  // A tapped button looks as the others do once the finger has left.
  async 'tap-no-hover'(t) {
    const s = t.session;
    await s.setTouchScreen(360, 640, 3);
    await suite.start(s, t.url);
    if (!s.touch || await s.evaluate(() => matchMedia('(hover: hover)').matches)) {
      t.skip(`${s.engine}'s driver has no touch screen: its pointer hovers`);
    }
    await tapTool(s, METRIC);
    await tapAndType(s, LABEL.conversion, EXAMPLE.inches.in);
    const tapped = await s.find('button', BUTTON.in_to_mm);
    await tap(s, tapped);
    await suite.waitForValue(s, await s.find('textbox', LABEL.conversion), EXAMPLE.inches.mm, 'converted by a tap');
    const other = await s.find('button', BUTTON.mm_to_in);
    const look = (el) => s.evaluate((b) => `${getComputedStyle(b).backgroundColor} ${getComputedStyle(b).borderTopColor}`, el);
    assert.equal(await look(tapped), await look(other), 'the tapped button keeps no hover colour');
  },

  'edges-light': edgesCase('light'),
  'edges-dark': edgesCase('dark'),

  // A message box at 400 % zoom opens with its title in sight, its text
  // the longest of the loan window's.
  async 'box-zoom-400'(t) {
    const s = t.session;
    await zoom400(s);
    await suite.start(s, t.url);
    await suite.openTool(s, LOAN);
    await suite.calculateLoan(s, 'x', EXAMPLE.loan.rate, EXAMPLE.loan.term, PERIOD[12]);
    await suite.waitForDialog(s, TITLE);
    const box = await s.find('alertdialog', TITLE);
    const title = await s.evaluate((d) => d.querySelector('.kw-title'), box);
    const where = await sightOf(s, title);
    t.log(`400 % zoom (shown ${await viewportOf(s)}): the box's title ${where || 'in sight'}`);
    assert.equal(where, '', "the box's title in sight");
  },

  // A first visit on a slow line: while the program downloads the page
  // says so, on the launcher's face on a phone, and the note goes once
  // the launcher is there.
  async 'first-visit'(t) {
    const s = t.session;
    if (!s.page || s.engine !== 'chromium') t.skip(`${s.engine}'s driver cannot hold a download`);
    await s.setTouchScreen(360, 640, 3);
    const held = [];
    await s.page.setRequestInterception(true);
    s.page.on('request', (r) => (r.url().endsWith('.wasm') ? held.push(r) : r.continue()));
    await s.page.goto(t.url, { waitUntil: 'domcontentloaded' });
    await waitFor(() => held.length, 'the program to be asked for');
    const early = await s.evaluate(() => ({
      note: document.getElementById('kelvo').innerText.trim(),
      page: getComputedStyle(document.body).backgroundColor,
    }));
    held.forEach((r) => r.continue());
    await suite.waitForDialog(s, LAUNCHER);
    const later = await s.evaluate(() => ({
      note: document.getElementById('kelvo').innerText.replace(/\s+/g, ' ').trim(),
      face: getComputedStyle(document.querySelector('dialog[open]')).backgroundColor,
    }));
    t.log(`while downloading: "${early.note}" on ${early.page}; the launcher's face ${later.face}`);
    assert.ok(early.note, 'the page says something while the program downloads');
    assert.equal(early.page, later.face, "the page is the launcher's face before the launcher");
    assert.ok(!later.note.includes(early.note), 'the note is gone once the launcher is there');
  },
};
