// The preview written in pages, as a person moves through them: the index links every page,
// the selector opens the chosen one without anything being written again, the theme switches
// between light and dark and stays switched on the next page, and neither theme breaks a
// WCAG 2 A or AA rule. Run by ctest with BRINDLEX_HOST (the built brindlex-host).
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readdirSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { wcagViolations } from './accessibility.mjs';
import { launchBrowser, stepTimeout } from './browser.mjs';

const host = process.env.BRINDLEX_HOST ?? process.argv[2];
const timeout = stepTimeout;

let folder;
let browser;
let context;
let page;
let written;

before(async () => {
  assert.ok(host, 'set BRINDLEX_HOST to the built brindlex-host');
  folder = mkdtempSync(join(tmpdir(), 'brindlex-pages-'));
  const printed = execFileSync(host, ['preview', '--out', folder, '--locale', 'de,ja', '--text-size', 'L,AX5',
    '--device', 'all'], { encoding: 'utf8' });
  assert.equal(printed.trim(), join(folder, 'index.html'));
  written = Object.fromEntries(readdirSync(folder).map((name) => [name, statSync(join(folder, name)).mtimeMs]));
  browser = await launchBrowser();
  context = await browser.newContext({ viewport: { width: 1400, height: 900 }, colorScheme: 'light' });
  page = await context.newPage();
  await page.goto(pathToFileURL(join(folder, 'index.html')).href);
});

after(async () => {
  await browser?.close();
  if (folder) rmSync(folder, { recursive: true, force: true });
});

const fileName = () => decodeURIComponent(new URL(page.url()).pathname.split('/').at(-1));

test('the index links every page', async () => {
  const links = await page.$$eval('main a', (anchors) => anchors.map((anchor) => anchor.getAttribute('href')));
  const expected = [];
  for (const locale of ['de', 'ja']) {
    for (const size of ['L', 'AX5']) for (const device of ['393', '430']) expected.push(`${locale}.${size}.${device}.html`);
  }
  assert.deepEqual(links, expected);
  assert.deepEqual(await wcagViolations(page), []);
});

test('the selector opens the chosen page, which stands at its own values', async () => {
  await page.selectOption('#page-locale', 'ja');
  await page.selectOption('#page-text-size', 'AX5');
  await page.selectOption('#page-device', '430');
  await Promise.all([page.waitForURL(/ja\.AX5\.430\.html$/, { timeout }), page.click('#page-show')]);
  assert.equal(fileName(), 'ja.AX5.430.html');
  assert.deepEqual(await page.$$eval('.pages select', (selects) => selects.map((select) => select.value)),
    ['ja', 'AX5', '430']);
  assert.equal(await page.$$eval('svg[data-device="430"]', (svgs) => svgs.length > 0), true);
  assert.deepEqual(await page.$$eval('figure.tile svg', (svgs) => [...new Set(svgs.map((svg) => svg.getAttribute('lang')))]),
    ['ja']);

  // By keyboard too: the next page, from the locale picker.
  await page.focus('#page-locale');
  await page.keyboard.press('ArrowUp');  // de
  await page.focus('#page-show');
  await Promise.all([page.waitForURL(/de\.AX5\.430\.html$/, { timeout }), page.keyboard.press('Enter')]);
  assert.equal(fileName(), 'de.AX5.430.html');
});

test('moving between pages writes nothing', async () => {
  const now = Object.fromEntries(readdirSync(folder).map((name) => [name, statSync(join(folder, name)).mtimeMs]));
  assert.deepEqual(now, written);
});

test('the light and the dark theme each break no WCAG 2 A or AA rule, and a switch carries to the next page', async () => {
  const background = () => page.evaluate(() => getComputedStyle(document.body).backgroundColor);
  const light = await background();
  assert.equal(await page.getAttribute('#theme-toggle', 'aria-pressed'), 'false');
  assert.deepEqual(await wcagViolations(page), []);

  await page.click('#theme-toggle');
  assert.equal(await page.getAttribute('#theme-toggle', 'aria-pressed'), 'true');
  assert.notEqual(await background(), light);
  assert.deepEqual(await wcagViolations(page), []);

  await page.selectOption('#page-text-size', 'L');
  await Promise.all([page.waitForURL(/de\.L\.430\.html$/, { timeout }), page.click('#page-show')]);
  assert.equal(await page.getAttribute('#theme-toggle', 'aria-pressed'), 'true');
  assert.notEqual(await background(), light);
});

test('a system that prefers dark gets the dark theme until switched', async () => {
  const dark = await browser.newContext({ viewport: { width: 1400, height: 900 }, colorScheme: 'dark' });
  const other = await dark.newPage();
  await other.goto(pathToFileURL(join(folder, 'ja.L.393.html')).href);
  assert.equal(await other.getAttribute('#theme-toggle', 'aria-pressed'), 'true');
  assert.deepEqual(await wcagViolations(other), []);
  await other.click('#theme-toggle');
  assert.equal(await other.getAttribute('#theme-toggle', 'aria-pressed'), 'false');
  assert.deepEqual(await wcagViolations(other), []);
  await dark.close();
});
