/*
 * Produces the four texts a browser needs for the simulator: a content security policy, the HTML,
 * the style sheet and the script. The HTML starts with empty slots and the current settings
 * picked. The script then fills the slots from the server's event stream and posts taps and
 * control changes back, so a tap redraws nothing itself; its result arrives as a later frame.
 * Element ids, class names and `data-` attributes tie the HTML, style sheet and script together,
 * so a name changed in one has to change in the others.
 */
#include "host/simulator/simulator_page.hpp"

#include <vector>

#include "host/web/html_picker.hpp"
#include "host/web/live_timer_script.hpp"

#include "host/simulator/phone_page.hpp"

#include "host/svg/svg_writer.hpp"
#include "host/web/sha256.hpp"
#include "host/web/symbol_effect_style.hpp"

namespace brindlex::host {

namespace {

// The drawings carry their symbols' animation as a style sheet that depends only on how many
// layers the largest animated symbol has; every count up to this is allowed.
constexpr std::size_t mostSymbolLayers = 16;

// The values as a picker shows them: each under its own name.
template <class Range, class Name>
std::vector<PickerChoice> choices(const Range& values, Name nameOf) {
  std::vector<PickerChoice> out;
  for (const auto& value : values) {
    // Initialized directly because a name may come as a `std::string_view`, as from the locale
    // lambda below, and a view converts to a string only explicitly.
    std::string text(nameOf(value));
    // Both parts get the same text, so the name a picker shows is also the value the page posts
    // for it.
    out.push_back({text, text});
  }
  return out;
}

}  // namespace

// Begins with everything forbidden and opens what the page uses: its own script and style sheet,
// and connections to its own server for the posts to `/action` and the stream at `/events`. Inline
// scripts stay forbidden, so behaviour has to go into `/app.js`; an `onclick` attribute in the
// HTML would not run.
std::string simulatorContentSecurityPolicy() {
  // Stops inside `style-src`, without a semicolon, because the hashes appended next belong to that
  // directive.
  std::string policy = "default-src 'none'; script-src 'self'; style-src 'self'";
  // A hash admits exactly one text, so each layer count needs its own, sixteen in all. The sheet
  // for a symbol with 17 layers would match none of them, and the browser would not apply it.
  for (std::size_t layers = 1; layers <= mostSymbolLayers; ++layers) {
    policy += ' ';
    policy += cspHashSource(symbolEffectStyle(layers));
  }
  // Without this keyword the browser matches hashes against style elements but not against `style`
  // attributes.
  policy += " 'unsafe-hashes' ";
  policy += cspHashSource(rendererInlineStyles());
  // The leading semicolon ends `style-src`. `base-uri`, `form-action` and `frame-ancestors` don't
  // fall back to `default-src`, so each has to be closed by name. Actions go out by fetch, not by
  // a submitted form, so `form-action` can stay closed.
  policy += "; connect-src 'self'; img-src 'none'; base-uri 'none'; form-action 'none'; frame-ancestors 'none'";
  return policy;
}

// Written into one string in document order, with helpers adding their parts between the literals,
// so an element opened in one literal may be closed in a later one. The settings affect only which
// options are picked; drawings arrive with the first frame event. The script uses the elements it
// looks up by id without checking for null, so removing one from the HTML breaks the function that
// uses it.
std::string simulatorPageHtml(const SimulatorSettings& settings, const SimulatorChoices& pickable) {
  const std::vector<PickerChoice> textSizes = choices(simulatorTextSizes(), shortName);
  const std::vector<PickerChoice> locales = choices(simulatorLocales(), [](std::string_view locale) { return locale; });
  // The one list the caller supplies; the other three come from the simulator's own functions.
  const std::vector<PickerChoice> families =
      choices(pickable.families, [](platform::WidgetFamily family) { return platform::name(family); });
  const std::vector<PickerChoice> systems =
      choices(simulatorSystems(), [](platform::SystemVersion version) { return version.toString(); });

  std::string out;
  // `defer` is needed because the script is loaded in the head but looks up elements as soon as it
  // runs, so the body must be parsed first. A slot's `id` is the key of its drawing in the frame,
  // while `data-surface` is what a tap on it sends. `data-empty` starts as true on the activity's
  // slots and is updated each time the script places or clears a drawing.
  out += R"html(<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>Brindlex simulator</title>
<link rel="stylesheet" href="/app.css">
<script src="/app.js" defer></script>
</head>
<body>
<header>
<h1>Brindlex simulator</h1>
<p>Tap the widget to start a recording, then the Live Activity's buttons. Every step shows in the log.</p>
<p id="connection" class="connection" data-state="connecting">connecting…</p>
</header>
<main>
<section class="phone" id="phone" aria-label="Lock Screen">
<div class="screen">
<div id="banner" class="banner" role="status" hidden><strong id="banner-title"></strong> <span id="banner-body"></span></div>
<div class="status-bar"><span id="phone-time-small"></span></div>
<div id="lock-date" class="lock-date"></div>
<div id="lock-time" class="lock-time"></div>
<div class="slot widget-slot" id="widget" data-surface="widget"></div>
<div class="activity-area">
<div id="own-activity">
<div class="slot" id="lockScreen" data-surface="lockScreen" data-empty="true"></div>
<p id="activity-ended" class="activity-ended" hidden>Live Activity ended</p>
</div>
)html";
  // Goes into the activity area after our own activity's block; the literal after it closes that
  // area and then the screen.
  appendOtherLockScreenSlots(out);
  out += R"html(</div>
</div>
)html";
  // Placed after the screen is closed but still in the phone's section, so the screen's flex
  // column doesn't lay it out.
  appendStandBySlot(out);
  // The style sheet hides an island slot while its `data-empty` is true, so these start hidden;
  // the figures and captions around them have no such rule.
  out += R"html(</section>
<section class="island" aria-label="Dynamic Island">
<h2>Dynamic Island</h2>
<figure><div class="slot island-slot" id="islandExpanded" data-surface="islandExpanded" data-empty="true"></div><figcaption>Expanded</figcaption></figure>
<figure><div class="slot island-slot" id="islandCompact" data-surface="islandCompact" data-empty="true"></div><figcaption>Compact</figcaption></figure>
<figure><div class="slot island-slot" id="islandMinimal" data-surface="islandMinimal" data-empty="true"></div><figcaption>Minimal</figcaption></figure>
)html";
  // Has to stay inside this section for the `.island figure` rules to reach the figures added
  // here.
  appendSharedIslandFigures(out);
  // The note's first text is repeated in the script's `showFrame`, which sets it anew on each
  // frame, so change both together. The skip buttons carry seconds that are posted unchanged: 15
  // minutes is 900 and 4 hours is 14400.
  out += R"html(<p class="island-note" id="island-note">No Live Activity is running.</p>
</section>
<section class="controls" aria-label="Phone">
<h2>Phone</h2>
<div class="buttons"><button type="button" id="start-call">Incoming call</button> <button type="button" id="end-call">End call</button></div>
<div class="buttons" id="clock-skips"><button type="button" data-skip="900">Skip 15 min</button> <button type="button" data-skip="3600">Skip 1 hour</button> <button type="button" data-skip="14400">Skip 4 hours</button></div>
)html";
  // The script finds the four pickers by these ids and posts a change under the same name, so they
  // must also match the keys under `settings` in the frame's JSON. The picked value has to be
  // spelled as in the choices and as in that JSON: `showFrame` assigns the frame's text to the
  // picker, and a select given a value it has no option for shows blank.
  appendPicker(out, "textSize", "Text size", textSizes, shortName(settings.textSize));
  appendPicker(out, "locale", "Locale", locales, settings.locale);
  appendPicker(out, "family", "Widget", families, platform::name(settings.family));
  appendPicker(out, "system", "iOS", systems, settings.system.toString());
  appendPhoneControls(out);
  // The title, life, phase and content state are refreshed by frame events, the two tokens and the
  // Offline button by tokens events. The placeholders, such as "none (from iOS 17.2)", are
  // repeated in the script for when a value is missing, so keep both in step.
  out += R"html(<dl class="activity-info">
<dt>Activity</dt><dd id="activity-title">none</dd>
<dt>Life</dt><dd id="activity-life">none</dd>
<dt>Phase</dt><dd id="activity-phase">–</dd>
<dt>Content state</dt><dd><code id="activity-state">–</code></dd>
<dt>Activity's push token</dt><dd><code id="token-activity">none</code></dd>
<dt>Push-to-start token</dt><dd><code id="token-start">none (from iOS 17.2)</code></dd>
</dl>
<div class="buttons"><button type="button" id="rotate-token">New push token</button> <button type="button" id="offline" aria-pressed="false">Offline</button></div>
<p id="error" class="error" role="alert"></p>
</section>
<section class="log" aria-label="Log">
<h2>Log</h2>
<ol id="log" tabindex="0" aria-label="Log entries"></ol>
</section>
</main>
<p id="timer-announcer" class="visually-hidden" aria-live="polite"></p>
</body>
</html>
)html";
  return out;
}

// Joined once, on the first call, and kept in a static string, so the returned view stays valid
// after the call. Several rules wait for the script: it toggles `ended`, `stale` and `alerting`,
// and sets `data-state` on the connection line. The `data-kind` colours use the names of the log's
// kinds, so a new kind shows uncoloured until it gets a rule.
std::string_view simulatorStyleSheet() noexcept {
  // The phone's parts around the activity come last, so that their rules win where they meet.
  static const std::string sheet =
      std::string(R"css(:root { color-scheme: light; font-family: system-ui, "DejaVu Sans", sans-serif; }
* { box-sizing: border-box; }
body { margin: 0; background: #e8e8ed; color: #1c1c1e; }
header { padding: 14px 24px 10px; background: #f7f7fa; border-bottom: 1px solid #d1d1d6; }
h1 { margin: 0 0 2px; font-size: 20px; font-weight: 600; }
header p { margin: 0; color: #636366; font-size: 13px; }
.connection { margin-top: 4px !important; font-size: 12px !important; }
.connection[data-state="open"] { color: #1d7a34 !important; }
.connection[data-state="closed"] { color: #d70015 !important; }
main { display: grid; grid-template-columns: 440px minmax(400px, 440px) minmax(300px, 1fr); gap: 20px;
  padding: 18px 24px 32px; align-items: start; }
h2 { margin: 0 0 10px; font-size: 15px; font-weight: 600; }
.phone { grid-row: span 2; }
.screen { position: relative; width: 425px; min-height: 860px; padding: 14px 16px 28px; border-radius: 54px;
  border: 10px solid #1c1c1e; color: #fff; display: flex; flex-direction: column; align-items: center;
  background: linear-gradient(170deg, #5b4a86 0%, #2c2350 45%, #120e24 100%); }
.status-bar { width: 100%; height: 34px; font-size: 14px; font-weight: 600; padding: 6px 18px; }
.lock-date { margin-top: 18px; font-size: 19px; font-weight: 500; opacity: 0.9; }
.lock-time { font-size: 84px; font-weight: 600; line-height: 1.05; letter-spacing: -1px; }
.widget-slot { margin-top: 14px; min-height: 26px; }
.activity-area { margin-top: auto; width: 371px; }
.slot svg { display: block; max-width: 100%; height: auto; }
.slot [data-intent], .slot [data-url] { cursor: pointer; }
.slot [data-intent]:hover > rect:first-child, .slot [data-url]:hover > rect:first-child { fill-opacity: 0.06; fill: #fff; }
.slot [tabindex]:focus { outline: none; }
.slot [tabindex]:focus-visible { outline: none; }
.slot rect[tabindex]:focus-visible, .slot g[tabindex]:focus-visible > rect:first-child { stroke: #ffd60a;
  stroke-width: 6; }
.slot:focus { outline: none; }
button:focus-visible, select:focus-visible { outline: 3px solid #0a60d6; outline-offset: 2px; }
.visually-hidden { position: absolute; width: 1px; height: 1px; margin: -1px; padding: 0; overflow: hidden;
  clip: rect(0 0 0 0); white-space: nowrap; border: 0; }
#lockScreen.ended { opacity: 0.55; }
#lockScreen.stale { filter: grayscale(0.8); }
.banner { position: absolute; top: 40px; left: 18px; right: 18px; z-index: 1; padding: 10px 14px; border-radius: 18px;
  background: rgba(245, 245, 247, 0.96); color: #1c1c1e; font-size: 14px; box-shadow: 0 4px 14px rgba(0, 0, 0, 0.35); }
.island-slot.alerting { outline: 3px solid #ffd60a; border-radius: 44px; }
.activity-ended { margin: 8px 0 0; text-align: center; font-size: 13px; opacity: 0.8; }
.island figure { margin: 0 0 16px; padding: 14px; border-radius: 14px; background: #2c2c34;
  display: flex; flex-direction: column; align-items: center; gap: 8px; }
.island figcaption { color: #d1d1d6; font-size: 12px; }
.island-slot[data-empty="true"] { display: none; }
.island-note { color: #636366; font-size: 13px; margin: 0; }
.controls { background: #fff; border-radius: 14px; padding: 14px 16px; }
.controls label { display: flex; justify-content: space-between; align-items: center; margin: 8px 0;
  font-size: 14px; }
.controls select { min-width: 190px; font-size: 14px; }
.buttons { display: flex; gap: 8px; margin-bottom: 6px; }
.buttons button { flex: 1; font-size: 14px; padding: 6px 10px; }
.activity-info { display: grid; grid-template-columns: max-content 1fr; gap: 4px 12px; margin: 14px 0 0;
  font-size: 13px; }
.activity-info dt { color: #636366; }
.activity-info dd { margin: 0; overflow-wrap: anywhere; }
.activity-info code { font: 12px ui-monospace, "DejaVu Sans Mono", monospace; }
.error { color: #d70015; font-size: 13px; min-height: 1em; margin: 10px 0 0; }
.log { grid-column: 2 / span 2; background: #fff; border-radius: 14px; padding: 14px 16px; }
#log:focus-visible { outline: 3px solid #0a60d6; outline-offset: 2px; }
#log { list-style: none; margin: 0; padding: 0; max-height: 380px; overflow-y: auto;
  font: 12px/1.5 ui-monospace, "DejaVu Sans Mono", monospace; }
#log li { display: grid; grid-template-columns: 96px 72px 1fr; gap: 8px; padding: 1px 0;
  border-bottom: 1px solid #f0f0f3; }
#log .time { color: #6c6c70; }
#log .kind { font-weight: 600; }
#log .text { overflow-wrap: anywhere; white-space: pre-wrap; }
#log [data-kind="tap"] .kind { color: #0a60d6; }
#log [data-kind="intent"] .kind { color: #8944ab; }
#log [data-kind="command"] .kind { color: #c93400; }
#log [data-kind="state"] .kind { color: #1d7a34; }
#log [data-kind="app"] .kind { color: #a05a00; }
#log [data-kind="host"] .kind { color: #48484a; }
#log [data-kind="push"] .kind { color: #b0006f; }
)css") +
      std::string(phonePageStyleSheet());
  // The sizes in the sheet depend on each other. The screen is 425 px wide with its border and
  // padding included, which leaves 425 - 2 * 10 - 2 * 16 = 373 px inside, just enough for the 371
  // px activity area. The phone spans two grid rows, so the island and controls sit beside it and
  // the log fills columns two and three below them. Focused controls inside drawings lose the
  // browser's outline and get a yellow stroke instead, so removing that rule would hide the
  // keyboard focus.
  return sheet;
}

// Joined once, on the first call, and returned by reference to the static string. The order
// matters: the page's own part uses `liveTimer` and `phonePage.slots` as soon as it starts. It
// attaches its listeners first and opens the event stream last, so the slots and buttons are ready
// when the first frame arrives. Frame, log and tokens events each have their own handler, and
// `send` is the one way out, showing the server's text when an action is refused. The Offline
// button doesn't flip itself: it reads `aria-pressed`, which changes when a tokens event comes.
const std::string& simulatorScript() {
  // The shared timer text first, then the page's own work.
  static const std::string script = std::string(liveTimerScript()) + phonePageScript() + R"js('use strict';
(function () {
  var slots = ['widget', 'lockScreen', 'islandExpanded', 'islandCompact', 'islandMinimal'].concat(phonePage.slots);
  var svgNamespace = 'http://www.w3.org/2000/svg';
  var parser = new DOMParser();

  function byId(id) { return document.getElementById(id); }
  var twoDigits = liveTimer.twoDigits;
  // The phone's clock runs ahead of the real one by what was skipped.
  var clockOffset = 0;

  // The timer announced: the one on the surface holding the focus, else the Lock Screen's.
  var announce = liveTimer.announcer(byId('timer-announcer'));
  function announceTimer(now) {
    var focused = document.activeElement;
    var slot = focused && focused.closest ? focused.closest('.slot') : null;
    var timer = slot ? slot.querySelector('[data-timer-start]') : null;
    if (timer === null) {
      slot = byId('lockScreen');
      timer = slot.querySelector('[data-timer-start]');
    }
    announce(timer ? slot.id : null, timer, now);
  }

  function tick() {
    var now = Date.now() / 1000 + clockOffset;
    document.querySelectorAll('.slot [data-timer-start]').forEach(function (element) { liveTimer.show(element, now); });
    announceTimer(now);
    var date = new Date(now * 1000);
    var time = date.getHours() + ':' + twoDigits(date.getMinutes());
    byId('lock-time').textContent = time;
    byId('phone-time-small').textContent = time;
    byId('lock-date').textContent = date.toLocaleDateString('en', { weekday: 'long', month: 'long', day: 'numeric' });
  }

  // A drawing arrives as SVG markup from the host's renderer; it is parsed as SVG (never as
  // HTML) and anything that doesn't parse to an SVG root is left out.
  function place(id, markup) {
    var slot = byId(id);
    if (markup === null || markup === undefined) {
      if (focusedControl(slot) !== null) slot.focus();
      slot.replaceChildren();
      slot.setAttribute('data-empty', 'true');
      return;
    }
    var root = parser.parseFromString(markup, 'image/svg+xml').documentElement;
    if (root.namespaceURI !== svgNamespace || root.localName !== 'svg') return;
    var focused = focusedControl(slot);
    slot.replaceChildren(document.importNode(root, true));
    slot.setAttribute('data-empty', 'false');
    if (focused !== null) refocus(slot, focused);
  }

  // A redrawn surface keeps the keyboard focus where it was, as the phone keeps it on the same
  // spot: Pause gives way to Resume in its place. With fewer controls the last one takes it,
  // with none the surface itself, so that Tab goes on from there.
  function focusedControl(slot) {
    var controls = Array.prototype.slice.call(slot.querySelectorAll('[tabindex="0"]'));
    var index = controls.indexOf(document.activeElement);
    return index < 0 ? null : index;
  }

  function refocus(slot, index) {
    var controls = slot.querySelectorAll('[tabindex="0"]');
    if (controls.length > 0) {
      controls[Math.min(index, controls.length - 1)].focus();
    } else {
      slot.focus();
    }
  }

  function showFrame(frame) {
    clockOffset = frame.clockOffset || 0;
    slots.forEach(function (id) { place(id, frame.surfaces[id]); });
    tick();
    var activity = frame.activity;
    var ended = activity !== null && activity.status === 'ended';
    var stale = activity !== null && activity.status === 'stale';
    byId('lockScreen').classList.toggle('ended', ended);
    byId('lockScreen').classList.toggle('stale', stale);
    byId('activity-ended').hidden = !ended && !stale;
    byId('activity-ended').textContent = stale ? 'Live Activity out of date (stale)' : 'Live Activity ended';
    byId('activity-life').textContent = frame.life || 'none';
    var alert = frame.alert || null;
    byId('banner').hidden = alert === null;
    byId('banner-title').textContent = alert === null ? '' : alert.title;
    byId('banner-body').textContent = alert === null ? '' : alert.body;
    byId('islandExpanded').classList.toggle('alerting', alert !== null);
    byId('island-note').hidden = activity !== null && !ended;
    byId('island-note').textContent = ended ? 'The Live Activity has ended.' : 'No Live Activity is running.';
    phonePage.show(frame);
    byId('activity-title').textContent = activity === null ? 'none' : activity.title + (ended ? ' (ended)' : '');
    byId('activity-phase').textContent = activity === null ? '–' : activity.phase;
    byId('activity-state').textContent = activity === null ? '–' : activity.contentState;
    ['textSize', 'locale', 'family', 'system'].forEach(function (name) {
      var picker = byId(name);
      if (picker.value !== frame.settings[name]) picker.value = frame.settings[name];
    });
  }

  // The tokens the app would send its server, as GET /tokens gives them.
  function showTokens(tokens) {
    byId('token-activity').textContent = tokens.activity || 'none';
    byId('token-start').textContent = tokens.pushToStart || 'none (from iOS 17.2)';
    byId('offline').setAttribute('aria-pressed', tokens.offline ? 'true' : 'false');
  }

  function clockTime(seconds) {
    var date = new Date(seconds * 1000);
    return twoDigits(date.getHours()) + ':' + twoDigits(date.getMinutes()) + ':' + twoDigits(date.getSeconds()) +
        '.' + String(date.getMilliseconds()).padStart(3, '0');
  }

  function appendLog(entry) {
    var item = document.createElement('li');
    item.setAttribute('data-kind', entry.kind);
    [['time', clockTime(entry.time)], ['kind', entry.kind], ['text', entry.text]].forEach(function (part) {
      var span = document.createElement('span');
      span.className = part[0];
      span.textContent = part[1];
      item.appendChild(span);
    });
    var list = byId('log');
    var atEnd = list.scrollTop + list.clientHeight >= list.scrollHeight - 4;
    list.appendChild(item);
    if (atEnd) list.scrollTop = list.scrollHeight;
  }

  function send(fields) {
    byId('error').textContent = '';
    return fetch('/action', { method: 'POST', body: new URLSearchParams(fields) }).then(function (response) {
      if (response.ok) return;
      return response.text().then(function (text) { byId('error').textContent = text; });
    }, function () {
      byId('error').textContent = 'the simulator is not reachable';
    });
  }

  function tap(slot, target) {
    var fields = { action: 'tap', surface: slot.getAttribute('data-surface') };
    if (target.hasAttribute('data-intent')) {
      fields.intent = target.getAttribute('data-intent');
    } else {
      fields.url = target.getAttribute('data-url');
    }
    send(fields);
  }

  function tappedTarget(event) {
    var target = event.target.closest ? event.target.closest('[data-intent], [data-url]') : null;
    return target !== null && event.currentTarget.contains(target) ? target : null;
  }

  function onTap(event) {
    var target = tappedTarget(event);
    if (target !== null) tap(event.currentTarget, target);
  }

  // Enter and Space on a focused button or link tap it, as a click would.
  function onKey(event) {
    if ((event.key !== 'Enter' && event.key !== ' ') || event.repeat) return;
    if (!event.target.matches || !event.target.matches('[role="button"], [role="link"]')) return;
    var target = tappedTarget(event);
    if (target === null) return;
    event.preventDefault();
    tap(event.currentTarget, target);
  }

  // The browser reconnects by itself, telling the server the last event it had.
  function connect() {
    var status = byId('connection');
    var events = new EventSource('/events');
    events.onopen = function () {
      status.setAttribute('data-state', 'open');
      status.textContent = 'connected';
    };
    events.onerror = function () {
      var closed = events.readyState === EventSource.CLOSED;
      status.setAttribute('data-state', closed ? 'closed' : 'connecting');
      status.textContent = closed ? 'disconnected' : 'reconnecting…';
    };
    events.addEventListener('frame', function (event) { showFrame(JSON.parse(event.data)); });
    events.addEventListener('log', function (event) { appendLog(JSON.parse(event.data)); });
    events.addEventListener('tokens', function (event) { showTokens(JSON.parse(event.data)); });
  }

  slots.forEach(function (id) {
    var slot = byId(id);
    slot.tabIndex = -1;  // focusable by script only, to hold the focus while its drawing is gone
    slot.addEventListener('click', onTap);
    slot.addEventListener('keydown', onKey);
  });
  byId('start-call').addEventListener('click', function () { send({ action: 'startCall' }); });
  phonePage.wire(send);
  byId('rotate-token').addEventListener('click', function () { send({ action: 'rotateToken' }); });
  byId('offline').addEventListener('click', function () {
    send({ action: byId('offline').getAttribute('aria-pressed') === 'true' ? 'goOnline' : 'goOffline' });
  });
  byId('end-call').addEventListener('click', function () { send({ action: 'endCall' }); });
  byId('clock-skips').querySelectorAll('[data-skip]').forEach(function (button) {
    button.addEventListener('click', function () { send({ action: 'skipClock', seconds: button.getAttribute('data-skip') }); });
  });
  ['textSize', 'locale', 'family', 'system'].forEach(function (name) {
    byId(name).addEventListener('change', function (event) {
      var fields = { action: 'settings' };
      fields[name] = event.target.value;
      send(fields);
    });
  });
  tick();
  setInterval(tick, 250);
  connect();
})();
)js";
  // `showFrame` takes over the clock offset and places the drawings before it calls `tick`, so new
  // timers show the right time at once and not up to 250 ms later. `place` remembers the focused
  // control by its index: with the third of three focused and two left after redrawing, min(2, 1)
  // = 1 focuses the last one. `appendLog` measures the scroll position before it adds a line, so
  // it follows the log only if the reader was within 4 px of its end. `onKey` skips repeats, so a
  // held Enter taps once.
  return script;
}

}  // namespace brindlex::host
