// The preview gallery as a person sees it in a browser: every tile there and labelled, live
// timers ticking and fixed ones standing still, and a hostile recording title shown as text
// without running anything. Run by ctest with BRINDLEX_HOST (the built brindlex-host) and
// BRINDLEX_ARTIFACTS (where the screenshot goes); the host can also be given as the first
// argument.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import { launchBrowser } from './browser.mjs';

const host = process.env.BRINDLEX_HOST ?? process.argv[2];
const artifacts = resolve(process.env.BRINDLEX_ARTIFACTS ?? 'artifacts');
const hostileTitle = '<img src=x onerror=alert(1)>';

const states = [
  'recording, live timer', 'recording, no start time', 'paused', 'interrupted, with detail',
  'interrupted, no detail', 'saving', 'saved',
];
const surfaces = ['Lock Screen', 'Dynamic Island, expanded', 'Dynamic Island, compact', 'Dynamic Island, minimal'];
const families = ['systemSmall widget', 'accessoryCircular widget', 'accessoryRectangular widget'];
const versions = ['iOS 16.4', 'iOS 17.0'];

let folder;
let browser;
let page;
const dialogs = [];

before(async () => {
  assert.ok(host, 'set BRINDLEX_HOST to the built brindlex-host');
  folder = mkdtempSync(join(tmpdir(), 'brindlex-preview-'));
  const printed = execFileSync(host, ['preview', '--out', folder, '--title', hostileTitle, '--locale', 'en'], {
    encoding: 'utf8',
  });
  const file = printed.trim();
  assert.equal(file, join(folder, 'index.html'));

  browser = await launchBrowser();
  page = await browser.newPage({ viewport: { width: 1600, height: 1000 } });
  page.on('dialog', (dialog) => {
    dialogs.push(dialog.message());
    dialog.dismiss().catch(() => {});
  });
  // Injected by the browser driver, outside the page's policy: records any alert a script
  // might call and every policy violation (a wrong hash would block the page's own script).
  await page.addInitScript(() => {
    window.__alerts = [];
    window.alert = (message) => window.__alerts.push(String(message));
    window.__violations = [];
    document.addEventListener('securitypolicyviolation', (event) => {
      window.__violations.push(`${event.violatedDirective} ${event.blockedURI}`);
    });
  });
  await page.goto(pathToFileURL(file).href);
});

after(async () => {
  await browser?.close();
  if (folder) rmSync(folder, { recursive: true, force: true });
});

// Each tile's caption parts, in page order.
async function captions() {
  return page.$$eval('figure.tile figcaption', (elements) =>
    elements.map((caption) => ({
      surface: caption.querySelector('.surface').textContent,
      state: caption.querySelector('.state').textContent,
      version: caption.querySelector('.version').textContent,
    })),
  );
}

// The texts drawn in the one tile with this caption.
async function tileTexts(surface, state, version) {
  return page.$$eval(
    'figure.tile',
    (figures, wanted) => {
      const figure = figures.find((candidate) => {
        const caption = candidate.querySelector('figcaption');
        return caption.querySelector('.surface').textContent === wanted.surface &&
          caption.querySelector('.state').textContent === wanted.state &&
          caption.querySelector('.version').textContent === wanted.version;
      });
      if (!figure) return null;
      return Array.from(figure.querySelectorAll('svg text'), (text) => text.textContent);
    },
    { surface, state, version },
  );
}

test('every surface, state, family and version has exactly one labelled tile', async () => {
  const labels = (await captions()).map(({ surface, state, version }) => `${surface} | ${state} | ${version}`);
  const expected = [];
  for (const version of versions) {
    for (const state of states) for (const surface of surfaces) expected.push(`${surface} | ${state} | ${version}`);
    for (const family of families) expected.push(`${family} |  | ${version}`);
  }
  assert.equal(labels.length, states.length * surfaces.length * versions.length + families.length * versions.length);
  assert.deepEqual([...labels].sort(), [...expected].sort());
  const drawn = await page.$$eval('figure.tile .canvas > svg', (svgs) => svgs.length);
  assert.equal(drawn, labels.length);
});

test('a live timer advances within two seconds while a paused clock stands still', async () => {
  const clock = /^\d+:\d\d(:\d\d)?$/;
  const liveBefore = await page.$$eval('[data-timer-start]', (timers) => timers.map((timer) => timer.textContent));
  const pausedBefore = await tileTexts('Lock Screen', 'paused', 'iOS 17.0');
  assert.ok(liveBefore.length > 0, 'the live recording has timers');
  for (const text of liveBefore) assert.match(text, clock);
  assert.ok(pausedBefore.includes('12:34'), `paused tile shows its fixed clock: ${pausedBefore}`);

  await page.waitForTimeout(2100);
  const liveAfter = await page.$$eval('[data-timer-start]', (timers) => timers.map((timer) => timer.textContent));
  for (let i = 0; i < liveBefore.length; i += 1) {
    assert.notEqual(liveAfter[i], liveBefore[i], `timer ${i} still reads ${liveBefore[i]}`);
    assert.match(liveAfter[i], clock);
  }
  assert.deepEqual(await tileTexts('Lock Screen', 'paused', 'iOS 17.0'), pausedBefore);
});

test('the hostile title is shown as text and runs nothing', async () => {
  assert.equal(await page.$eval('h1', (heading) => heading.textContent), hostileTitle);
  assert.equal(await page.title(), `${hostileTitle} \u2014 Brindlex preview`);
  assert.equal(await page.$$eval('img', (images) => images.length), 0);
  const lockScreen = await tileTexts('Lock Screen', 'paused', 'iOS 16.4');
  assert.ok(lockScreen.some((text) => text.startsWith('<img')), `title drawn as text: ${lockScreen}`);
  assert.deepEqual(await page.evaluate(() => window.__alerts), []);
  assert.deepEqual(dialogs, []);
  assert.deepEqual(await page.evaluate(() => window.__violations), []);
});

test('screenshot of the gallery', async () => {
  mkdirSync(artifacts, { recursive: true });
  const path = join(artifacts, 'preview.png');
  await page.screenshot({ path, fullPage: true });
  console.log(`screenshot: ${path}`);
});
