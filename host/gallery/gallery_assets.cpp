/*
 * Builds the style sheet and the script that the gallery's pages and their index carry inline.
 * Each is assembled once, on the first call, and then handed out unchanged, so the text written
 * into a page and the text hashed for its policy are the same bytes. The two meet in the page's
 * markup: the script sets attributes on the root and body elements, and the sheet's selectors turn
 * those into colours and hidden tiles.
 */
#include "host/gallery/gallery_assets.hpp"

#include <string>

#include "host/web/live_timer_script.hpp"

namespace brindlex::host {

namespace {

// The page's colours, light and dark; the drawings keep their own.
constexpr std::string_view darkColours =
    "--page: #111114; --text: #f2f2f7; --header: #1c1c1f; --border: #3a3a3c; --muted: #aeaeb2; "
    "--label: #d1d1d6; --link: #5eb0ff; color-scheme: dark;";

// The colours go through custom properties, so a dark theme need only set new values on the root;
// the backdrop behind a drawing is fixed and the same in both themes. A tile is hidden when the
// body has data-findings-only and the tile has no data-findings. The visually-hidden class clips
// its element rather than using display: none, which would also keep a screen reader from
// announcing it. The narrow-window block follows the plain rules because its selectors weigh the
// same, so order decides.
constexpr std::string_view sheet = R"css(
:root { color-scheme: light; font-family: system-ui, "DejaVu Sans", sans-serif; --page: #e8e8ed; --text: #1c1c1e;
  --header: #f7f7fa; --border: #d1d1d6; --muted: #636366; --label: #3a3a3c; --link: #0a4fb3; }
body { margin: 0; background: var(--page); color: var(--text); }
header { padding: 20px 28px 12px; background: var(--header); border-bottom: 1px solid var(--border); }
h1 { margin: 0 0 4px; font-size: 22px; font-weight: 600; overflow-wrap: anywhere; }
header p { margin: 0; color: var(--muted); font-size: 13px; }
a { color: var(--link); }
.theme-toggle { float: right; font-size: 13px; }
.pages { display: flex; flex-wrap: wrap; align-items: center; gap: 8px 14px; margin-top: 10px; font-size: 13px; }
.page-links { columns: 3 18em; margin: 0; padding-left: 18px; font-size: 13px; }
.page-links a { display: inline-block; min-height: 24px; line-height: 24px; }
main { padding: 8px 28px 40px; }
section { margin-top: 24px; }
h2 { margin: 0 0 2px; font-size: 16px; font-weight: 600; }
.detail { margin: 0 0 10px; font: 12px ui-monospace, "DejaVu Sans Mono", monospace; color: var(--muted);
  overflow-wrap: anywhere; }
.row { display: flex; flex-wrap: wrap; align-items: flex-start; gap: 16px; margin-bottom: 14px; }
.row-label { flex: 0 0 72px; padding-top: 12px; font-size: 13px; font-weight: 600; color: var(--label); }
figure { margin: 0; display: flex; flex-direction: column; align-items: flex-start; gap: 6px; }
.canvas { padding: 14px; border-radius: 14px; background: linear-gradient(160deg, #3a3a48, #15151c);
  display: flex; align-items: center; justify-content: center; min-width: 45px; min-height: 45px; }
.canvas svg { display: block; }
figcaption { font-size: 12px; line-height: 16px; color: var(--label); }
figcaption span { display: block; }
figcaption .surface { font-weight: 600; }
figcaption .state, figcaption .version { color: var(--muted); }
.canvas [tabindex]:focus { outline: none; }
.canvas [tabindex]:focus-visible { outline: none; }
.canvas rect[tabindex]:focus-visible, .canvas g[tabindex]:focus-visible > rect:first-child { stroke: #ffd60a;
  stroke-width: 6; }
.badge { display: inline-block; margin-top: 4px; padding: 1px 8px; border-radius: 9px; background: #b3261e;
  color: #fff; font-weight: 600; }
.findings { margin: 4px 0 0; padding-left: 16px; max-width: 420px; color: var(--text); }
.audit-outline { fill: none; stroke: #ff2fd0; stroke-width: 1.5; stroke-dasharray: 3 2; pointer-events: none; }
.audit-filter { margin-top: 8px; }
body[data-findings-only] figure.tile:not([data-findings]) { display: none; }
.visually-hidden { position: absolute; width: 1px; height: 1px; margin: -1px; padding: 0; overflow: hidden;
  clip: rect(0 0 0 0); white-space: nowrap; border: 0; }
figure, .canvas { max-width: 100%; box-sizing: border-box; }
.canvas svg { max-width: 100%; height: auto; }
/* A phone-wide window (390 px and less): the margins shrink, and a surface wider than the room
   left is scaled down to it rather than cut off. */
@media (max-width: 480px) {
  header { padding: 16px 14px 10px; }
  main { padding: 8px 14px 32px; }
  .canvas { padding: 8px; }
  .row-label { flex-basis: 100%; padding-top: 0; }
}
)css";

}  // namespace

// Both dark selectors weigh more than the sheet's plain :root, so their colours win. With the
// system dark and no data-theme, the media rule applies; with data-theme light its :not fails and
// the light colours stay; with data-theme dark the second rule applies whatever the system
// prefers. The colours are written twice because one rule can't take a media query and a selector
// as alternatives.
std::string_view galleryStyleSheet() {
  // Dark by the system's preference unless the page was switched to light, or when switched to dark.
  static const std::string whole =
      std::string(sheet) + "@media (prefers-color-scheme: dark) { :root:not([data-theme=\"light\"]) { " +
      std::string(darkColours) + " } }\n:root[data-theme=\"dark\"] { " + std::string(darkColours) + " }\n";
  return whole;
}

// Looks up its elements as soon as it runs, so it has to come after them in the body. Timers are
// redrawn every 250 ms from the clock rather than by counting ticks, so a late tick loses no time.
// With the focus outside a tile, or in one without a timer, the announcer is given null. Storage
// errors are swallowed so that the theme toggle still works. The filter's checkbox is optional,
// hence its null test, while the toggle must exist.
const std::string& galleryScript() {
  // The shared timer text first, then what this page does with it.
  static const std::string script = std::string(liveTimerScript()) + R"js(
'use strict';
(function () {
  var timers = Array.prototype.slice.call(document.querySelectorAll('[data-timer-start]'));
  // Of all the tiles' timers, only the one in the tile holding the focus is announced.
  var announce = liveTimer.announcer(document.getElementById('timer-announcer'));
  function tick() {
    var now = Date.now() / 1000;  // the drawings' dates are Unix seconds
    timers.forEach(function (element) { liveTimer.show(element, now); });
    var focused = document.activeElement;
    var tile = focused && focused.closest ? focused.closest('figure.tile') : null;
    var timer = tile ? tile.querySelector('[data-timer-start]') : null;
    announce(timer ? tile : null, timer, now);
  }
  tick();
  setInterval(tick, 250);
})();
(function () {
  // The theme: the system's preference until switched, then the choice, kept for the next page.
  var root = document.documentElement;
  var toggle = document.getElementById('theme-toggle');
  function dark() {
    var chosen = root.getAttribute('data-theme');
    return chosen ? chosen === 'dark' : window.matchMedia('(prefers-color-scheme: dark)').matches;
  }
  function show() { toggle.setAttribute('aria-pressed', dark() ? 'true' : 'false'); }
  try {
    var saved = window.localStorage.getItem('brindlex-preview-theme');
    if (saved === 'dark' || saved === 'light') root.setAttribute('data-theme', saved);
  } catch (error) {
    // no storage for this page: the theme lasts as long as it
  }
  toggle.addEventListener('click', function () {
    var next = dark() ? 'light' : 'dark';
    root.setAttribute('data-theme', next);
    try { window.localStorage.setItem('brindlex-preview-theme', next); } catch (error) { /* as above */ }
    show();
  });
  show();

  // The audit's filter shows only the tiles with findings.
  var findingsOnly = document.getElementById('findings-only');
  if (findingsOnly !== null) {
    findingsOnly.addEventListener('change', function () {
      if (findingsOnly.checked) {
        document.body.setAttribute('data-findings-only', '');
      } else {
        document.body.removeAttribute('data-findings-only');
      }
    });
  }

  // The page selector opens the chosen combination's file, beside this one.
  var showPage = document.getElementById('page-show');
  if (showPage === null) return;
  showPage.addEventListener('click', function () {
    var parts = ['page-locale', 'page-text-size', 'page-device'].map(function (id) {
      return document.getElementById(id).value;
    });
    if (parts.some(function (part) { return !/^[A-Za-z0-9_-]+$/.test(part); })) return;
    window.location.href = parts.join('.') + '.html';
  });
})();
)js";
  // The script's last function returns early when there is no page-show button, so code added
  // after that test wouldn't run on such a page. Values de, AX1 and 430 open de.AX1.430.html; the
  // pattern admits no dot or slash, so the file stays in this page's directory.
  return script;
}

}  // namespace brindlex::host
