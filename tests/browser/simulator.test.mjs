// The live simulator as a person uses it: tap the start-recording widget, watch the Live
// Activity's clock tick, pause, resume (the count carries on), stop through saving to saved,
// take a phone call, walk a whole recording with the keyboard alone; the page breaks no WCAG 2
// A or AA rule in any of those states; and the server refuses requests from elsewhere. Run by ctest with
// BRINDLEX_HOST (the built brindlex-host) and BRINDLEX_ARTIFACTS (where the screenshots go);
// the host can also be given as the first argument. The simulator is always stopped at the end.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import http from 'node:http';
import { join, resolve } from 'node:path';
import { focusedControl, tabTo, wcagViolations } from './accessibility.mjs';
import { launchBrowser, openWatchedPage, policyViolations, stepTimeout } from './browser.mjs';
import { startSimulator, stopSimulator } from './simulator-process.mjs';

const host = process.env.BRINDLEX_HOST ?? process.argv[2];
const artifacts = resolve(process.env.BRINDLEX_ARTIFACTS ?? 'artifacts');
const startTimeout = 15000;

let simulator;
let origin;
let browser;
let page;
let pageErrors = [];

// A raw request, so that Host and Origin can be set to anything.
function request(method, path, headers, body) {
  const url = new URL(origin);
  return new Promise((done, fail) => {
    const outgoing = http.request(
      { host: '127.0.0.1', port: url.port, method, path, headers, timeout: stepTimeout },
      (response) => {
        let text = '';
        response.setEncoding('utf8');
        response.on('data', (chunk) => { text += chunk; });
        response.on('end', () => done({ status: response.statusCode, headers: response.headers, text }));
      },
    );
    outgoing.on('timeout', () => outgoing.destroy(new Error(`${method} ${path} timed out`)));
    outgoing.on('error', fail);
    if (body !== undefined) outgoing.write(body);
    outgoing.end();
  });
}

// "0:07", "1:02:03" (live) or "00:07" (fixed) as seconds.
function seconds(clock) {
  return clock.split(':').reduce((total, part) => total * 60 + Number(part), 0);
}
const clockPattern = /^\d+:\d\d(:\d\d)?$/;

async function texts(slot) {
  return page.$$eval(`#${slot} svg text`, (elements) => elements.map((element) => element.textContent));
}

async function liveTimer(slot) {
  return page.$eval(`#${slot} svg [data-timer-start]`, (element) => element.textContent);
}

// The Lock Screen's clock while it stands still: the one text that reads as a time.
async function fixedClock(slot) {
  const clocks = (await texts(slot)).filter((text) => clockPattern.test(text));
  assert.equal(clocks.length, 1, `one clock on ${slot}: ${clocks}`);
  return clocks[0];
}

// Waits until the slot's live timer reads more than `than` seconds.
async function waitForTimerPast(slot, than) {
  await page.waitForFunction(
    ([id, limit]) => {
      const timer = document.querySelector(`#${id} svg [data-timer-start]`);
      if (!timer) return false;
      return timer.textContent.split(':').reduce((total, part) => total * 60 + Number(part), 0) > limit;
    },
    [slot, than],
    { timeout: stepTimeout },
  );
}

// Watches the slot's fixed clock for `window` ms and fails if it ever moves: the change that
// must not come is awaited, and the wait running out is the pass.
async function assertClockStandsStill(slot, clock, window) {
  const moved = await page.waitForFunction(
    ([id, shown]) => {
      const clocks = Array.from(document.querySelectorAll(`#${id} svg text`), (e) => e.textContent)
        .filter((text) => /^\d+:\d\d(:\d\d)?$/.test(text));
      return clocks.length === 1 && clocks[0] !== shown ? clocks[0] : false;
    },
    [slot, clock],
    { timeout: window },
  ).then((handle) => handle.jsonValue(), () => null);
  assert.equal(moved, null, `the clock on ${slot} moved from ${clock} to ${moved}`);
}

async function assertAccessible(state) {
  assert.deepEqual(await wcagViolations(page), [], `WCAG violations while ${state}`);
}

async function waitForText(slot, wanted) {
  await page.waitForFunction(
    ([id, text]) => Array.from(document.querySelectorAll(`#${id} svg text`)).some((e) => e.textContent === text),
    [slot, wanted],
    { timeout: stepTimeout },
  );
}

async function logTexts() {
  return page.$$eval('#log li', (items) => items.map((item) => ({
    kind: item.querySelector('.kind').textContent,
    text: item.querySelector('.text').textContent,
  })));
}

async function screenshot(name) {
  mkdirSync(artifacts, { recursive: true });
  const path = join(artifacts, name);
  await page.screenshot({ path, fullPage: true });
  console.log(`screenshot: ${path}`);
}

before(async () => {
  assert.ok(host, 'set BRINDLEX_HOST to the built brindlex-host');
  simulator = await startSimulator(host);
  origin = simulator.origin;
  browser = await launchBrowser();
  ({ page, errors: pageErrors } = await openWatchedPage(browser, { width: 1440, height: 1000 }));
  await page.goto(`${origin}/`);
  await page.waitForSelector('#connection[data-state="open"]', { timeout: stepTimeout });
}, { timeout: startTimeout + 2 * stepTimeout });

after(async () => {
  await browser?.close();
  await stopSimulator(simulator);
  if (simulator?.errors) console.log(`the simulator's standard error:\n${simulator.errors}`);
});

test('the page opens with the start-recording widget and no Live Activity', async () => {
  await page.waitForSelector('#widget svg [data-url="brindlex://record"]', { timeout: stepTimeout });
  assert.equal(await page.$$eval('#lockScreen svg', (svgs) => svgs.length), 0);
  assert.equal(await page.textContent('#activity-title'), 'none');
  await assertAccessible('no activity runs');
});

test('tapping the widget starts a recording whose timer ticks', async () => {
  await page.click('#widget svg [data-url="brindlex://record"]');
  await page.waitForSelector('#lockScreen svg [data-timer-start]', { timeout: stepTimeout });
  assert.ok((await texts('lockScreen')).includes('Recording 1'));
  assert.equal(await page.textContent('#activity-phase'), 'recording');
  for (const slot of ['islandExpanded', 'islandCompact', 'islandMinimal']) {
    assert.equal(await page.$$eval(`#${slot} svg`, (svgs) => svgs.length), 1, `${slot} is drawn`);
  }
  const first = await liveTimer('lockScreen');
  assert.match(first, clockPattern);
  await waitForTimerPast('lockScreen', seconds(first));
  assert.match(await liveTimer('lockScreen'), clockPattern);
  await assertAccessible('recording');
});

let frozen;

test('Pause on the Lock Screen freezes the time and offers Resume', async () => {
  await page.click('#lockScreen svg [data-intent="PauseRecordingIntent"]');
  await page.waitForSelector('#lockScreen svg [data-intent="ResumeRecordingIntent"]', { timeout: stepTimeout });
  await waitForText('lockScreen', 'Paused');
  assert.equal(await page.$$eval('#lockScreen svg [data-timer-start]', (timers) => timers.length), 0);
  frozen = await fixedClock('lockScreen');
  assert.ok(seconds(frozen) >= 1, `paused at ${frozen}`);
  await assertClockStandsStill('lockScreen', frozen, 1500);
  assert.equal(await page.textContent('#activity-phase'), 'paused');
  await assertAccessible('paused');
});

test('Resume in the expanded island carries the count on from where it stood', async () => {
  await page.click('#islandExpanded svg [data-intent="ResumeRecordingIntent"]');
  await page.waitForSelector('#lockScreen svg [data-timer-start]', { timeout: stepTimeout });
  const resumed = await liveTimer('lockScreen');
  assert.ok(seconds(resumed) >= seconds(frozen), `resumed at ${resumed} after pausing at ${frozen}, not from 0`);
  await waitForTimerPast('lockScreen', seconds(resumed));
  await page.waitForSelector('#lockScreen svg [data-intent="PauseRecordingIntent"]', { timeout: stepTimeout });
});

test('the log shows each step of a control tap', async () => {
  const log = await logTexts();
  const at = (predicate, from = 0) => {
    const index = log.findIndex((entry, i) => i >= from && predicate(entry));
    assert.ok(index >= 0, `log has the step after entry ${from}: ${JSON.stringify(log.slice(from))}`);
    return index;
  };
  const tap = at((e) => e.kind === 'tap' && e.text.includes('PauseRecordingIntent'));
  const perform = at((e) => e.kind === 'intent' && e.text.startsWith('PauseRecordingIntent.perform() runs'), tap);
  const command = at((e) => e.kind === 'command' && e.text.endsWith('.pause'), perform);
  const state = at((e) => e.kind === 'state', command);
  assert.equal(JSON.parse(log[state].text).phase, 'paused');
  at((e) => e.kind === 'intent' && e.text.startsWith('PauseRecordingIntent.perform() completed'), command);
});

test('Stop moves through Saving… to Saved, then the activity ends', async () => {
  await page.click('#lockScreen svg [data-intent="StopRecordingIntent"]');
  await waitForText('lockScreen', 'Saving\u2026');
  assert.equal(await page.$$eval('#lockScreen svg [data-intent]', (buttons) => buttons.length), 0);
  await screenshot('simulator-saving.png');
  await waitForText('lockScreen', 'Saved');
  await page.waitForSelector('#activity-ended:not([hidden])', { timeout: stepTimeout });
  for (const slot of ['islandExpanded', 'islandCompact', 'islandMinimal']) {
    assert.equal(await page.$$eval(`#${slot} svg`, (svgs) => svgs.length), 0, `${slot} is empty`);
  }
  assert.equal(await page.textContent('#activity-title'), 'Recording 1 (ended)');
  await assertAccessible('saved and ended');
});

test('a phone call interrupts a new recording, and its end leaves it paused', async () => {
  await page.click('#widget svg [data-url="brindlex://record"]');
  await waitForText('lockScreen', 'Recording 2');
  await waitForTimerPast('lockScreen', 0);
  await page.click('#start-call');
  await waitForText('lockScreen', 'On a call');
  await page.waitForSelector('#lockScreen svg [data-intent="ResumeRecordingIntent"]', { timeout: stepTimeout });
  assert.equal(await page.textContent('#activity-phase'), 'interrupted');
  const during = await fixedClock('lockScreen');
  assert.ok(seconds(during) >= 1, `interrupted at ${during}`);
  await screenshot('simulator-call.png');
  await assertAccessible('interrupted by a call');
  await page.click('#end-call');
  await waitForText('lockScreen', 'Paused');
  assert.equal(await fixedClock('lockScreen'), during);
});

test('the text size and locale pickers redraw the phone', async () => {
  await page.selectOption('#locale', 'de');
  await page.waitForFunction(() => JSON.parse(document.getElementById('activity-state').textContent).phase === 'paused');
  await page.waitForFunction(
    () => Array.from(document.querySelectorAll('#lockScreen svg text')).every((e) => e.textContent !== 'Paused'),
    null, { timeout: stepTimeout },
  );
  await page.selectOption('#textSize', 'AX1');
  await page.waitForFunction(() => {
    const sizes = Array.from(document.querySelectorAll('#lockScreen svg text'), (e) => Number(e.getAttribute('font-size')));
    return Math.max(...sizes) > 20;
  }, null, { timeout: stepTimeout });
  await page.selectOption('#family', 'accessoryCircular');
  await page.waitForSelector('#widget svg[data-family="accessoryCircular"]', { timeout: stepTimeout });
  await page.selectOption('#locale', 'en');
  await page.selectOption('#textSize', 'L');
  await waitForText('lockScreen', 'Paused');
});

test('requests from another origin or for another host are refused', async () => {
  const form = { 'Content-Type': 'application/x-www-form-urlencoded' };
  const own = new URL(origin).host;
  const foreignOrigin = await request('POST', '/action', { ...form, Host: own, Origin: 'http://evil.example' },
    'action=startCall');
  assert.equal(foreignOrigin.status, 403);
  const foreignHost = await request('GET', '/', { Host: 'evil.example:80' });
  assert.equal(foreignHost.status, 403);
  const rebound = await request('GET', '/events', { Host: `localhost:${new URL(origin).port}` });
  assert.equal(rebound.status, 403);
  assert.doesNotMatch(foreignHost.text, /<html/);

  const unknown = await request('POST', '/action', { ...form, Host: own, Origin: origin }, 'action=format');
  assert.equal(unknown.status, 400);
  assert.match(unknown.text, /^action: not one of tap, startCall, endCall, settings/);
  const home = await request('GET', '/', { Host: own });
  assert.equal(home.status, 200);
  assert.match(home.headers['content-security-policy'], /default-src 'none'; script-src 'self';/);
  // The refused call never reached the phone.
  assert.equal(await page.textContent('#activity-phase'), 'paused');
});

// Presses `key` on the control `wanted` picks, reached with Tab alone.
async function pressOn(wanted, description, key = 'Enter') {
  const control = await tabTo(page, wanted, description);
  assert.ok(control.visible, `${description} shows that it has the focus`);
  await page.keyboard.press(key);
  return control;
}

const onLockScreen = (intent) => (focused) => focused.slot === 'lockScreen' && focused.intent === intent;

test('a whole recording runs from the keyboard alone, with the focus always in sight', async () => {
  await page.evaluate(() => document.activeElement?.blur());
  // The paused call recording is stopped first, so that the widget can start a new one.
  const stop = await pressOn(onLockScreen('StopRecordingIntent'), 'Stop on the Lock Screen');
  assert.deepEqual([stop.role, stop.label], ['button', 'Stop and save']);
  await waitForText('lockScreen', 'Saved');

  const widget = await pressOn((focused) => focused.url === 'brindlex://record', 'the start-recording widget');
  assert.equal(widget.role, 'link');
  await waitForText('lockScreen', 'Recording 3');
  await page.waitForSelector('#lockScreen svg [data-timer-start]', { timeout: stepTimeout });

  const pause = await pressOn(onLockScreen('PauseRecordingIntent'), 'Pause on the Lock Screen');
  assert.deepEqual([pause.role, pause.label], ['button', 'Pause']);
  await waitForText('lockScreen', 'Paused');
  // The redrawn Lock Screen keeps the focus in place: Resume has it now.
  await page.waitForFunction(() => document.activeElement?.closest('[data-intent]')?.getAttribute('data-intent') ===
    'ResumeRecordingIntent', null, { timeout: stepTimeout });
  const resume = await focusedControl(page);
  assert.deepEqual([resume.role, resume.label, resume.visible], ['button', 'Resume', true]);
  await page.keyboard.press(' ');
  await page.waitForSelector('#lockScreen svg [data-timer-start]', { timeout: stepTimeout });
  assert.equal(await page.textContent('#activity-phase'), 'recording');
  await assertAccessible('recording, driven from the keyboard');

  // What the timer counts, and for how long, reaches the polite live region, never each second.
  const announced = await page.waitForFunction(() => document.getElementById('timer-announcer').textContent, null,
    { timeout: stepTimeout });
  assert.match(await announced.jsonValue(), /^Recording, (\d+ hours?, )?\d+ (minute|second)s?$/);

  await pressOn(onLockScreen('StopRecordingIntent'), 'Stop on the Lock Screen');
  await waitForText('lockScreen', 'Saving\u2026');
  await waitForText('lockScreen', 'Saved');
  await page.waitForSelector('#activity-ended:not([hidden])', { timeout: stepTimeout });
  assert.equal(await page.textContent('#activity-title'), 'Recording 3 (ended)');
  // With its buttons gone the Lock Screen itself holds the focus, so Tab goes on from there.
  assert.equal(await page.evaluate(() => document.activeElement.closest('.slot')?.id ?? document.activeElement.id),
    'lockScreen');
  const log = await logTexts();
  assert.ok(log.some((e) => e.kind === 'tap' && e.text.includes('StopRecordingIntent')), 'the taps reached the log');
  await assertAccessible('saved, driven from the keyboard');
});

test('a server\'s pushes reach the phone: an alert, an older one ignored, the hours skipped to the end', async () => {
  const token = /Brindlex simulator token: ([0-9a-f]+)/.exec(simulator.printed)[1];
  const topic = /apns-topic ([^)\s]+)/.exec(simulator.printed)[1];
  const stamp = Math.floor(Date.now() / 1000) + 60;
  const send = (payload) => fetch(`${origin}/push`, {
    method: 'POST',
    headers: { authorization: `Bearer ${token}`, 'apns-push-type': 'liveactivity', 'apns-topic': topic },
    body: JSON.stringify(payload),
  });
  // Push-to-start exists from iOS 17.2: before it the app has no token to start with.
  const early = { aps: { event: 'start', timestamp: stamp, 'attributes-type': 'RecordingActivityAttributes',
    attributes: { title: 'Too early' }, 'content-state': { phase: 'paused', elapsed: 1 } } };
  const refused = await send(early);
  assert.equal(refused.status, 400);
  assert.deepEqual(await refused.json(), { reason: 'BadDeviceToken' });
  await page.selectOption('#system', '17.2');
  await page.waitForFunction(() => Array.from(document.querySelectorAll('#log .text'))
    .some((e) => e.textContent.startsWith('the app\'s push-to-start token: ')), null, { timeout: stepTimeout });
  const started = await send({ aps: { event: 'start', timestamp: stamp, 'attributes-type': 'RecordingActivityAttributes',
    attributes: { title: 'From the server' }, 'content-state': { phase: 'paused', elapsed: 90 },
    alert: { title: 'Pushed', body: 'by the test' } } });
  assert.equal(started.status, 200);
  assert.equal(await started.text(), '');
  await page.waitForFunction(() => !document.getElementById('banner').hidden &&
    document.getElementById('banner-title').textContent === 'Pushed', null, { timeout: stepTimeout });
  await page.waitForFunction(() => document.getElementById('activity-title').textContent === 'From the server',
    null, { timeout: stepTimeout });
  await assertAccessible('an alert shows');

  const older = await send({ aps: { event: 'update', timestamp: stamp - 30, 'content-state': { phase: 'saved', elapsed: 1 } } });
  // The service delivered it: 200 and empty; what the phone did is the simulator's own header.
  assert.equal(older.status, 200);
  assert.equal(await older.text(), '');
  assert.deepEqual(JSON.parse(older.headers.get('brindlex-phone')),
    { outcome: 'ignoredAsOlder', timestamp: stamp - 30, last: stamp });
  await page.waitForFunction(() => Array.from(document.querySelectorAll('#log [data-kind="push"] .text'))
    .some((e) => e.textContent.includes('the phone: ignored as older')), null, { timeout: stepTimeout });
  assert.equal(await page.textContent('#activity-phase'), 'paused');

  // 8 hours after its start the platform ends it; 4 hours later it leaves the Lock Screen.
  await page.click('#clock-skips [data-skip="14400"]');
  await page.click('#clock-skips [data-skip="14400"]');
  await page.waitForFunction(() => document.getElementById('activity-life').textContent === 'ended', null,
    { timeout: stepTimeout });
  await page.click('#clock-skips [data-skip="14400"]');
  await page.waitForFunction(() => document.getElementById('activity-life').textContent === 'dismissed', null,
    { timeout: stepTimeout });
  assert.equal(await page.$$eval('#lockScreen svg', (svgs) => svgs.length), 0);
});

test('the page broke no rule of its policy and threw nothing', async () => {
  assert.deepEqual(await policyViolations(page), []);
  assert.deepEqual(pageErrors, []);
  await screenshot('simulator.png');
});

test('the simulator ran the whole way and stops cleanly on SIGTERM', async () => {
  assert.equal(simulator.child.exitCode, null, 'the simulator is still running');
  assert.equal(simulator.child.signalCode, null, 'the simulator is still running');
  await browser.close();
  browser = undefined;
  assert.deepEqual(await stopSimulator(simulator), { code: 0, signal: null });
  assert.equal(simulator?.errors, '');
});
