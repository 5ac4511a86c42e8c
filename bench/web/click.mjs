// Click to answer in the conversion window of the web build, in headless
// Chromium: a real (trusted) mouse click on "in to mm" / "mm to in" in
// turn, timed in the page from the click event's time stamp to the moment
// the answer is in the field, and to the start of the first frame after it
// (requestAnimationFrame). One 60 Hz frame is 16.7 ms. Then the program's
// own share: the same buttons clicked from the page (button.click()), timed
// from the call to the answer, without the browser's input pipeline.
// Usage: node bench/web/click.mjs [build/web] [clicks]
import { describe, openBrowser, serveFolder, summary } from './common.mjs';

const site = process.argv[2] ?? 'build/web';
const clicks = Number(process.argv[3] ?? 40);
const FRAME_MS = 1000 / 60;
const FIELD = 'Input value you need to convert and press button with converting direction';

// Page side: arms a one-shot watch on `field` for the next click; resolves
// to { answer, frame } in ms after the click event's time stamp.
function armWatch(field) {
  window.__timing = new Promise((resolve) => {
    const before = field.value;
    document.addEventListener('click', (event) => {
      const clicked = event.timeStamp;
      const channel = new MessageChannel();
      channel.port1.onmessage = () => {
        if (field.value === before) {
          channel.port2.postMessage(0);
          return;
        }
        const answer = performance.now() - clicked;
        requestAnimationFrame((frameStart) => resolve({ answer, frame: frameStart - clicked }));
      };
      channel.port2.postMessage(0);
    }, { capture: true, once: true });
  });
}

// Page side: `count` clicks from the page itself; ms from each to its answer.
async function clickFromPage(field, toMm, toIn, count) {
  const buttons = [toMm, toIn];
  const times = [];
  for (let i = 0; i < count; i++) {
    const before = field.value;
    const start = performance.now();
    buttons[i % 2].click();
    await new Promise((resolve) => {
      const channel = new MessageChannel();
      channel.port1.onmessage = () => (field.value === before ? channel.port2.postMessage(0) : resolve());
      channel.port2.postMessage(0);
    });
    times.push(performance.now() - start);
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
  return times;
}

const server = await serveFolder(site);
const session = await openBrowser('chromium');
try {
  await session.goto(server.url);
  await session.click(await session.find('button', 'Metric Conversion Callculator'));
  const field = await session.find('textbox', FIELD);
  await session.type(field, '12');
  const buttons = [await session.find('button', 'in to mm'), await session.find('button', 'mm to in')];
  const answers = [];
  const frames = [];
  for (let i = 0; i < clicks; i++) {
    await session.evaluate(armWatch, field);
    await buttons[i % 2].click();
    const t = await session.evaluate(() => window.__timing);
    answers.push(t.answer);
    frames.push(t.frame);
  }
  const a = summary(answers);
  console.log(`click to answer in the field:  ${describe(a, ' ms')}`);
  console.log(`click to the next frame start: ${describe(summary(frames), ' ms')}`);
  console.log(`within one 60 Hz frame (${FRAME_MS.toFixed(1)} ms): ${answers.filter((v) => v <= FRAME_MS).length} of ${clicks} answers`);
  const own = await session.evaluate(clickFromPage, field, ...buttons, clicks);
  console.log(`page's click() to answer:      ${describe(summary(own), ' ms')}`);
} finally {
  await session.close();
  await server.close();
}
