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
import { wcagViolations, tabTo } from './accessibility.mjs';
import { launchBrowser, stepTimeout } from './browser.mjs';

const host = process.env.BRINDLEX_HOST ?? process.argv[2];
const artifacts = resolve(process.env.BRINDLEX_ARTIFACTS ?? 'artifacts');
const hostileTitle = '<img src=x onerror=alert(1)>';

const states = [
  'recording, live timer', 'recording, no start time', 'paused', 'interrupted, with detail',
  'interrupted, no detail', 'saving', 'saved',
];
const surfaces = ['Lock Screen', 'Dynamic Island, expanded', 'Dynamic Island, compact', 'Dynamic Island, minimal'];
// Where else the phone shows the activity, each system with what it shows (StandBy from iOS 17).
const aroundThePhone = {
  'iOS 16.4': ['Dynamic Island, minimal, attached', 'Dynamic Island, minimal, detached', 'Always-On, Lock Screen'],
  'iOS 17.0': [
    'Dynamic Island, minimal, attached', 'Dynamic Island, minimal, detached', 'StandBy, full screen',
    'StandBy, full screen, night', 'StandBy, small, beside widgets', 'StandBy, small, beside widgets, night',
    'Always-On, Lock Screen',
  ],
};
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
    for (const state of states) {
      for (const surface of [...surfaces, ...aroundThePhone[version]]) expected.push(`${surface} | ${state} | ${version}`);
    }
    for (const family of families) expected.push(`${family} |  | ${version}`);
  }
  const around = aroundThePhone['iOS 16.4'].length + aroundThePhone['iOS 17.0'].length;
  assert.equal(labels.length, states.length * (surfaces.length * versions.length + around) +
    families.length * versions.length);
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

  // Every live timer moves on; a busy machine may take a while to show it.
  await page.waitForFunction(
    (before) => Array.from(document.querySelectorAll('[data-timer-start]'), (timer) => timer.textContent)
      .every((text, i) => text !== before[i]),
    liveBefore, { timeout: stepTimeout },
  );
  const liveAfter = await page.$$eval('[data-timer-start]', (timers) => timers.map((timer) => timer.textContent));
  for (const text of liveAfter) assert.match(text, clock);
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

test('the gallery breaks no WCAG 2 A or AA rule', async () => {
  assert.deepEqual(await wcagViolations(page), []);
});

// What a screen reader finds in one drawing, in reading order.
async function accessibleTree(surface, state, version) {
  return page.$$eval('figure.tile', (figures, wanted) => {
    const figure = figures.find((candidate) => {
      const caption = candidate.querySelector('figcaption');
      return caption.querySelector('.surface').textContent === wanted.surface &&
        caption.querySelector('.state').textContent === wanted.state &&
        caption.querySelector('.version').textContent === wanted.version;
    });
    const read = [];
    const walk = (element) => {
      if (element.getAttribute('aria-hidden') === 'true') return;
      const role = element.getAttribute('role');
      const label = element.getAttribute('aria-label');
      if (role === 'button' || role === 'img' || role === 'link') {
        read.push(`${role}${element.tabIndex === 0 ? ' (focusable)' : ''}: ${label}`);
        if (role !== 'link' || label) return;  // a link without a label is named by what it holds
      }
      if (element.localName === 'text') {
        read.push(`${role ?? 'text'}: ${element.textContent}`);
        return;
      }
      for (const child of element.children) walk(child);
    };
    walk(figure.querySelector('svg'));
    return read;
  }, { surface, state, version });
}

test('each drawing reads as the phone would speak it: named controls and images, texts once and whole', async () => {
  // The title is drawn cut to its row, but read whole, by the link that reads for the drawing;
  // the separator between the status and the clock is drawn for the eye alone.
  assert.deepEqual(await accessibleTree('Lock Screen', 'paused', 'iOS 17.0'), [
    `link (focusable): Pause circle, ${hostileTitle}, Paused, 12:34`,
    'button (focusable): Resume',
    'button (focusable): Stop and save',
  ]);
  // The live clock is a timer, read on its own; what it reads depends on when the test runs.
  const live = (await accessibleTree('Lock Screen', 'recording, live timer', 'iOS 17.0'))
    .map((line) => line.replace(/^timer: \d+:\d\d$/, 'timer: M:SS'));
  assert.deepEqual(live, [
    `link (focusable): Waveform, ${hostileTitle}, Recording`,
    'timer: M:SS',
    'button (focusable): Pause',
    'button (focusable): Stop and save',
  ]);
  // Before iOS 17 there are no buttons; the widget is one link named by what it shows.
  assert.ok((await accessibleTree('Lock Screen', 'paused', 'iOS 16.4')).every((line) => !line.startsWith('button')));
  assert.deepEqual(await accessibleTree('systemSmall widget', '', 'iOS 17.0'),
    ['link (focusable): null', 'img: Waveform', 'text: Record', 'text: Tap to start']);
  // A title drawn cut reads whole wherever it is read: no name anywhere is the drawn cut.
  const names = await page.$$eval('figure.tile svg [aria-label]', (all) => all.map((e) => e.getAttribute('aria-label')));
  assert.ok(names.some((name) => name === hostileTitle), 'a cut title outside a link is named whole');
  assert.deepEqual(names.filter((name) => name.includes('onerr\u2026')), []);
  const lang = await page.$$eval('figure.tile svg', (svgs) => [...new Set(svgs.map((svg) => svg.getAttribute('lang')))]);
  assert.deepEqual(lang, ['en']);
});

test('the keyboard reaches every control with a visible focus, and the focused tile\'s timer is announced', async () => {
  await page.evaluate(() => document.activeElement?.blur());
  const pause = await tabTo(page, (focused) => focused.intent === 'PauseRecordingIntent', 'a Pause button');
  assert.equal(pause.role, 'button');
  assert.equal(pause.label, 'Pause');
  assert.ok(pause.visible, 'the focused button shows its focus');
  // Once the focused tile's timer has moved on (Tab passed other tiles on the way, which were
  // said in turn), the region says this tile's timer; it moves on again and isn't said again
  // within its minute.
  const nextSecond = (before) => page.waitForFunction(
    (text) => document.activeElement.closest('figure.tile').querySelector('[data-timer-start]').textContent !== text,
    before, { timeout: stepTimeout });
  const read = () => page.evaluate(() => [document.getElementById('timer-announcer').textContent,
    document.activeElement.closest('figure.tile').querySelector('[data-timer-start]').textContent]);
  await nextSecond((await read())[1]);
  const [announced, shownThen] = await read();
  // What it counts, and for how long in words.
  assert.match(announced, /^Recording, (\d+ hours?, )?\d+ (minute|second)s?$/);
  await nextSecond(shownThen);
  const [said, shown] = await read();
  const minuteOf = (text) => text.split(':').slice(0, -1).join(':');
  if (minuteOf(shown) === minuteOf(shownThen)) assert.equal(said, announced, `said again at ${shown}`);
  assert.equal(await page.$eval('#timer-announcer', (region) => region.getAttribute('aria-live')), 'polite');
});

test('on a phone-wide window (390 px) every surface fits whole, scaled down rather than cut off', async () => {
  const narrow = await browser.newPage({ viewport: { width: 390, height: 844 } });
  try {
    await narrow.goto(page.url());
    const overflow = await narrow.evaluate(() => {
      const width = document.documentElement.clientWidth;
      const cut = [...document.querySelectorAll('.canvas svg')]
        .map((svg) => svg.getBoundingClientRect())
        .filter((box) => box.left < 0 || box.right > width + 0.5 || box.width === 0);
      return { scroll: document.documentElement.scrollWidth, width, cut: cut.length };
    });
    assert.equal(overflow.cut, 0, `${overflow.cut} drawings reach past the window's ${overflow.width} px`);
    assert.ok(overflow.scroll <= overflow.width, `the page scrolls sideways: ${overflow.scroll} px wide`);
  } finally {
    await narrow.close();
  }
});

test('screenshot of the gallery', async () => {
  mkdirSync(artifacts, { recursive: true });
  const path = join(artifacts, 'preview.png');
  await page.screenshot({ path, fullPage: true });
  console.log(`screenshot: ${path}`);
});
