// preview --audit against the browser: the audit's figures come from the host's own layout, and
// Chromium, drawing the same pages, agrees with a sample of them; the page badges, outlines and
// filters the findings, and still breaks no WCAG 2 A or AA rule. Run by ctest with BRINDLEX_HOST
// and BRINDLEX_WAIVERS (the repository's waiver file).
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { wcagViolations } from './accessibility.mjs';
import { launchBrowser, stepTimeout } from './browser.mjs';

const host = process.env.BRINDLEX_HOST ?? process.argv[2];
const waivers = process.env.BRINDLEX_WAIVERS ?? process.argv[3];
const tolerance = 0.5;

let folder;
let browser;
let page;
let report;

before(async () => {
  assert.ok(host, 'set BRINDLEX_HOST to the built brindlex-host');
  folder = mkdtempSync(join(tmpdir(), 'brindlex-audit-'));
  // AX5, where most is found; exit 0 with the waivers.
  const printed = execFileSync(host, ['preview', '--audit', '--out', folder, '--locale', 'en', '--text-size', 'AX5',
    '--waivers', waivers], { encoding: 'utf8' });
  assert.match(printed, / 0 not waived/);
  report = JSON.parse(readFileSync(join(folder, 'audit.json'), 'utf8'));
  browser = await launchBrowser();
  page = await browser.newPage({ viewport: { width: 1600, height: 1000 } });
  await page.goto(pathToFileURL(join(folder, 'index.html')).href);
  await page.evaluate(() => document.fonts.ready);
});

after(async () => {
  await browser?.close();
  if (folder) rmSync(folder, { recursive: true, force: true });
});

// The drawing of a finding's tile, found by its caption.
function tileOf(finding) {
  return { surface: finding.tile, state: finding.state, version: finding.version };
}

// What Chromium measures of the element a finding names: the hit area of a control, the drawn
// box of a symbol (its paths), the button around it; in the drawing's coordinates.
async function measured(finding) {
  return page.$$eval('figure.tile', (figures, { where, element }) => {
    const figure = figures.find((candidate) => {
      const caption = candidate.querySelector('figcaption');
      return caption.querySelector('.surface').textContent === where.surface &&
        caption.querySelector('.state').textContent === where.state &&
        caption.querySelector('.version').textContent === where.version;
    });
    if (!figure) return null;
    const svg = figure.querySelector('svg');
    const box = (node) => {
      const inSvg = svg.getBoundingClientRect();
      const own = node.getBoundingClientRect();
      return [own.x - inSvg.x, own.y - inSvg.y, own.width, own.height];
    };
    const control = /^(button|link) "(.*)"$/.exec(element);
    if (control) {
      const node = [...svg.querySelectorAll(`[role="${control[1]}"]`)].find((e) => e.getAttribute('aria-label') === control[2]);
      if (!node) return null;
      const area = node.localName === 'rect' ? node : node.querySelector(':scope > rect');
      return { box: box(area) };
    }
    const symbol = /^symbol (.*)$/.exec(element);
    if (symbol) {
      const node = svg.querySelector(`[data-symbol="${symbol[1]}"]`);
      const button = node.closest('[role="button"]')?.querySelector(':scope > rect') ?? null;
      // Its room: the surface, and every clip of the groups around it.
      let room = [0, 0, svg.clientWidth, svg.clientHeight];
      for (let group = node.parentElement; group && group !== svg; group = group.parentElement) {
        const id = /url\(#(.*)\)/.exec(group.getAttribute('clip-path') ?? '')?.[1];
        const rect = id ? svg.querySelector(`clipPath[id="${id}"] rect`) : null;
        if (!rect) continue;
        const m = group.getCTM();
        const b = rect.getBBox();
        const clip = [m.e + m.a * b.x, m.f + m.d * b.y, m.a * b.width, m.d * b.height];
        const left = Math.max(room[0], clip[0]);
        const top = Math.max(room[1], clip[1]);
        room = [left, top, Math.min(room[0] + room[2], clip[0] + clip[2]) - left,
          Math.min(room[1] + room[3], clip[1] + clip[3]) - top];
      }
      return { box: box(node), button: button ? box(button) : null, room };
    }
    return null;
  }, { where: tileOf(finding), element: finding.element });
}

test('the tap targets the audit finds small are as small in the browser', async () => {
  const small = report.findings.filter((f) => f.kind === 'small-tap-target' && f.element.startsWith('button'));
  assert.ok(small.length >= 8, `small buttons: ${small.length}`);
  for (const finding of small.slice(0, 12)) {
    const seen = await measured(finding);
    assert.ok(seen, `${finding.element} drawn in ${finding.tile}`);
    const [, , width, height] = seen.box;
    assert.ok(Math.abs(width - finding.box[2]) <= tolerance && Math.abs(height - finding.box[3]) <= tolerance,
      `${finding.element}: audit ${finding.box}, browser ${seen.box}`);
    assert.ok(width < 44 || height < 44);
  }
});

test('the symbols the audit finds past their buttons or cut off are so in the browser', async () => {
  const outside = report.findings.filter((f) => f.kind === 'ink-outside-frame');
  const clipped = report.findings.filter((f) => f.kind === 'ink-clipped' && f.element.startsWith('symbol'));
  assert.ok(outside.length > 0 && clipped.length > 0, `${outside.length} past their buttons, ${clipped.length} cut`);
  for (const finding of outside.slice(0, 8)) {
    const { box, button } = await measured(finding);
    const past = Math.max(button[0] - box[0], button[1] - box[1], box[0] + box[2] - (button[0] + button[2]),
      box[1] + box[3] - (button[1] + button[3]));
    assert.ok(past > tolerance, `${finding.tile} ${finding.element}: ${past} pt past its button in the browser`);
    for (let i = 0; i < 4; i += 1) {
      assert.ok(Math.abs(box[i] - finding.box[i]) <= tolerance, `${finding.element}: audit ${finding.box}, browser ${box}`);
    }
  }
  for (const finding of clipped.slice(0, 8)) {
    const { box, room } = await measured(finding);
    // Cut by the surface's edge or by a clip inside it: either way it reaches past its room.
    const past = Math.max(room[0] - box[0], room[1] - box[1], box[0] + box[2] - (room[0] + room[2]),
      box[1] + box[3] - (room[1] + room[3]));
    assert.ok(past > tolerance, `${finding.tile} ${finding.element}: ${past} pt past its room in the browser`);
    for (let i = 0; i < 4; i += 1) {
      assert.ok(Math.abs(box[i] - finding.box[i]) <= tolerance, `${finding.element}: audit ${finding.box}, browser ${box}`);
    }
  }
});

test('each tile with findings has its badge and outlines, and the filter shows only them', async () => {
  const tiles = await page.$$eval('figure.tile', (all) => all.map((figure) => ({
    findings: Number(figure.dataset.findings ?? 0),
    badge: figure.querySelector('.badge')?.textContent ?? '',
    outlines: figure.querySelectorAll('rect.audit-outline').length,
  })));
  const withFindings = tiles.filter((tile) => tile.findings > 0);
  assert.ok(withFindings.length > 0 && withFindings.length < tiles.length);
  for (const tile of withFindings) {
    assert.equal(tile.badge, `${tile.findings} finding${tile.findings === 1 ? '' : 's'}`);
    assert.equal(tile.outlines, tile.findings);
  }
  assert.equal(withFindings.reduce((sum, tile) => sum + tile.findings, 0), report.findings.length);
  await page.check('#findings-only');
  const shown = await page.$$eval('figure.tile', (all) => all.filter((figure) => figure.offsetParent !== null).length);
  assert.equal(shown, withFindings.length);
  await page.uncheck('#findings-only');
});

test('the audited page breaks no WCAG 2 A or AA rule', async () => {
  assert.deepEqual(await wcagViolations(page), []);
});

// A clock cut short keeps ticking: each second the page writes the new count cut to the room
// the clock was laid out in, and names it whole.
test('a cut live timer ticks, cut to its room and read whole', async () => {
  const out = mkdtempSync(join(tmpdir(), 'brindlex-cut-timer-'));
  try {
    const printed = execFileSync(host, ['preview', '--out', out, '--locale', 'en', '--text-size', 'AX1'],
      { encoding: 'utf8' });
    const sheet = await browser.newPage({ viewport: { width: 1600, height: 1000 } });
    await sheet.goto(pathToFileURL(printed.trim()).href);
    const cut = () => sheet.$$eval('[data-timer-start][aria-label]', (timers) => timers.map((timer) => ({
      whole: timer.getAttribute('aria-label'),
      shown: timer.textContent,
      fits: timer.getComputedTextLength() <= Number(timer.dataset.timerRoom) + 0.01,
    })));
    const before = await cut();
    assert.ok(before.length >= 2, `cut timers: ${before.length}`);
    await sheet.waitForFunction((first) => document.querySelector('[data-timer-start][aria-label]')
      .getAttribute('aria-label') !== first, before[0].whole, { timeout: stepTimeout });
    for (const timer of await cut()) {
      assert.match(timer.whole, /^\d+:\d\d(:\d\d)?$/);
      assert.ok(timer.shown.endsWith('\u2026') && timer.fits, `${timer.shown} for ${timer.whole}`);
    }
    await sheet.close();
  } finally {
    rmSync(out, { recursive: true, force: true });
  }
});
