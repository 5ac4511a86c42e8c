// The browsers of the browser build's tooling, started here and nowhere
// else. One small interface over the three engines' drivers, so that one
// test source runs in each: Chromium and Firefox ESR through puppeteer-core
// (Chrome DevTools Protocol and WebDriver BiDi), WebKitGTK through classic
// WebDriver (selenium-webdriver against WebKitWebDriver and MiniBrowser).
// Controls are found by role and accessible name from the browser's own
// accessibility facts: in Chromium and Firefox with ::-p-aria; WebKitWebDriver
// has no such query, so there the candidates' computed role and name are
// read one by one (WebDriver's Get Computed Role and Get Computed Label).
// And Chromium bare, driven by the page itself (spawnChromium), for the
// test programs' emulator. The npm modules are loaded when a driver starts:
// the emulator and the listing of the end-to-end cases run without them.
import { spawn, spawnSync } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

const require = createRequire(import.meta.url);
let axeSource = null;
function axe() {
  axeSource ??= readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');
  return axeSource;
}

export const ENGINES = ['chromium', 'firefox', 'webkit'];
// The colour schemes a page can be shown in: the user's light or dark
// preference, or the colours forced on every page (a high-contrast theme).
export const SCHEMES = ['light', 'dark', 'forced'];
// What each engine's driver can put a page in: WebKitGTK follows GTK's dark
// preference (MiniBrowser --dark-mode) and has no forced colours at all.
export const ENGINE_SCHEMES = {
  chromium: SCHEMES,
  firefox: SCHEMES,
  webkit: ['light', 'dark'],
};
// The engines whose driver can set the reader's font sizes (openBrowser's
// fonts): MiniBrowser takes WebKitGTK's text settings as options, not its sizes.
export const ENGINE_FONTS = ['chromium', 'firefox'];
const CHROMIUM = process.env.KELVO_CHROMIUM || '/usr/bin/chromium';
const FIREFOX = '/usr/bin/firefox-esr';
const WEBKIT_DRIVER = '/usr/bin/WebKitWebDriver';
const MINIBROWSER = '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
const WAIT_MS = 15000;

// Reads `read` (async, node side) again and again until `accepts` takes
// what it gave, and gives that back: the page answers input a moment after
// the input returns, so nothing it shows is checked from a single read. The
// bound only ends a wait for something that never comes; the failure says
// what the last read saw.
export async function waitForRead(read, accepts, what, timeout = WAIT_MS) {
  const end = Date.now() + timeout;
  for (;;) {
    const value = await read();
    if (accepts(value)) return value;
    if (Date.now() > end) {
      throw new Error(`timed out after ${timeout} ms waiting for ${what} (last seen: ${describe(value)})`);
    }
    await new Promise((r) => setTimeout(r, 40));
  }
}

function describe(value) {
  if (value === undefined) return 'undefined';
  if (typeof value === 'object' && value !== null && !Array.isArray(value) && value.constructor !== Object) {
    return String(value);  // an element handle: its driver's own name for it
  }
  return JSON.stringify(value);
}

// Polls `probe` until it gives a truthy value, and gives that back.
export async function waitFor(probe, what, timeout = WAIT_MS) {
  return waitForRead(probe, Boolean, what, timeout);
}

// Page side: the elements that may carry `name`, within the modal dialog
// on top (the rest of the page is inert, as a screen reader finds it), the
// dialog itself included. Only a cheap filter on the texts a name is made
// from; the driver then asks the browser for each one's computed role and
// name. Serialised into the page.
function candidatesInPage(name) {
  const modals = [...document.querySelectorAll('dialog')].filter((d) => d.matches(':modal'));
  const top = modals.find((d) => d.contains(document.activeElement)) ?? modals[modals.length - 1];
  const elements = top ? [top, ...top.querySelectorAll('*')] : [...document.querySelectorAll('*')];
  const textOf = (ids) => (ids ?? '').split(/\s+/).map((id) => document.getElementById(id)?.textContent ?? '').join(' ');
  return elements.filter((el) => el.getClientRects().length && [
    el.textContent, el.getAttribute('aria-label'), el.title, el.value,
    textOf(el.getAttribute('aria-labelledby')), ...[...(el.labels ?? [])].map((l) => l.textContent),
  ].some((text) => text && text.includes(name)));
}

// A browser's helper processes may still be writing into its profile for
// a moment after it has quit.
export async function removeProfile(dir) {
  for (let attempt = 0; ; attempt++) {
    try {
      rmSync(dir, { recursive: true, force: true });
      return;
    } catch (error) {
      if (attempt === 20) throw error;
      await new Promise((r) => setTimeout(r, 100));
    }
  }
}

function freePort() {
  return new Promise((resolve, reject) => {
    const s = createServer();
    s.once('error', reject);
    s.listen(0, '127.0.0.1', () => {
      const { port } = s.address();
      s.close(() => resolve(port));
    });
  });
}

// What every Chromium started here is given: a fresh profile's first run
// and background traffic left out, and the page's language when one is
// asked for (headless Chromium takes it from --accept-lang only).
function chromiumArgs(lang) {
  return [
    ...(process.getuid?.() === 0 ? ['--no-sandbox'] : []),
    '--disable-background-networking', '--disable-component-update',
    '--disable-sync', '--no-first-run',
    ...(lang ? [`--lang=${lang}`, `--accept-lang=${lang}`] : []),
  ];
}

// Headless Chromium at `url` with a fresh profile and no driver, as a
// child process: { child, profile }. `args` are further flags.
export function spawnChromium(url, { lang = '', args = [], stdio = 'ignore' } = {}) {
  const profile = mkdtempSync(join(tmpdir(), 'kelvo-chromium-'));
  const child = spawn(CHROMIUM, ['--headless', ...args, ...chromiumArgs(lang), `--user-data-dir=${profile}`, url],
                      { stdio });
  return { child, profile };
}

class PuppeteerSession {
  constructor(engine, browser, page, profile) {
    Object.assign(this, { engine, browser, page, profile });
  }

  static async launch(engine, { lang, scheme, app, fonts }) {
    const profile = mkdtempSync(join(tmpdir(), `kelvo-${engine}-`));
    if (fonts && engine === 'chromium') chromiumFontPrefs(profile, fonts);
    // An app window is shown as one only with a display (headless Chromium
    // reports the display mode "browser" for it); Firefox has none.
    const appWindow = app && engine === 'chromium' && process.env.DISPLAY ? app : '';
    const options = engine === 'chromium'
      ? {
          browser: 'chrome',
          executablePath: CHROMIUM,
          userDataDir: profile,
          // An app window: no tabs, no address bar, as an installed web app.
          args: [...chromiumArgs(lang), ...(appWindow ? [`--app=${appWindow}`] : [])],
          env: { ...process.env, LANGUAGE: lang.replace('-', '_') },
        }
      : {
          browser: 'firefox',
          executablePath: FIREFOX,
          userDataDir: profile,
          extraPrefsFirefox: {
            'intl.accept_languages': lang,
            'intl.locale.requested': lang,
            'datareporting.policy.dataSubmissionEnabled': false,
            'app.update.enabled': false,
            ...firefoxSchemePrefs(scheme),
            ...firefoxFontPrefs(fonts),
          },
        };
    const { default: puppeteer } = await import('puppeteer-core');
    const browser = await puppeteer.launch({ headless: !appWindow, protocolTimeout: 60000, ...options });
    const [page] = await browser.pages();
    const session = new PuppeteerSession(engine, browser, page ?? await browser.newPage(), profile);
    session.appWindow = !!appWindow;
    if (scheme && engine === 'chromium') await session.setScheme(scheme);
    return session;
  }

  get canSwitchScheme() { return this.engine === 'chromium'; }

  // Chromium emulates both media features through DevTools, on the open
  // page too (its media queries see a change). puppeteer's own list of
  // features lacks forced-colors.
  async setScheme(scheme) {
    if (!this.canSwitchScheme) throw new Error(`${this.engine}: the scheme is set when the browser starts`);
    this.cdp ??= await this.page.createCDPSession();
    await this.cdp.send('Emulation.setEmulatedMedia', {
      features: [
        { name: 'prefers-color-scheme', value: scheme === 'dark' ? 'dark' : 'light' },
        { name: 'forced-colors', value: scheme === 'forced' ? 'active' : 'none' },
      ],
    });
  }

  // Chromium only: the accessibility tree's node of an element, as
  // { role, name, description }.
  async accessibleNode(handle) {
    const { role, name, description } = await this.page.accessibility.snapshot({ root: handle, interestingOnly: false });
    return { role, name, description: description ?? '' };
  }

  async goto(url) { await this.page.goto(url, { waitUntil: 'load' }); }
  async reload() { await this.page.reload({ waitUntil: 'load' }); }

  selector(role, name) {
    return `::-p-aria([name=${JSON.stringify(name)}][role="${role}"])`;
  }

  async find(role, name, timeout = WAIT_MS) {
    return this.page.waitForSelector(this.selector(role, name), { visible: true, timeout });
  }

  async query(role, name) {
    const handle = await this.page.$(this.selector(role, name));
    if (handle && await handle.isVisible()) return handle;
    return null;
  }

  async click(handle) { await handle.click(); }
  async tap(handle) { await (this.touch ? handle.tap() : handle.click()); }

  async type(handle, text) {
    await handle.focus();
    await this.page.keyboard.type(text);
  }

  async typeKeys(text) { await this.page.keyboard.type(text); }
  async press(key) { await this.page.keyboard.press(key); }
  // Keys one after another with nothing between them: texts typed key by
  // key, and 'Tab' or 'Shift+Tab'.
  async keysAtOnce(keys) {
    const k = this.page.keyboard;
    for (const key of keys) {
      if (key === 'Tab') await k.press('Tab');
      else if (key === 'Shift+Tab') { await k.down('Shift'); await k.press('Tab'); await k.up('Shift'); }
      else await k.type(key);
    }
  }
  // The browser's own Back and Forward.
  async back() { await this.page.goBack(); }
  async forward() { await this.page.goForward(); }

  // Control+C or Control+V as the user presses them. Headless Chromium
  // carries out an editing shortcut only when told which command it is.
  async shortcut(letter) {
    const command = { c: 'Copy', v: 'Paste' }[letter];
    await this.page.keyboard.down('Control');
    await this.page.keyboard.press(`Key${letter.toUpperCase()}`, this.engine === 'chromium' ? { commands: [command] } : {});
    await this.page.keyboard.up('Control');
  }
  evaluate(fn, ...args) { return this.page.evaluate(fn, ...args); }
  async injectAxe() { await this.page.evaluate(axe()); }

  async setTouchScreen(width, height, deviceScaleFactor = 2) {
    const viewport = { width, height, deviceScaleFactor, isMobile: true, hasTouch: true };
    try {
      await this.page.setViewport(viewport);
      this.touch = true;
    } catch {
      // Firefox over BiDi emulates the size, not a touch screen.
      await this.page.setViewport({ width, height });
    }
  }

  async screenshot(path) { await this.page.screenshot({ path }); }
  // Whether the page's window has been closed (by the page itself).
  async pageClosed() { return this.page.isClosed(); }
  // The element holding the focus, with the label around it if any (a
  // radio button's input: its label, where the button is drawn).
  async focusedControl() {
    return (await this.page.evaluateHandle(() => document.activeElement.closest('label') ?? document.activeElement)).asElement();
  }
  // A PNG of one element as shown (or a page's PNG and the element's place
  // in it: scripts/lib/web/png.mjs reads both).
  async elementShot(handle) { return Buffer.from(await handle.screenshot()); }

  async close() {
    await this.browser.close().catch(() => {});
    await removeProfile(this.profile);
  }
}

// Firefox's colour scheme is a preference read when it starts: the
// system's dark theme and the pages' scheme following it, or every page's
// colours replaced by the system's.
function firefoxSchemePrefs(scheme) {
  if (!scheme) return {};
  return {
    'ui.systemUsesDarkTheme': scheme === 'dark' ? 1 : 0,
    'layout.css.prefers-color-scheme.content-override': scheme === 'dark' ? 0 : 1,
    'browser.display.document_color_use': scheme === 'forced' ? 2 : 0,
  };
}

// The reader's font settings, { minimum, standard } in px: a browser's
// minimum font size and its default (medium) font size.
function chromiumFontPrefs(profile, { minimum, standard }) {
  const webprefs = {
    ...(minimum ? { minimum_font_size: minimum, minimum_logical_font_size: minimum } : {}),
    ...(standard ? { default_font_size: standard } : {}),
  };
  mkdirSync(join(profile, 'Default'), { recursive: true });
  writeFileSync(join(profile, 'Default', 'Preferences'), JSON.stringify({ webkit: { webprefs } }));
}

function firefoxFontPrefs({ minimum, standard } = {}) {
  return {
    ...(minimum ? { 'font.minimum-size.x-western': minimum } : {}),
    ...(standard ? { 'font.size.variable.x-western': standard } : {}),
  };
}


// The environment that selects the locale for `lang` (de-DE: de_DE.UTF-8):
// installed ones are used as they are, others are compiled once into a
// private folder for LOCPATH (glib ignores LANGUAGE under the C locale).
function localeEnv(lang) {
  const name = `${lang.replace('-', '_')}.UTF-8`;
  const installed = spawnSync('locale', ['-a'], { encoding: 'utf8' }).stdout ?? '';
  const want = name.toLowerCase().replace('-', '').replace('utf-8', 'utf8');
  if (installed.split('\n').some((l) => l.toLowerCase() === want)) return { LC_ALL: name, LANG: name };
  const dir = join(tmpdir(), 'kelvo-locales');
  if (!existsSync(join(dir, name))) {
    mkdirSync(dir, { recursive: true });
    spawnSync('localedef', ['-i', lang.replace('-', '_'), '-f', 'UTF-8', join(dir, name)], { stdio: 'ignore' });
  }
  if (!existsSync(join(dir, name))) throw new Error(`the locale ${name} cannot be made (localedef, package locales)`);
  return { LOCPATH: dir, LC_ALL: name, LANG: name };
}

class WebDriverSession {
  constructor(driver, server, profile, Key) {
    Object.assign(this, { engine: 'webkit', driver, server, profile });
    this.keys = {
      Escape: Key.ESCAPE, Enter: Key.ENTER, Tab: Key.TAB, Space: Key.SPACE, Control: Key.CONTROL,
      Backspace: Key.BACK_SPACE, Home: Key.HOME, Shift: Key.SHIFT, Delete: Key.DELETE, ArrowRight: Key.ARROW_RIGHT,
    };
  }

  static async launch({ lang, scheme }) {
    if (!process.env.DISPLAY) throw new Error('WebKitGTK needs an X display (run under scripts/e2e-session.sh)');
    const { Builder, Key } = await import('selenium-webdriver');
    const port = await freePort();
    const profile = mkdtempSync(join(tmpdir(), 'kelvo-webkit-'));
    // MiniBrowser takes the page's language from the process's locale.
    const server = spawn(WEBKIT_DRIVER, [`--port=${port}`], {
      stdio: 'ignore',
      env: {
        ...process.env, ...localeEnv(lang),
        HOME: profile, XDG_DATA_HOME: join(profile, 'data'), XDG_CACHE_HOME: join(profile, 'cache'),
      },
    });
    const builder = new Builder().usingServer(`http://127.0.0.1:${port}`).withCapabilities({
      browserName: 'MiniBrowser',
      'webkitgtk:browserOptions': {
        binary: MINIBROWSER,
        args: ['--automation', ...(scheme === 'dark' ? ['--dark-mode'] : [])],
      },
    });
    const driver = await waitFor(async () => {
      try { return await builder.build(); } catch { return null; }
    }, 'WebKitWebDriver to start');
    return new WebDriverSession(driver, server, profile, Key);
  }

  get canSwitchScheme() { return false; }

  async goto(url) {
    await this.driver.get(url);
    await this.settle();
  }

  async reload() {
    await this.driver.navigate().refresh();
    await this.settle();
  }

  async settle() {
    await waitFor(() => this.driver.executeScript('return document.readyState === "complete"'), 'the page to load');
  }

  async injectAxe() {
    await this.driver.executeScript(`if (!window.axe) { ${axe()} }`);
  }

  async query(role, name) {
    const candidates = await this.driver.executeScript(`return (${candidatesInPage})(arguments[0]);`, name);
    for (const el of candidates) {
      try {
        if (await el.getAriaRole() === role && (await el.getAccessibleName()).trim() === name) return el;
      } catch {
        // Gone from the page since it was listed.
      }
    }
    return null;
  }

  async find(role, name, timeout = WAIT_MS) {
    return waitFor(() => this.query(role, name), `${role} "${name}"`, timeout);
  }

  async click(el) { await el.click(); }
  async tap(el) { await el.click(); }

  async type(el, text) {
    await this.driver.executeScript('arguments[0].focus()', el);
    await this.typeKeys(text);
  }

  async typeKeys(text) { await this.driver.actions().sendKeys(text).perform(); }
  async shortcut(letter) {
    await this.driver.actions().keyDown(this.keys.Control).sendKeys(letter).keyUp(this.keys.Control).perform();
  }
  async press(key) { await this.driver.actions().sendKeys(this.keys[key] ?? key).perform(); }
  // As PuppeteerSession's: all the keys in one chain of actions.
  async keysAtOnce(keys) {
    let chain = this.driver.actions();
    for (const key of keys) {
      if (key === 'Tab') chain = chain.sendKeys(this.keys.Tab);
      // Tab sent as text while Shift is down reaches WebKitGTK as "Unidentified".
      else if (key === 'Shift+Tab') chain = chain.keyDown(this.keys.Shift).keyDown(this.keys.Tab).keyUp(this.keys.Tab).keyUp(this.keys.Shift);
      else chain = chain.sendKeys(key);
    }
    await chain.perform();
  }
  async back() { await this.driver.navigate().back(); }
  async forward() { await this.driver.navigate().forward(); }

  async evaluate(fn, ...args) {
    return this.driver.executeAsyncScript(
      `const done = arguments[arguments.length - 1];
       Promise.resolve((${fn}).apply(null, Array.from(arguments).slice(0, -1)))
         .then(done, (e) => done({ __error: String(e && e.stack || e) }));`, ...args)
      .then((value) => {
        if (value && value.__error) throw new Error(value.__error);
        return value;
      });
  }

  async setTouchScreen(width, height) {
    // No touch emulation over classic WebDriver: the window is sized so that
    // the page's viewport is the phone's.
    await this.driver.manage().window().setRect({ width, height });
    const [w, h] = await this.driver.executeScript('return [window.innerWidth, window.innerHeight]');
    await this.driver.manage().window().setRect({ width: 2 * width - w, height: 2 * height - h });
  }

  async screenshot(path) { writeFileSync(path, await this.driver.takeScreenshot(), 'base64'); }
  async focusedControl() {
    return this.driver.executeScript("return document.activeElement.closest('label') || document.activeElement");
  }
  // WebKitWebDriver's own element screenshots of fields come out black: the
  // element's part of the page's screenshot instead (png.mjs reads it).
  async elementShot(el) {
    const rect = await this.driver.executeScript(`const r = arguments[0].getBoundingClientRect(), k = devicePixelRatio;
      return { x: r.left * k, y: r.top * k, width: r.width * k, height: r.height * k };`, el);
    return { png: Buffer.from(await this.driver.takeScreenshot(), 'base64'), rect };
  }

  async close() {
    await this.driver.quit().catch(() => {});
    const ended = new Promise((resolve) => this.server.once('exit', resolve));
    this.server.kill();
    await ended;
    await removeProfile(this.profile);
  }
}

// Page side: a text area with `text` selected, on the modal dialog on top
// (the rest of the page is inert), for a copy the user makes.
function selectForCopy(text) {
  const modals = [...document.querySelectorAll('dialog')].filter((d) => d.matches(':modal'));
  const area = document.createElement('textarea');
  area.value = text;
  (modals[modals.length - 1] ?? document.body).appendChild(area);
  area.focus();
  area.select();
}

// Puts `text` on the clipboard with the user's copy (Control+C from a text
// area made for it), then pastes it into `field` with Control+V: the
// browser's own paste, in every engine.
export async function pasteInto(s, field, text) {
  await s.evaluate(selectForCopy, text);
  await s.shortcut('c');
  await s.evaluate((el) => {
    const areas = document.querySelectorAll('dialog textarea, body > textarea');
    for (const area of areas) area.remove();
    el.focus();
  }, field);
  await s.shortcut('v');
}

// scheme: one of SCHEMES the engine can show (ENGINE_SCHEMES), or none for
// the browser's own default.
// app: an address shown in an app window of its own (Chromium only).
// fonts: the reader's font settings, { minimum, standard } (chromiumFontPrefs).
export async function openBrowser(engine, { lang = 'en-US', scheme, app = '', fonts } = {}) {
  if (engine === 'webkit') return WebDriverSession.launch({ lang, scheme });
  if (engine === 'chromium' || engine === 'firefox') return PuppeteerSession.launch(engine, { lang, scheme, app, fonts });
  throw new Error(`unknown engine ${engine} (one of ${ENGINES.join(', ')})`);
}
