#include "host/gallery/gallery_assets.hpp"

#include <string>

#include "host/web/live_timer_script.hpp"

namespace brindlex::host {

std::string_view galleryStyleSheet() noexcept {
  return R"css(
:root { color-scheme: light; font-family: system-ui, "DejaVu Sans", sans-serif; }
body { margin: 0; background: #e8e8ed; color: #1c1c1e; }
header { padding: 20px 28px 12px; background: #f7f7fa; border-bottom: 1px solid #d1d1d6; }
h1 { margin: 0 0 4px; font-size: 22px; font-weight: 600; overflow-wrap: anywhere; }
header p { margin: 0; color: #636366; font-size: 13px; }
main { padding: 8px 28px 40px; }
section { margin-top: 24px; }
h2 { margin: 0 0 2px; font-size: 16px; font-weight: 600; }
.detail { margin: 0 0 10px; font: 12px ui-monospace, "DejaVu Sans Mono", monospace; color: #636366;
  overflow-wrap: anywhere; }
.row { display: flex; flex-wrap: wrap; align-items: flex-start; gap: 16px; margin-bottom: 14px; }
.row-label { flex: 0 0 72px; padding-top: 12px; font-size: 13px; font-weight: 600; color: #3a3a3c; }
figure { margin: 0; display: flex; flex-direction: column; align-items: flex-start; gap: 6px; }
.canvas { padding: 14px; border-radius: 14px; background: linear-gradient(160deg, #3a3a48, #15151c);
  display: flex; align-items: center; justify-content: center; min-width: 45px; min-height: 45px; }
.canvas svg { display: block; }
figcaption { font-size: 12px; line-height: 16px; color: #3a3a3c; }
figcaption span { display: block; }
figcaption .surface { font-weight: 600; }
figcaption .state, figcaption .version { color: #636366; }
.canvas [tabindex]:focus { outline: none; }
.canvas [tabindex]:focus-visible { outline: 3px solid #ffd60a; outline-offset: 2px; }
.canvas rect[tabindex]:focus-visible { stroke: #ffd60a; stroke-width: 6; }
.visually-hidden { position: absolute; width: 1px; height: 1px; margin: -1px; padding: 0; overflow: hidden;
  clip: rect(0 0 0 0); white-space: nowrap; border: 0; }
)css";
}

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
    timers.forEach(function (element) {
      var text = liveTimer.text(element, now);
      if (element.textContent !== text) element.textContent = text;
    });
    var focused = document.activeElement;
    var tile = focused && focused.closest ? focused.closest('figure.tile') : null;
    var timer = tile ? tile.querySelector('[data-timer-start]') : null;
    announce(timer ? tile : null, timer, now);
  }
  tick();
  setInterval(tick, 250);
})();
)js";
  return script;
}

}  // namespace brindlex::host
