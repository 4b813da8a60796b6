// Starts `brindlex-host simulate` on a free port for a browser test and stops it again; the
// process is killed whatever ends the test.
import { spawn } from 'node:child_process';

const startTimeout = 15000;
const running = new Set();

process.on('exit', () => {
  for (const child of running) {
    if (child.exitCode === null && child.signalCode === null) child.kill('SIGKILL');
  }
});

// The running simulator: its address (`origin`), the process, and all it has written to standard
// output (`printed`) and standard error (`errors`).
export function startSimulator(host) {
  return new Promise((resolveStarted, reject) => {
    const child = spawn(host, ['simulate', '--port', '0'], { stdio: ['ignore', 'pipe', 'pipe'] });
    running.add(child);
    const started = { child, printed: '', errors: '' };
    const timer = setTimeout(
      () => reject(new Error(`no address printed within ${startTimeout} ms: ${started.printed}${started.errors}`)), startTimeout);
    child.stdout.setEncoding('utf8');
    child.stderr.setEncoding('utf8');
    child.stdout.on('data', (chunk) => {
      started.printed += chunk;
      const match = /Brindlex simulator: (http:\/\/127\.0\.0\.1:\d+)\//.exec(started.printed);
      if (match && !started.origin) {
        clearTimeout(timer);
        started.origin = match[1];
        resolveStarted(started);
      }
    });
    child.stderr.on('data', (chunk) => { started.errors += chunk; });
    child.on('exit', (code, signal) => {
      clearTimeout(timer);
      reject(new Error(`the simulator exited (${code ?? signal}) before printing its address: ${started.errors}`));
    });
  });
}

// Asks the simulator to stop, as Ctrl-C would, and kills it if it hasn't within 5 s; how it ended.
export function stopSimulator(started) {
  const child = started?.child;
  if (!child) return Promise.resolve(null);
  if (child.exitCode !== null || child.signalCode !== null) {
    return Promise.resolve({ code: child.exitCode, signal: child.signalCode });
  }
  return new Promise((done) => {
    const force = setTimeout(() => child.kill('SIGKILL'), 5000);
    child.once('exit', (code, signal) => {
      clearTimeout(force);
      done({ code, signal });
    });
    child.kill('SIGTERM');
  });
}
