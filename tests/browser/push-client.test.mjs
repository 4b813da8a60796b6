// A server team's own push code against the simulator: @parse/node-apn, a widely used push
// sender, used exactly as a server uses it (its own ES256 provider tokens from the .p8 file, its
// own HTTP/2 session), pointed at the simulator's push door and trusting the CA it printed.
// It starts a Live Activity on iOS 17.2 through the push-to-start token, updates it with the
// activity's own token, alerts, sends an update out of order and ends it; every answer is
// checked, and so is what the page shows. Run by ctest with BRINDLEX_HOST (the built
// brindlex-host); the simulator is always stopped at the end.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { launchBrowser, stepTimeout } from './browser.mjs';

const apn = createRequire(import.meta.url)('@parse/node-apn');

const host = process.env.BRINDLEX_HOST ?? process.argv[2];
const startTimeout = 15000;
const folder = mkdtempSync(join(tmpdir(), 'brindlex-push-client-'));

let simulator;
let printed = '';
let browser;
let page;
let provider;

// What the simulator printed, once it has printed it all.
function startSimulator() {
  return new Promise((done, fail) => {
    simulator = spawn(host, ['simulate', '--push-dir', folder], { stdio: ['ignore', 'pipe', 'inherit'] });
    const timer = setTimeout(() => fail(new Error(`nothing printed within ${startTimeout} ms: ${printed}`)),
      startTimeout);
    simulator.stdout.setEncoding('utf8');
    simulator.stdout.on('data', (chunk) => {
      printed += chunk;
      if (!/Brindlex push tokens: /.test(printed)) return;
      clearTimeout(timer);
      const found = (pattern) => pattern.exec(printed).slice(1);
      const [origin] = found(/Brindlex simulator: (http:\/\/127\.0\.0\.1:\d+)\//);
      const [door] = found(/Brindlex push door: https:\/\/localhost:(\d+)\//);
      const [authority] = found(/Brindlex push door CA: (\S+)/);
      const [key, keyId, teamId] = found(/Brindlex push key: (\S+) \(key id (\w+), team id (\w+)\)/);
      const [topic] = found(/apns-topic ([^)\s]+)/);
      done({ origin, door, authority, key, keyId, teamId, topic });
    });
    simulator.on('exit', (code, signal) => fail(new Error(`the simulator exited (${code ?? signal}): ${printed}`)));
  });
}

function stopSimulator() {
  if (!simulator || simulator.exitCode !== null || simulator.signalCode !== null) return Promise.resolve();
  return new Promise((done) => {
    const force = setTimeout(() => simulator.kill('SIGKILL'), 5000);
    simulator.once('exit', () => {
      clearTimeout(force);
      done();
    });
    simulator.kill('SIGTERM');
  });
}

process.on('exit', () => {
  if (simulator && simulator.exitCode === null && simulator.signalCode === null) simulator.kill('SIGKILL');
});

let simulated;

before(async () => {
  simulated = await startSimulator();
  browser = await launchBrowser();
  page = await browser.newPage();
  await page.goto(`${simulated.origin}/`);
  await page.waitForFunction(() => document.getElementById('activity-title') !== null, null, { timeout: stepTimeout });
  // The server team's own configuration, but for the address and the CA it trusts.
  provider = new apn.Provider({
    token: { key: simulated.key, keyId: simulated.keyId, teamId: simulated.teamId },
    address: 'localhost',
    port: Number(simulated.door),
    ca: simulated.authority,
    production: false,
  });
});

after(async () => {
  provider?.shutdown();
  await browser?.close();
  await stopSimulator();
  rmSync(folder, { recursive: true, force: true });
});

const tokens = async () => (await fetch(`${simulated.origin}/tokens`)).json();

function liveActivity(fields) {
  const note = new apn.Notification();
  note.topic = simulated.topic;
  note.pushType = 'liveactivity';
  note.priority = 10;
  Object.assign(note, fields);
  return note;
}

async function waitForLog(text) {
  await page.waitForFunction((wanted) => Array.from(document.querySelectorAll('#log [data-kind="push"] .text'))
    .some((entry) => entry.textContent.includes(wanted)), text, { timeout: stepTimeout });
}

async function waitForText(id, text) {
  await page.waitForFunction(([element, wanted]) => document.getElementById(element).textContent === wanted,
    [id, text], { timeout: stepTimeout });
}

test('a server starts, updates, alerts and ends a Live Activity through the push door', async () => {
  const stamp = Math.floor(Date.now() / 1000);
  // Before iOS 17.2 the app has no push-to-start token.
  assert.equal((await tokens()).pushToStart, null);
  await page.selectOption('#system', '17.2');
  await page.waitForFunction(() => document.getElementById('token-start').textContent.length === 64, null,
    { timeout: stepTimeout });
  const { pushToStart } = await tokens();
  assert.equal(await page.textContent('#token-start'), pushToStart);

  const started = await provider.send(liveActivity({
    event: 'start', timestamp: stamp, attributesType: 'RecordingActivityAttributes',
    attributes: { title: 'From the server' }, contentState: { phase: 'recording', elapsed: 0 },
  }), pushToStart);
  assert.equal(started.failed.length, 0, JSON.stringify(started.failed));
  assert.equal(started.sent.length, 1);
  await waitForText('activity-title', 'From the server');
  await waitForText('activity-phase', 'recording');

  const { activity } = await tokens();
  assert.match(activity, /^[0-9a-f]{64}$/);
  assert.notEqual(activity, pushToStart);
  await waitForText('token-activity', activity);

  const paused = await provider.send(liveActivity({
    event: 'update', timestamp: stamp + 1, contentState: { phase: 'paused', elapsed: 42 },
    alert: { title: 'Paused', body: 'by the server' },
  }), activity);
  assert.equal(paused.sent.length, 1, JSON.stringify(paused.failed));
  await waitForText('activity-phase', 'paused');
  await page.waitForFunction(() => !document.getElementById('banner').hidden &&
    document.getElementById('banner-title').textContent === 'Paused', null, { timeout: stepTimeout });

  // Older than the last one applied: the service delivers it (200), the phone ignores it.
  const late = await provider.send(liveActivity({
    event: 'update', timestamp: stamp - 5, contentState: { phase: 'saved', elapsed: 1 },
  }), activity);
  assert.equal(late.sent.length, 1, JSON.stringify(late.failed));
  await waitForLog('the phone: ignored as older');
  assert.equal(await page.textContent('#activity-phase'), 'paused');

  // A content state the extension can't decode: delivered, dropped by the phone, said why.
  const broken = await provider.send(liveActivity({
    event: 'update', timestamp: stamp + 2, contentState: { phase: 'Paused', elapsed: 1 },
  }), activity);
  assert.equal(broken.sent.length, 1);
  await waitForLog('the phone: dropped, the phone cannot read it: dataCorrupted at aps.content-state.phase');

  const ended = await provider.send(liveActivity({
    event: 'end', timestamp: stamp + 3, contentState: { phase: 'saved', elapsed: 42 }, dismissalDate: stamp,
  }), activity);
  assert.equal(ended.sent.length, 1, JSON.stringify(ended.failed));
  await waitForText('activity-life', 'dismissed');

  // Its token is no longer valid; one the service never issued is a bad token.
  const gone = await provider.send(liveActivity({ event: 'update', timestamp: stamp + 4,
    contentState: { phase: 'paused', elapsed: 1 } }), activity);
  assert.equal(gone.failed.length, 1);
  assert.equal(gone.failed[0].status, 410);
  assert.equal(gone.failed[0].response.reason, 'Unregistered');
  assert.equal(typeof gone.failed[0].response.timestamp, 'number');
  const unknown = await provider.send(liveActivity({ event: 'end', timestamp: stamp + 5 }), 'ab'.repeat(32));
  assert.equal(unknown.failed[0].status, 400);
  assert.deepEqual(unknown.failed[0].response, { reason: 'BadDeviceToken' });
});

test('a server with another team\'s key is refused', async () => {
  const { generateKeyPairSync } = await import('node:crypto');
  const { privateKey } = generateKeyPairSync('ec', { namedCurve: 'P-256' });
  const stranger = new apn.Provider({
    token: { key: privateKey.export({ type: 'pkcs8', format: 'pem' }), keyId: 'STRANGER00', teamId: simulated.teamId },
    address: 'localhost',
    port: Number(simulated.door),
    ca: simulated.authority,
    production: false,
  });
  try {
    const refused = await stranger.send(liveActivity({ event: 'end', timestamp: 1 }), 'ab'.repeat(32));
    assert.equal(refused.failed[0].status, 403);
    assert.deepEqual(refused.failed[0].response, { reason: 'InvalidProviderToken' });
  } finally {
    stranger.shutdown();
  }
});
