// Starts Debian's Chromium (or the one named by CHROMIUM) through playwright-core for the
// browser tests; the browser is never downloaded.
import { execFileSync } from 'node:child_process';
import { chromium } from 'playwright-core';

// How long a step waits for what it expects. CI may run every browser test at once on a busy
// 2-core machine, where a step was seen to take nearly 10 s; a passing step never waits it out.
export const stepTimeout = 30000;

export function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {
      // try the next name
    }
  }
  throw new Error('no Chromium found on PATH (install the chromium package or set CHROMIUM)');
}

export async function launchBrowser() {
  return chromium.launch({
    executablePath: findChromium(),
    headless: true,
    args: [
      '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync',
    ],
  });
}

// A new page that keeps what would otherwise pass unseen: its script errors and console errors
// (`errors`), and every violation of its content policy, read back by `policyViolations` (a
// missing hash would block the page's own styles or script). The recorder is injected by the
// browser driver, outside the page's policy.
export async function openWatchedPage(browser, viewport) {
  const page = await browser.newPage({ viewport });
  const errors = [];
  page.on('pageerror', (error) => errors.push(String(error)));
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(message.text());
  });
  await page.addInitScript(() => {
    window.__violations = [];
    document.addEventListener('securitypolicyviolation', (event) => {
      window.__violations.push(`${event.violatedDirective} ${event.blockedURI}`);
    });
  });
  return { page, errors };
}

export function policyViolations(page) {
  return page.evaluate(() => window.__violations);
}
