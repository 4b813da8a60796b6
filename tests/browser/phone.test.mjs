// The whole phone around the activity, live in the simulator: another app's stand-in activity
// turns our compact island into a minimal presentation, attached or detached by relevance, the
// Lock Screen stacks them highest first, taps open the app each belongs to, and ending them
// brings the compact one back; StandBy (full screen, with widgets, by night) and the always-on
// display show their looks with the timer still counting. Run by ctest with BRINDLEX_HOST and
// BRINDLEX_ARTIFACTS, as the other browser tests.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { wcagViolations } from './accessibility.mjs';
import { launchBrowser, openWatchedPage, policyViolations, stepTimeout } from './browser.mjs';
import { startSimulator, stopSimulator } from './simulator-process.mjs';

const host = process.env.BRINDLEX_HOST ?? process.argv[2];
const artifacts = resolve(process.env.BRINDLEX_ARTIFACTS ?? 'artifacts');

let simulator;
let browser;
let page;
let pageErrors = [];

async function screenshot(name) {
  mkdirSync(artifacts, { recursive: true });
  await page.screenshot({ path: join(artifacts, name), fullPage: true });
}

// The drawing's root attribute in a slot, once it is there.
async function rootAttribute(slot, name) {
  return page.$eval(`#${slot} > svg`, (svg, attribute) => svg.getAttribute(attribute), name);
}

async function waitForRoot(slot, attribute, value) {
  await page.waitForFunction(
    ([id, name, wanted]) => document.querySelector(`#${id} > svg`)?.getAttribute(name) === wanted,
    [slot, attribute, value], { timeout: stepTimeout });
}

async function waitForEmpty(slot) {
  await page.waitForSelector(`#${slot}[data-empty="true"]`, { state: 'attached', timeout: stepTimeout });
}

// The Lock Screen's activities from top to bottom, by where the page shows them.
async function lockScreenStack() {
  return page.$$eval('#own-activity, .other-slot', (slots) => slots
    .filter((slot) => slot.querySelector('svg') !== null)
    .map((slot) => ({ id: slot.id === 'own-activity' ? 'brindlex' : slot.id.replace('otherLockScreen-', ''),
      top: slot.getBoundingClientRect().top }))
    .sort((a, b) => a.top - b.top)
    .map((slot) => slot.id));
}

async function waitForLog(fragment) {
  await page.waitForFunction(
    (text) => Array.from(document.querySelectorAll('#log .text')).some((entry) => entry.textContent.includes(text)),
    fragment, { timeout: stepTimeout });
}

async function setRelevance(app, value) {
  const input = `.other-app[data-app="${app}"] .other-relevance`;
  await page.fill(input, value);
  await page.dispatchEvent(input, 'change');
}

// Waits until the live timer in `slot` reads a later time than it does now.
async function timerTicks(slot) {
  const before = await page.$eval(`#${slot} svg [data-timer-start]`, (timer) => timer.textContent);
  await page.waitForFunction(
    ([id, shown]) => {
      const timer = document.querySelector(`#${id} svg [data-timer-start]`);
      return timer !== null && timer.textContent !== shown;
    },
    [slot, before], { timeout: stepTimeout });
}

before(async () => {
  assert.ok(host, 'set BRINDLEX_HOST to the built brindlex-host');
  simulator = await startSimulator(host);
  browser = await launchBrowser();
  ({ page, errors: pageErrors } = await openWatchedPage(browser, { width: 1440, height: 1000 }));
  await page.goto(`${simulator.origin}/`);
  await page.waitForSelector('#connection[data-state="open"]', { timeout: stepTimeout });
  await page.click('#widget svg [data-url="brindlex://record"]');
  await page.waitForSelector('#islandCompact svg', { timeout: stepTimeout });
}, { timeout: 4 * stepTimeout });

after(async () => {
  await browser?.close();
  await stopSimulator(simulator);
});

test('another app above ours makes the island shared, ours detached, and stacks the Lock Screen', async () => {
  await setRelevance('a', '80');
  await page.click('.other-app[data-app="a"] .other-start');
  await waitForRoot('islandMinimals', 'data-attached', 'a');
  assert.equal(await rootAttribute('islandMinimals', 'data-detached'), 'brindlex');
  assert.equal(await rootAttribute('islandMinimals', 'data-surface'), 'islandMinimalDetached');
  await waitForEmpty('islandCompact');
  assert.deepEqual(await lockScreenStack(), ['a', 'brindlex']);
  assert.deepEqual(await wcagViolations(page), [], 'WCAG violations with two activities');
  await screenshot('phone-shared-island.png');
});

test('a lower relevance (a tie counts as the earlier start) puts ours back attached and on top', async () => {
  await setRelevance('a', '0');
  await waitForRoot('islandMinimals', 'data-attached', 'brindlex');
  assert.equal(await rootAttribute('islandMinimals', 'data-surface'), 'islandMinimalAttached');
  assert.deepEqual(await lockScreenStack(), ['brindlex', 'a']);
});

test('a tap on either part opens its own app: ours at its deep link, the other the stand-in', async () => {
  await page.click('#islandMinimals svg [data-activity="a"] [data-url="standin-a://activity"]');
  await waitForLog('opens Stand-in app A');
  await page.click('#islandMinimals svg [data-activity="brindlex"] [data-url="brindlex://home"]');
  await waitForLog('opens the app at brindlex://home');
  await page.click('#otherLockScreen-a svg [data-url="standin-a://activity"]');
});

test('with three, the island shows the two highest; ending the others brings the compact one back', async () => {
  await setRelevance('b', '90');
  await page.click('.other-app[data-app="b"] .other-start');
  await waitForRoot('islandMinimals', 'data-attached', 'b');
  assert.equal(await rootAttribute('islandMinimals', 'data-detached'), 'brindlex');
  await page.waitForFunction(() => document.querySelector('#otherLockScreen-b svg') !== null, null,
    { timeout: stepTimeout });
  assert.deepEqual(await lockScreenStack(), ['b', 'brindlex', 'a']);
  await page.click('.other-app[data-app="b"] .other-end');
  await page.click('.other-app[data-app="a"] .other-end');
  await page.waitForSelector('#islandCompact svg', { timeout: stepTimeout });
  await waitForEmpty('islandMinimals');
  assert.deepEqual(await lockScreenStack(), ['brindlex']);
});

test('StandBy shows the activity full screen, red at night, and small beside widgets; the timer counts', async () => {
  await page.selectOption('#standby-mode', 'fullScreen');
  await waitForRoot('standBy', 'data-surface', 'standByFullScreen');
  assert.ok(await page.isHidden('.screen'), 'StandBy takes the phone screen\'s place');
  await timerTicks('standBy');
  await page.check('#standby-night');
  await waitForRoot('standBy', 'data-light', 'night');
  await timerTicks('standBy');
  await screenshot('phone-standby-night.png');
  await page.selectOption('#standby-mode', 'widgets');
  await waitForRoot('standBy', 'data-surface', 'standBySmall');
  assert.equal(await page.$$eval('#standBy svg [data-url="brindlex://record"]', (links) => links.length), 1);
  await page.uncheck('#standby-night');
  await page.selectOption('#standby-mode', 'off');
  await waitForEmpty('standBy');
  assert.ok(await page.isVisible('.screen'));
});

test('the always-on display dims the Lock Screen, built with luminance reduced, the timer still counting', async () => {
  await page.check('#always-on');
  await waitForRoot('lockScreen', 'data-surface', 'alwaysOnLockScreen');
  assert.equal(await rootAttribute('lockScreen', 'data-luminance-reduced'), 'true');
  assert.ok(await page.$eval('.screen', (screen) => screen.classList.contains('always-on')));
  await timerTicks('lockScreen');
  assert.deepEqual(await wcagViolations(page), [], 'WCAG violations on the always-on display');
  await screenshot('phone-always-on.png');
  await page.uncheck('#always-on');
  await waitForRoot('lockScreen', 'data-surface', 'lockScreen');
});

test('the page broke no rule of its policy and threw nothing', async () => {
  assert.deepEqual(await policyViolations(page), []);
  assert.deepEqual(pageErrors, []);
});
