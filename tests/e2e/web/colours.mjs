// The windows' colours in each scheme a user can ask for: the light look,
// a dark scheme (prefers-color-scheme) and forced colours (a high-contrast
// theme). Every text is measured against what it is drawn on, in the page,
// and axe-core's colour rules run in every state; under forced colours the
// frames, borders and focus rings must stay visible too. A scheme changed
// while a window is open recolours it. The error box's icon is an image of
// its own, not part of the message.
import assert from 'node:assert/strict';
import { ENGINE_SCHEMES, waitFor, waitForRead } from '../../../scripts/lib/web/drivers.mjs';
import * as suite from './suite.mjs';

const { LAUNCHER, METRIC, LOAN, CARD, TITLE, TEXTS } = suite;
const { labels: LABEL, buttons: BUTTON, periods: PERIOD, examples: EXAMPLE } = TEXTS;
// WCAG 2 AA: text 4.5:1, what a control is made out by 3:1.
const TEXT_CONTRAST = 4.5;
const PART_CONTRAST = 3;

// Page side: the WCAG contrast of every text in the open windows with what
// it is drawn on, read from the computed styles (forced colours included).
// Serialised into the page with the helpers it needs.
function textContrastsInPage() {
  const { contrast, backgroundOf, colourOf, over, windowName } = colourKit();
  const texts = [];
  const forced = matchMedia('(forced-colors: active)').matches;
  for (const dialog of document.querySelectorAll('dialog[open]')) {
    for (const el of [dialog, ...dialog.querySelectorAll('*')]) {
      if (!el.getClientRects().length) continue;
      const style = getComputedStyle(el);
      if (style.visibility !== 'visible') continue;
      const text = el instanceof HTMLInputElement
        ? (el.type === 'text' ? el.value : '')
        : [...el.childNodes].filter((n) => n.nodeType === Node.TEXT_NODE).map((n) => n.data).join('').trim();
      if (!text) continue;
      let opacity = 1;
      for (let e = el; e && e !== dialog.parentElement; e = e.parentElement) opacity *= Number(getComputedStyle(e).opacity);
      // What paints the text: its fill colour where set, but forced colours
      // replace the text's colour only (Chromium reports the fill as set).
      const painted = colourOf((!forced && style.webkitTextFillColor) || style.color);
      const bg = backgroundOf(el);
      const fg = over([...painted.slice(0, 3), painted[3] * opacity], bg);
      texts.push({
        window: el.closest('.kw-status') ? 'status bar' : windowName(dialog),
        what: `${el.localName}.${[...el.classList].join('.')}${el.disabled ? ':disabled' : ''} "${text.slice(0, 24)}"`,
        ratio: contrast(fg, bg),
      });
    }
  }
  return texts;
}

// Page side, forced colours: the parts a user makes a window out by, each
// against what is beside it. Gives the ones that cannot be told apart.
function unseenPartsInPage(least) {
  const { contrast, backgroundOf, colourOf, windowName } = colourKit();
  const unseen = [];
  const border = (el, side) => {
    const style = getComputedStyle(el);
    if (style[`border${side}Style`] === 'none' || parseFloat(style[`border${side}Width`]) === 0) return null;
    return colourOf(style[`border${side}Color`]);
  };
  const check = (what, el, colour, against) => {
    const ratio = colour ? contrast(colour, against) : 0;
    if (ratio < least) unseen.push(`${what} ${ratio.toFixed(2)}:1`);
  };
  const page = backgroundOf(document.body);
  for (const dialog of document.querySelectorAll('dialog[open]')) {
    const name = windowName(dialog);
    const face = backgroundOf(dialog.querySelector('.kw-client'));
    check(`${name}: frame`, dialog, border(dialog, 'Top'), page);
    const title = dialog.querySelector('.kw-title');
    const titleBackground = backgroundOf(title);
    const titleEdge = border(title, 'Bottom');
    const told = Math.max(contrast(titleBackground, face), titleEdge ? contrast(titleEdge, face) : 0);
    if (told < least) unseen.push(`${name}: title bar against the window ${told.toFixed(2)}:1`);
    for (const control of dialog.querySelectorAll('.kw-button, .kw-edit, .kw-panel')) {
      if (!control.getClientRects().length) continue;
      const around = backgroundOf(control.parentElement);
      const edge = border(control, 'Left');
      const own = backgroundOf(control);
      const ratio = Math.max(edge ? contrast(edge, around) : 0, contrast(own, around));
      if (ratio < least) unseen.push(`${name}: ${control.className} "${control.textContent || control.value}" ${ratio.toFixed(2)}:1`);
    }
  }
  return unseen;
}

// Page side: how the focused control shows its focus: its outline, or the
// border it has only while focused, against what is beside it.
function focusRingInPage() {
  const { contrast, backgroundOf, colourOf } = colourKit();
  const el = document.activeElement;
  const style = getComputedStyle(el);
  const around = backgroundOf(el.parentElement);
  const described = `${el.localName}.${el.className} ${JSON.stringify(el.getAttribute('aria-label') ?? el.textContent)}`;
  let ratio = 0;
  if (style.outlineStyle !== 'none' && parseFloat(style.outlineWidth) > 0) {
    ratio = Math.max(contrast(colourOf(style.outlineColor), around), contrast(colourOf(style.outlineColor), backgroundOf(el)));
  }
  return { control: described, ratio };
}

// Page side: the colour helpers above share, given as one function so that
// each page-side function carries it along (see kitted below).
export function colourKit() {
  const canvas = document.createElement('canvas').getContext('2d', { willReadFrequently: true });
  // [r, g, b, alpha] of a computed colour, whatever notation the engine uses.
  const colourOf = (css) => {
    const rgb = /^rgba?\(([^)]*)\)$/.exec(css);
    if (rgb) {
      const parts = rgb[1].split(/[\s,/]+/).filter(Boolean).map(Number);
      return [parts[0], parts[1], parts[2], parts.length > 3 ? parts[3] : 1];
    }
    canvas.clearRect(0, 0, 1, 1);
    canvas.fillStyle = css;
    canvas.fillRect(0, 0, 1, 1);
    const d = canvas.getImageData(0, 0, 1, 1).data;
    return [d[0], d[1], d[2], d[3] / 255];
  };
  const over = (top, bottom) => {
    const a = top[3] + bottom[3] * (1 - top[3]);
    return [0, 1, 2].map((i) => (top[i] * top[3] + bottom[i] * bottom[3] * (1 - top[3])) / (a || 1)).concat(a);
  };
  // What an element is drawn on: its own and its ancestors' backgrounds,
  // down to the first opaque one (the page's own canvas below them all).
  const backgroundOf = (el) => {
    const layers = [];
    for (let e = el; e; e = e.parentElement) {
      const c = colourOf(getComputedStyle(e).backgroundColor);
      if (c[3] > 0) layers.push(c);
      if (c[3] >= 1) break;
    }
    let colour = colourOf(getComputedStyle(document.documentElement).color).slice(0, 3).every((v) => v > 128)
      ? [0, 0, 0, 1] : [255, 255, 255, 1];
    for (const layer of layers.reverse()) colour = over(layer, colour);
    return colour;
  };
  const luminance = (c) => {
    const [r, g, b] = c.slice(0, 3).map((v) => {
      const s = v / 255;
      return s <= 0.04045 ? s / 12.92 : ((s + 0.055) / 1.055) ** 2.4;
    });
    return 0.2126 * r + 0.7152 * g + 0.0722 * b;
  };
  const contrast = (a, b) => {
    const [hi, lo] = [luminance(a), luminance(b)].sort((x, y) => y - x);
    return (hi + 0.05) / (lo + 0.05);
  };
  const windowName = (dialog) => dialog.querySelector('.kw-caption')?.textContent ?? '';
  return { colourOf, over, backgroundOf, contrast, windowName };
}

// A page-side function with the colour helpers defined before it.
export const kitted = (fn) => new Function('...args', `${colourKit}\nreturn (${fn})(...args);`);

// Page side: axe-core's colour rules over the whole page: the violations,
// and the lowest contrast axe measured on each window's text.
async function axeColoursInPage() {
  const result = await window.axe.run(document, { runOnly: { type: 'rule', values: ['color-contrast', 'link-in-text-block'] } });
  const captionOf = (selector) => {
    const el = document.querySelector(selector);
    return el?.closest('.kw-status') ? 'status bar' : el?.closest('dialog')?.querySelector('.kw-caption')?.textContent ?? '';
  };
  const lowest = {};
  for (const node of result.passes.flatMap((r) => r.nodes)) {
    const ratio = node.any.find((c) => c.data?.contrastRatio)?.data.contrastRatio;
    const name = captionOf(node.target[0]);
    if (ratio && !(lowest[name] <= ratio)) lowest[name] = ratio;
  }
  return {
    violations: result.violations.flatMap((v) => v.nodes.map((n) => `${v.id}: ${n.target.join(' ')} ${n.any[0]?.message ?? ''}`)),
    incomplete: result.incomplete.flatMap((v) => v.nodes.map((n) => `${v.id}: ${n.target.join(' ')}`)),
    lowest,
  };
}

const WINDOW_NAMES = { [LAUNCHER]: 'launcher', [METRIC]: 'conversion', [LOAN]: 'loan', [CARD]: 'card', [TITLE]: 'message box' };

// Each state a user meets, in turn: `visit(state)` is called in each.
export async function everyState(s, url, visit) {
  await suite.start(s, url);
  await visit('launcher');
  await suite.openTool(s, METRIC);
  await suite.convert(s, EXAMPLE.inches.in, BUTTON.in_to_mm, EXAMPLE.inches.mm);
  await visit('conversion, an answer shown');
  await suite.closeWith(s, METRIC, BUTTON.close);

  const loan = EXAMPLE.loan;
  await suite.openTool(s, LOAN);
  await suite.calculateLoan(s, '', loan.rate, loan.term, PERIOD[12]);
  await suite.waitForDialog(s, TITLE);
  await visit('message box');
  await suite.answerMessage(s, TEXTS.messages.no_principal, 'Enter');
  await suite.calculateLoan(s, loan.principal, loan.rate, loan.term, PERIOD[12]);
  await suite.waitForValue(s, await s.find('textbox', LABEL.instalment), loan.monthly, 'the monthly instalment');
  await visit('loan, the instalment shown');
  await suite.closeWith(s, LOAN, BUTTON.exit);

  await suite.openTool(s, CARD);
  await suite.validateCard(s, EXAMPLE.card.valid, TEXTS.verdicts.valid);
  await visit('card, the verdict in the status bar');
  await suite.closeWith(s, CARD, BUTTON.exit);
  await suite.openTool(s, CARD);
  await openErrorBox(s);
  await visit('error box');
}

// A fresh card window's field half filled and left: the program's error box.
async function openErrorBox(s) {
  await s.evaluate((el) => el.focus(), await s.find('textbox', LABEL.card));
  await s.typeKeys(EXAMPLE.card.valid.slice(0, 4));
  await s.press('Tab');
  await suite.waitForDialog(s, TITLE);
}

// Tab through the top window's stops once, each showing its focus ring
// (the program moves the focus a moment after the key). Controls are told
// apart by their place in the page.
async function focusRingsOfTopWindow(s) {
  const focusAt = () => s.evaluate(() => [...document.querySelectorAll('*')].indexOf(document.activeElement));
  const rings = [];
  const first = await focusAt();
  for (let at = first; rings.length < 16;) {
    await s.press('Tab');
    const was = at;
    at = await waitFor(async () => { const now = await focusAt(); return now !== was && now; }, 'the focus to move on Tab');
    rings.push(await s.evaluate(kitted(focusRingInPage)));
    if (at === first) break;
  }
  return rings;
}

// Page side: the window face and the background the manifest gives an
// installed app's window before the page is drawn, as computed colours.
async function faceAndManifestInPage(dark) {
  const manifest = await (await fetch(document.querySelector('link[rel=manifest]').href)).json();
  const probe = document.createElement('div');
  probe.style.backgroundColor = (dark ? manifest.color_scheme_dark ?? {} : manifest).background_color ?? '';
  document.body.append(probe);
  const colours = [getComputedStyle(document.querySelector('dialog[open]')).backgroundColor, getComputedStyle(probe).backgroundColor];
  probe.remove();
  return colours;
}

async function checkScheme(t, scheme) {
  const s = t.session;
  const lowest = {};
  const axeLowest = {};
  const failures = [];
  await everyState(s, t.url, async (state) => {
    for (const text of await s.evaluate(kitted(textContrastsInPage))) {
      const name = WINDOW_NAMES[text.window] ?? text.window;
      if (!(lowest[name]?.ratio <= text.ratio)) lowest[name] = text;
      if (text.ratio < TEXT_CONTRAST) failures.push(`${state}: ${text.what} ${text.ratio.toFixed(2)}:1`);
    }
    await s.injectAxe();
    const axe = await s.evaluate(axeColoursInPage);
    failures.push(...axe.violations.map((v) => `${state}: axe ${v}`));
    for (const [window, ratio] of Object.entries(axe.lowest)) {
      const name = WINDOW_NAMES[window] ?? window;
      if (!(axeLowest[name] <= ratio)) axeLowest[name] = ratio;
    }
    if (axe.incomplete.length) t.log(`axe could not decide in ${state}: ${axe.incomplete.join(', ')}`);
    if (scheme === 'forced') {
      failures.push(...(await s.evaluate(kitted(unseenPartsInPage), PART_CONTRAST)).map((p) => `${state}: ${p}`));
      // Headless Firefox never gives the page the system focus: nothing
      // there matches :focus, so its rings cannot be seen.
      const focusable = await s.evaluate(() => document.hasFocus());
      if (!focusable && state === 'launcher') t.log(`${s.engine}: the page has no system focus; focus rings not checked`);
      if (focusable && state !== 'message box' && state !== 'error box') {
        for (const ring of await focusRingsOfTopWindow(s)) {
          if (ring.ratio < PART_CONTRAST) failures.push(`${state}: focus ring of ${ring.control} ${ring.ratio.toFixed(2)}:1`);
        }
      }
    }
  });
  for (const [name, text] of Object.entries(lowest)) {
    t.log(`${scheme} ${name}: lowest text contrast ${text.ratio.toFixed(2)}:1 (${text.what}); axe: ${axeLowest[name]?.toFixed(2) ?? '-'}:1`);
  }
  if (scheme !== 'forced') {
    const [face, manifest] = await s.evaluate(faceAndManifestInPage, scheme === 'dark');
    assert.equal(manifest, face, `the manifest's ${scheme} background is the window face`);
  }
  assert.deepEqual(failures, [], `every text at least ${TEXT_CONTRAST}:1 and nothing lost in the ${scheme} scheme`);
}

// A scheme the engine's driver cannot show: the case says so and is
// skipped (the runner's status 77).
function needScheme(t, scheme) {
  if (!ENGINE_SCHEMES[t.session.engine].includes(scheme)) t.skip(`${t.session.engine} cannot show the ${scheme} scheme`);
}

// Page side: the colours a window is drawn in now.
function windowColoursInPage(caption) {
  const dialog = [...document.querySelectorAll('dialog[open]')].find((d) => d.querySelector('.kw-caption').textContent === caption);
  const colours = (el) => [getComputedStyle(el).backgroundColor, getComputedStyle(el).color];
  return [dialog, dialog.querySelector('.kw-title'), dialog.querySelector('.kw-edit')].map(colours).flat().join(' ');
}

export const OPTIONS = {
  'colours-light': { scheme: 'light' },
  'colours-dark': { scheme: 'dark' },
  'colours-forced': { scheme: 'forced' },
  'scheme-change': { scheme: 'light' },
};

export const CASES = {
  async 'colours-light'(t) {
    await checkScheme(t, 'light');
  },

  async 'colours-dark'(t) {
    needScheme(t, 'dark');
    await checkScheme(t, 'dark');
  },

  async 'colours-forced'(t) {
    needScheme(t, 'forced');
    await checkScheme(t, 'forced');
  },

  // The user picks another scheme while the loan window is open: it is
  // recoloured at once, its texts still legible.
  async 'scheme-change'(t) {
    const s = t.session;
    if (!s.canSwitchScheme) t.skip(`${s.engine}'s driver sets the scheme only when the browser starts`);
    await suite.start(s, t.url);
    await suite.openTool(s, LOAN);
    const seen = [await s.evaluate(windowColoursInPage, LOAN)];
    for (const scheme of ['dark', 'forced', 'light']) {
      await s.setScheme(scheme);
      const colours = await waitFor(async () => {
        const now = await s.evaluate(windowColoursInPage, LOAN);
        return now !== seen[seen.length - 1] && now;
      }, `the loan window recoloured for the ${scheme} scheme`);
      assert.ok(!seen.slice(0, -1).includes(colours) || scheme === 'light', `the ${scheme} colours are its own`);
      seen.push(colours);
      const low = (await s.evaluate(kitted(textContrastsInPage))).filter((text) => text.ratio < TEXT_CONTRAST);
      assert.deepEqual(low, [], `every text still legible after the change to ${scheme}`);
    }
    assert.equal(seen[3], seen[0], 'back to light, the window looks as it did');
  },

  // An error box: its icon an image named "Error" beside the text, and the
  // box's description exactly the message.
  async 'error-icon'(t) {
    const s = t.session;
    await suite.start(s, t.url);
    await suite.openTool(s, CARD);
    await openErrorBox(s);
    const box = await s.find('alertdialog', TITLE);
    const described = await s.evaluate((d) => d.getAttribute('aria-describedby').split(/\s+/)
      .map((id) => document.getElementById(id)).map((el) => ({ text: el.textContent, icons: el.querySelectorAll('svg, img').length })), box);
    assert.equal(described.length, 1, 'one element describes the box');
    const [{ text, icons }] = described;
    assert.ok(text.startsWith(TEXTS.messages.refused), `the description is the message (${text})`);
    assert.equal(icons, 0, 'the icon is not in the description');
    if (s.engine === 'chromium') {
      // Chromium's accessibility tree follows the page a moment later.
      const message = text.replace(/\s+/g, ' ').trim();
      await waitForRead(() => s.accessibleNode(box), (node) => node.description === message && node.name === TITLE,
                        'the box described by the message alone and named by its caption');
    }
    // Every engine's accessibility tree calls role="img" "image".
    const icon = await s.find('image', 'Error');
    assert.ok(await s.evaluate((d, i) => d.contains(i), box, icon), 'the icon is in the box');
  },
};
