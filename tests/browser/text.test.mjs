// Text as the browser draws it: for titles and details in many scripts, every text the host
// draws is as wide in the browser as the layout made it (within half a point), stays inside its
// frame, and an emoji draws in colour; a right-to-left title runs right to left in every tile
// of the gallery. Run by ctest with BRINDLEX_HOST (the built brindlex-host) and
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
const tolerance = 0.5;

// clang-format has no say here; one case a line: what it is, the title, the detail.
const cases = [
  { name: 'kerned Latin', title: 'WAVE AVATAR Ty Yo Va', detail: 'AWAY TAVERN' },
  { name: 'German', title: 'Größenänderung der Straßenbahn-Haltestelle', detail: 'Übergröße' },
  { name: 'French', title: "Entretien à l'hôpital : « Où êtes-vous ? »", detail: 'Appel reçu' },
  { name: 'Arabic', title: 'مقابلة مع العمدة حول الميناء والعبارة', detail: 'مكالمة هاتفية' },
  { name: 'Hebrew', title: 'ראיון עם ראש העיר על הנמל', detail: 'שיחת טלפון' },
  { name: 'Arabic, Latin and digits', title: 'مقابلة Interview 2024 مع العمدة ١٢٣', detail: 'مكالمة Call 42' },
  { name: 'Japanese', title: '市長へのインタビュー録音、港とフェリーについて', detail: '電話中' },
  { name: 'Chinese', title: '与市长的采访录音，关于港口和渡轮', detail: '来电' },
  { name: 'emoji', title: 'Standup 😀🎉 with the team', detail: 'Call 📞' },
  { name: 'emoji with variation selectors', title: 'Team ❤️ ☀️ ✈︎ ❤', detail: '☎️ call' },
  { name: 'emoji with skin tones and joins', title: 'High five 👋🏽 👍🏿 👨‍👩‍👧 🇫🇷 1️⃣', detail: '🙋🏻‍♀️ question' },
  { name: 'combining marks', title: 'Cafe\u0301 de\u0301ja\u0300 vu, Tiếng Việt, n\u0303', detail: 'A\u030A\u0301 x\u0323\u0302' },
  { name: 'ligature-prone Latin', title: 'office affluent ffi ffl fi fl', detail: 'Staff offline' },
  { name: 'Arabic with vowel marks', title: 'بِسْمِ اللَّهِ الرَّحْمَٰنِ', detail: 'مُكَالَمَةٌ' },
  { name: 'Hindi', title: 'महापौर के साथ साक्षात्कार, बंदरगाह के बारे में।', detail: 'फ़ोन कॉल' },
  { name: 'Tamil', title: 'மேயருடன் நேர்காணல் துறைமுகம் பற்றி', detail: 'தொலைபேசி' },
  { name: 'Bengali', title: 'মেয়রের সাথে সাক্ষাৎকার', detail: 'ফোন কল' },
  { name: 'Thai', title: 'สัมภาษณ์นายกเทศมนตรีเกี่ยวกับท่าเรือ', detail: 'โทรศัพท์' },
  { name: 'Korean', title: '시장과의 인터뷰 녹음, 항구와 페리에 대해', detail: '통화 중 뷁' },
  { name: 'Ethiopic', title: 'ከከንቲባው ጋር ቃለ መጠይቅ', detail: 'የስልክ ጥሪ' },
  { name: 'Georgian', title: 'ინტერვიუ მერთან პორტის შესახებ', detail: 'ზარი' },
  { name: 'Armenian', title: 'Հարցազրույց քաղաքապետի հետ', detail: 'Զանգ' },
  { name: 'Khmer', title: 'បទសម្ភាសន៍ជាមួយអភិបាលក្រុង', detail: 'ការហៅទូរស័ព្ទ' },
  { name: 'Myanmar', title: 'မြို့တော်ဝန်နှင့် အင်တာဗျူး', detail: 'ဖုန်းခေါ်ဆိုမှု' },
  { name: 'Sinhala', title: 'නගරාධිපති සමඟ සම්මුඛ සාකච්ඡාව', detail: 'දුරකථන ඇමතුම' },
];

// The surfaces a title or a detail shows in, each on the systems whose layout differs.
const surfaces = [
  { surface: 'lockScreen', system: '17.0' },
  { surface: 'lockScreen', system: '16.4' },
  { surface: 'expanded', system: '17.0' },
  { surface: 'expanded', system: '16.4' },
  { surface: 'compact', system: '17.0' },
  { surface: 'minimal', system: '17.0' },
];

const rtlTitle = 'مقابلة مع العمدة حول الميناء والعبارة والجسر الجديد';

let folder;
let browser;
let page;

function render(surface, system, title, detail) {
  const state = JSON.stringify({ phase: 'interrupted', elapsed: 754, detail });
  return execFileSync(host, ['render', surface, '--system', system, '--title', title, '--state', state,
    '--format', 'svg', '--locale', 'en'], { encoding: 'utf8' });
}

before(async () => {
  assert.ok(host, 'set BRINDLEX_HOST to the built brindlex-host');
  folder = mkdtempSync(join(tmpdir(), 'brindlex-text-'));
  const tiles = [];
  for (const [index, { title, detail }] of cases.entries()) {
    for (const { surface, system } of surfaces) {
      tiles.push(`<div class="tile" data-case="${index}" data-surface="${surface} ${system}">` +
        `${render(surface, system, title, detail)}</div>`);
    }
  }
  browser = await launchBrowser();
  page = await browser.newPage({ viewport: { width: 1200, height: 900 } });
  await page.setContent(`<!doctype html><meta charset="utf-8"><body style="margin:0;background:#fff">${tiles.join('')}</body>`);
  await page.evaluate(() => document.fonts.ready);
});

after(async () => {
  await browser?.close();
  if (folder) rmSync(folder, { recursive: true, force: true });
});

// Every drawn text of the page: the layout's width and frame beside the browser's own measure.
async function drawnTexts() {
  return page.$$eval('svg text', (texts) => texts.map((text) => {
    const width = Number(text.dataset.width);
    const x = Number(text.getAttribute('x'));
    const rightToLeft = text.getAttribute('direction') === 'rtl';
    const frame = rightToLeft ? [x - width, x] : [x, x + width];
    let left = Infinity;
    let right = -Infinity;
    for (let i = 0; i < text.getNumberOfChars(); i += 1) {
      try {
        const extent = text.getExtentOfChar(i);
        if (extent.width === 0) continue;
        left = Math.min(left, extent.x);
        right = Math.max(right, extent.x + extent.width);
      } catch {
        // a code unit inside a character has no extent of its own
      }
    }
    const tile = text.closest('.tile');
    return {
      where: `${tile.dataset.case} ${tile.dataset.surface}`,
      text: text.textContent,
      width,
      measured: text.getComputedTextLength(),
      frame,
      drawn: [left, right],
    };
  }));
}

test('every drawn text is as wide in the browser as in the layout, within half a point', async () => {
  const texts = await drawnTexts();
  assert.ok(texts.length >= cases.length * 4, `texts drawn: ${texts.length}`);
  const worst = Math.max(...texts.map(({ width, measured }) => Math.abs(measured - width)));
  console.log(`${texts.length} texts; the widest disagreement: ${worst.toFixed(3)} pt`);
  const off = texts.filter(({ width, measured }) => !(Math.abs(measured - width) <= tolerance));
  assert.deepEqual(off.map(({ where, text, width, measured }) => `${where} "${text}": layout ${width}, browser ${measured}`), []);
  for (const [index, { title }] of cases.entries()) {
    const titles = texts.filter(({ where, text }) => where.startsWith(`${index} `) &&
      (text === title || text.endsWith('\u2026')));
    assert.ok(titles.length > 0, `the title of case ${cases[index].name} is drawn`);
  }
});

test('no title or detail, in any script, is drawn as U+FFFD', async () => {
  const replaced = await page.$$eval('svg text', (texts) => texts
    .filter((text) => text.textContent.includes('\uFFFD'))
    .map((text) => `${text.closest('.tile').dataset.case} "${text.textContent}"`));
  assert.deepEqual(replaced, []);
});

test('no drawn text overflows its frame', async () => {
  const texts = await drawnTexts();
  const outside = texts.filter(({ frame, drawn }) =>
    drawn[0] < frame[0] - tolerance || drawn[1] > frame[1] + tolerance);
  assert.deepEqual(outside.map(({ where, text, frame, drawn }) => `${where} "${text}": frame ${frame}, drawn ${drawn}`), []);
  // And every text stays inside the surface it is drawn on.
  const escaping = await page.$$eval('svg text', (texts) => texts.filter((text) => {
    const box = text.getBoundingClientRect();
    const surface = text.ownerSVGElement.getBoundingClientRect();
    return box.left < surface.left - 0.5 || box.right > surface.right + 0.5;
  }).map((text) => text.textContent));
  assert.deepEqual(escaping, []);
});

test('an emoji draws in colour, in the font the host measured it with', async () => {
  const emoji = await page.$$('svg tspan[font-family^="Noto Color Emoji"]');
  assert.ok(emoji.length >= 8, `emoji spans: ${emoji.length}`);
  // A colour glyph keeps its own colours whatever the text's fill; a monochrome one takes it.
  const takesTheFill = async (element) => {
    await element.scrollIntoViewIfNeeded();
    const clip = await element.boundingBox();
    const before = await page.screenshot({ clip });
    await element.evaluate((node) => { node.style.fill = 'rgb(0, 255, 0)'; });
    const filled = await page.screenshot({ clip });
    await element.evaluate((node) => { node.style.fill = ''; node.style.visibility = 'hidden'; });
    const hidden = await page.screenshot({ clip });
    await element.evaluate((node) => { node.style.visibility = ''; });
    assert.ok(!before.equals(hidden), 'something is drawn');
    return !before.equals(filled);
  };
  const seen = new Set();
  for (const element of emoji) {
    const text = await element.textContent();
    if (seen.has(text)) continue;
    seen.add(text);
    assert.equal(await takesTheFill(element), false, `"${text}" drawn in colour`);
  }
  // Plain text, and an emoji asked to be text, take the fill.
  const plain = await page.$$eval('svg text', (texts) => texts.findIndex((text) => text.textContent.includes('\u2708\uFE0E')));
  assert.ok(plain >= 0);
  const wrapped = await page.evaluateHandle((index) => {
    const text = document.querySelectorAll('svg text')[index];
    const span = document.createElementNS('http://www.w3.org/2000/svg', 'tspan');
    while (text.firstChild) span.appendChild(text.firstChild);
    text.appendChild(span);
    return span;
  }, plain);
  assert.equal(await takesTheFill(wrapped), true);
});

test('a right-to-left title runs right to left in every tile of the gallery', async () => {
  const printed = execFileSync(host, ['preview', '--out', folder, '--title', rtlTitle, '--locale', 'en'], {
    encoding: 'utf8',
  });
  const gallery = await browser.newPage({ viewport: { width: 1600, height: 1000 } });
  await gallery.goto(pathToFileURL(printed.trim()).href);
  await gallery.evaluate(() => document.fonts.ready);
  const titles = await gallery.$$eval('figure.tile svg text', (texts, prefix) => texts
    .filter((text) => text.textContent.startsWith(prefix))
    .map((text) => ({
      direction: text.getAttribute('direction'),
      // The first character in reading order stands right of the last one.
      firstX: text.getStartPositionOfChar(0).x,
      lastX: text.getStartPositionOfChar(text.getNumberOfChars() - 1).x,
      text: text.textContent,
    })), rtlTitle.slice(0, 6));
  // The Lock Screen and the expanded island of every state with a title, on both systems.
  assert.ok(titles.length >= 14, `titles drawn: ${titles.length}`);
  for (const title of titles) {
    assert.equal(title.direction, 'rtl', title.text);
    assert.ok(title.firstX > title.lastX, `"${title.text}" starts on the right`);
    if (title.text.endsWith('\u2026')) assert.ok(title.lastX < title.firstX, 'the ellipsis is on the left');
  }
  mkdirSync(artifacts, { recursive: true });
  const path = join(artifacts, 'preview-rtl.png');
  await gallery.screenshot({ path, fullPage: true });
  console.log(`screenshot: ${path}`);
  await gallery.close();
});

// The host clips each region of the expanded island; those clips must hold every mark a line of
// any script carries. Drawn with and without them, the pixels agree (but for edge smoothing).
test('no clip the host adds cuts a mark, in any script, at any text size', async () => {
  const marked = [
    'بِسْمِ اللَّهِ الرَّحْمَٰنِ',
    'महापौर के साथ साक्षात्कार',
    'สัมภาษณ์นายกเทศมนตรี',
    'မြို့တော်ဝန်နှင့်',
    'Ǻ́ Ṩ̌ q̣̌ Tiếng Việt',
  ];
  const sizes = ['L', 'xL', 'xxL', 'xxxL', 'AX1', 'AX2', 'AX3', 'AX4'];
  const state = JSON.stringify({ phase: 'recording', elapsed: 754 });
  const pairs = [];
  for (const title of marked) {
    for (const size of sizes) {
      const svg = execFileSync(host, ['render', 'expanded', '--title', title, '--state', state, '--format', 'svg',
        '--locale', 'en', '--text-size', size], { encoding: 'utf8' }).replace(/<style>.*<\/style>/s, '');
      // Only the island's own outline (the first clip) clips in the other, as the phone's does.
      const unclipped = svg.replace(/ clip-path="url\(#r[0-9a-f]{8}-(\d+)\)"/g, (all, id) => (id === '1' ? all : ''));
      assert.notEqual(unclipped, svg);
      pairs.push({ name: `${title} ${size}`, svg, unclipped });
    }
  }
  const sheet = await browser.newPage();
  const cut = await sheet.evaluate(async (all) => {
    const pixels = async (svg) => {
      const image = new Image();
      image.src = URL.createObjectURL(new Blob([svg], { type: 'image/svg+xml' }));
      await image.decode();
      const canvas = document.createElement('canvas');
      canvas.width = image.width * 2;
      canvas.height = image.height * 2;
      const context = canvas.getContext('2d');
      context.fillStyle = '#fff';
      context.fillRect(0, 0, canvas.width, canvas.height);
      context.drawImage(image, 0, 0, canvas.width, canvas.height);
      return context.getImageData(0, 0, canvas.width, canvas.height).data;
    };
    const found = [];
    for (const { name, svg, unclipped } of all) {
      const [a, b] = [await pixels(svg), await pixels(unclipped)];
      let differing = 0;
      for (let i = 0; i < a.length; i += 1) if (Math.abs(a[i] - b[i]) > 96) differing += 1;
      if (differing > 0) found.push(`${name}: ${differing}`);
    }
    return found;
  }, pairs);
  await sheet.close();
  assert.deepEqual(cut, []);
});
