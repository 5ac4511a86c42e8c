// The README's pictures of the browser build: each window as a new user
// sees it in headless Chromium, with a typical answer in it, cut to the
// window (the <dialog>), in the light look (web-*.png) or under a dark
// colour scheme (web-dark-*.png).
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
  await dialog.screenshot({ path: join(out, prefix + file) });
  console.log(join(out, prefix + file));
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

try {
  await s.page.setViewport({ width: 800, height: 600, deviceScaleFactor: 1 });
  await s.goto(server.url);
  await shoot('Kelvo Utilities 1.0', 'launcher.png');

  await s.click(await s.find('button', 'Metric Conversion Callculator'));
  await fill('Input value you need to convert and press button with converting direction', '12');
  await s.click(await s.find('button', 'in to mm'));
  await shoot('Kelvo Desktop Metric Conversion Calculator 1.0', 'conversion.png');
  await close('Kelvo Desktop Metric Conversion Calculator 1.0', 'Close');

  await s.click(await s.find('button', 'Loan Repayment Calculator'));
  await fill('Principal', '1000');
  await fill('Nominal Annual Interest Rate', '12');
  await fill('Term of Loan', '1');
  await s.click(await s.find('radio', 'monthly'));
  await s.click(await s.find('button', 'Calculate Instalment'));
  await shoot('Kelvo Loan Repayment Calculator', 'loan.png');
  await close('Kelvo Loan Repayment Calculator', 'Exit');

  await s.click(await s.find('button', 'Credit Card Validator'));
  await fill('Input the credit card number', '4111111111111111');
  await s.click(await s.find('button', 'Validate'));
  await shoot('Credit Card Validator', 'card.png');
} finally {
  await s.close();
  await server.close();
}
