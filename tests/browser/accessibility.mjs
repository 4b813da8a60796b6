// Accessibility checks shared by the browser tests: axe-core's WCAG 2 A and AA rules, run inside
// the page, and the keyboard's view of it.
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';

const require = createRequire(import.meta.url);
const axeSource = readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');

// Every WCAG 2.x rule of levels A and AA that axe-core has.
const wcagTags = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22a', 'wcag22aa'];

// The violations of WCAG 2 A and AA rules on the page as it stands, one line each (rule, then
// the first few elements with axe's summary of what is wrong). Evaluated through the browser
// driver, so that the page's own content-security policy needn't allow axe.
export async function wcagViolations(page) {
  await page.evaluate(axeSource);
  const violations = await page.evaluate(async (tags) => {
    const result = await window.axe.run(document, { runOnly: { type: 'tag', values: tags }, resultTypes: ['violations'] });
    return result.violations.map((violation) => ({
      id: violation.id,
      help: violation.help,
      nodes: violation.nodes.slice(0, 3).map((node) => `${node.target.join(' ')}: ${node.failureSummary}`),
    }));
  }, wcagTags);
  return violations.map((v) => `${v.id} (${v.help}): ${v.nodes.join(' | ')}`);
}

// What has the keyboard focus: its role, accessible label and whether a focus style shows.
export async function focusedControl(page) {
  return page.evaluate(() => {
    const element = document.activeElement;
    if (!element || element === document.body) return null;
    const style = getComputedStyle(element);
    const outlined = style.outlineStyle !== 'none' && parseFloat(style.outlineWidth) > 0;
    // A control's ring is its hit area's stroke, kept inside the picture: the rectangle itself,
    // or the one a group opens with.
    const area = element.localName === 'rect' ? element : element.querySelector(':scope > rect:first-child');
    const areaStyle = area ? getComputedStyle(area) : null;
    const stroked = areaStyle !== null && areaStyle.stroke !== 'none' && parseFloat(areaStyle.strokeWidth) > 0;
    return {
      role: element.getAttribute('role') ?? element.localName,
      label: element.getAttribute('aria-label') ?? element.textContent.trim(),
      intent: element.closest('[data-intent]')?.getAttribute('data-intent') ?? null,
      url: element.closest('[data-url]')?.getAttribute('data-url') ?? null,
      slot: element.closest('.slot')?.id ?? null,
      visible: element.matches(':focus-visible') && (outlined || stroked),
    };
  });
}

// Presses Tab until `wanted(focused)` holds, at most `limit` times; the control reached.
export async function tabTo(page, wanted, description, limit = 60) {
  const seen = [];
  for (let i = 0; i < limit; i += 1) {
    await page.keyboard.press('Tab');
    const focused = await focusedControl(page);
    if (focused && wanted(focused)) return focused;
    seen.push(focused ? `${focused.role} "${focused.label}"` : 'nothing');
  }
  throw new Error(`Tab never reached ${description}; it went through: ${seen.join(', ')}`);
}
