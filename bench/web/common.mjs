// Shared by the browser measurements: the same headless Chromium and
// flags as the end-to-end tests, and a summary of a series.
export { openBrowser } from '../../scripts/lib/web/drivers.mjs';
export { serveFolder } from '../../scripts/lib/web/server.mjs';

export function summary(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * (sorted.length - 1) + 0.5))];
  return { n: sorted.length, min: sorted[0], q1: at(0.25), median: at(0.5), q3: at(0.75), max: sorted[sorted.length - 1] };
}

export function describe(s, unit = '', digits = 2) {
  const f = (v) => v.toFixed(digits);
  return `median ${f(s.median)}${unit}, quartiles ${f(s.q1)}–${f(s.q3)}${unit}, range ${f(s.min)}–${f(s.max)}${unit} (n=${s.n})`;
}
