// The README's pictures of the browser build: each window as a new user
// sees it in headless Chromium, with a typical answer in it, cut to the
// window (the <dialog>), in the light look (web-*.png) or under a dark
// colour scheme (web-dark-*.png); in the light look also each tool on a
// phone (360x640, touch), the whole screen (web-phone-*.png).
// Usage: node scripts/screenshots-web.mjs [build/web] [docs/screenshots] [light|dark]
import { join } from 'node:path';
import { openBrowser } from './lib/web/drivers.mjs';
import { serveFolder } from './lib/web/server.mjs';

const site = process.argv[2] ?? 'build/web';
const out = process.argv[3] ?? 'docs/screenshots';
const scheme = process.argv[4] ?? 'light';
const prefix = scheme === 'light' ? 'web-' : `web-${scheme}-`;
const server = await serveFolder(site);
const s = await openBrowser('chromium', { scheme });

async function shoot(dialogName, file) {
  const dialog = await s.find('dialog', dialogName);
  await dialog.screenshot({ path: join(out, file) });
  console.log(join(out, file));
}

async function fill(label, text) {
  const field = await s.find('textbox', label);
  await field.focus();
  await s.page.keyboard.type(text, { delay: 30 });
}

async function close(dialogName, button) {
  await s.click(await s.find('button', button));
  await s.page.waitForFunction((name) => ![...document.querySelectorAll('dialog[open]')]
    .some((d) => d.textContent.includes(name)), {}, dialogName);
}

// The three tools with an answer in each; `shootTool(dialogName, file)`
// takes each picture.
async function tools(shootTool, toolPrefix) {
  await s.click(await s.find('button', 'Metric Conversion Callculator'));
  await fill('Input value you need to convert and press button with converting direction', '12');
  await s.click(await s.find('button', 'in to mm'));
  await shootTool('Kelvo Desktop Metric Conversion Calculator 1.0', `${toolPrefix}conversion.png`);
  await close('Kelvo Desktop Metric Conversion Calculator 1.0', 'Close');

  await s.click(await s.find('button', 'Loan Repayment Calculator'));
  await fill('Principal', '1000');
  await fill('Nominal Annual Interest Rate', '12');
  await fill('Term of Loan', '1');
  await s.click(await s.find('radio', 'monthly'));
  await s.click(await s.find('button', 'Calculate Instalment'));
  await shootTool('Kelvo Loan Repayment Calculator', `${toolPrefix}loan.png`);
  await close('Kelvo Loan Repayment Calculator', 'Exit');

  await s.click(await s.find('button', 'Credit Card Validator'));
  await fill('Input the credit card number', '4111111111111111');
  await s.click(await s.find('button', 'Validate'));
  await shootTool('Credit Card Validator', `${toolPrefix}card.png`);
}

// A phone's whole screen, the field left without focus (no caret).
async function shootScreen(dialogName, file) {
  await s.find('dialog', dialogName);
  await s.page.evaluate(() => document.activeElement?.blur());
  await s.page.screenshot({ path: join(out, file) });
  console.log(join(out, file));
}

try {
  await s.page.setViewport({ width: 800, height: 600, deviceScaleFactor: 1 });
  await s.goto(server.url);
  await shoot('Kelvo Utilities 1.0', `${prefix}launcher.png`);
  await tools(shoot, prefix);

  if (scheme === 'light') {
    await s.setTouchScreen(360, 640, 2);
    await s.reload();
    await tools(shootScreen, 'web-phone-');
  }
} finally {
  await s.close();
  await server.close();
}
