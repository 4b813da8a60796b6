/*
 * Builds the page's parts for what the phone shows around the extension's activity: markup
 * appended to the caller's string, a style sheet and a script. The ids, classes and data
 * attributes written by the append functions are the only link between the three, since the style
 * sheet selects by them and the script looks elements up by them. A name changed in one place must
 * change in the others too. The script's `wire` sends the user's choices out through the `send` it
 * is given, and its `show` sets the controls from the frame that comes back.
 */
#include "host/simulator/phone_page.hpp"

#include "host/geometry/rounded_number.hpp"
#include "host/render/other_app_activity.hpp"
#include "host/simulator/phone_frame.hpp"
#include "host/simulator/phone_scene.hpp"
#include "host/svg/xml_escape.hpp"

namespace brindlex::host {

namespace {

// The stand-ins' names and ids are the host's own texts; escaped all the same.
void text(std::string& out, std::string_view value) { appendEscaped(out, value); }

}  // namespace

void appendOtherLockScreenSlots(std::string& out) {
  for (const OtherAppActivity& app : otherAppActivities()) {
    out += "<div class=\"slot other-slot\" id=\"";
    text(out, otherLockScreenSlot(app.id));
    out += "\" data-surface=\"lockScreen\" data-empty=\"true\"></div>\n";
  }
}

// This slot has to go outside the `.screen` element: the style sheet hides `.screen` while the
// phone has the `standby` class, and would hide a slot inside it as well.
void appendStandBySlot(std::string& out) {
  out +=
      "<div class=\"slot standby-slot\" id=\"standBy\" data-surface=\"standBy\" data-empty=\"true\" "
      "aria-label=\"StandBy\"></div>\n";
}

void appendSharedIslandFigures(std::string& out) {
  out +=
      "<figure><div class=\"slot island-slot\" id=\"islandMinimals\" data-surface=\"islandMinimals\" "
      "data-empty=\"true\"></div><figcaption>Shared: minimal, attached and detached</figcaption></figure>\n";
  // The slot's id is `otherCompact`, but its surface is `islandCompact`, the kind of presentation
  // it holds.
  out +=
      "<figure><div class=\"slot island-slot\" id=\"otherCompact\" data-surface=\"islandCompact\" "
      "data-empty=\"true\"></div><figcaption>Another app's, compact</figcaption></figure>\n";
}

// The ids and classes of these inputs are looked up by `show` and `wire`, which don't check most
// of them for null: a renamed control stops the script there.
void appendPhoneControls(std::string& out) {
  out += "<fieldset class=\"screen-switches\"><legend>Screen</legend>\n<label>StandBy <select id=\"standby-mode\">";
  for (const StandByMode mode : standByModes()) {
    out += "<option value=\"";
    // The option's value is the mode's name, which `wire` sends back as `standBy` and `show`
    // compares with the frame's mode. For `fullScreen` the page sends "fullScreen", never the
    // label below.
    out += name(mode);
    out += "\">";
    // Each mode needs its own label line here; a mode added to `standByModes` without one would be
    // an option with no text.
    if (mode == StandByMode::off) out += "off (in the hand)";
    if (mode == StandByMode::fullScreen) out += "on its side, charging: Live Activity full screen";
    if (mode == StandByMode::widgets) out += "on its side, charging: widgets";
    out += "</option>";
  }
  out += "</select></label>\n";
  out += "<label><input type=\"checkbox\" id=\"standby-night\"> StandBy night mode (red)</label>\n";
  out += "<label><input type=\"checkbox\" id=\"always-on\"> Always-On display (dimmed, luminance reduced)</label>\n";
  out += "</fieldset>\n<fieldset class=\"other-apps\"><legend>Other apps' Live Activities</legend>\n";
  for (const OtherAppActivity& app : otherAppActivities()) {
    out += "<div class=\"other-app\" data-app=\"";
    text(out, app.id);
    out += "\"><span class=\"other-name\">";
    text(out, app.name);
    out += "</span> <label>relevance <input type=\"number\" class=\"other-relevance\" min=\"";
    // The bounds come from the scene's constants, 0 and 100, and `step="any"` lets fractions such
    // as 62.5 through. They guide the browser's input only: the script sends the field's text as
    // it stands.
    out += formatNumber(leastRelevance);
    out += "\" max=\"";
    out += formatNumber(mostRelevance);
    out +=
        "\" step=\"any\" value=\"50\"></label> <button type=\"button\" class=\"other-start\">Start</button> "
        "<button type=\"button\" class=\"other-end\" disabled>End</button></div>\n";
  }
  out += "</fieldset>\n";
}

// The view is of a string literal, so it stays valid for the whole run and nothing has to own it.
std::string_view phonePageStyleSheet() noexcept {
  return R"css(.activity-area { display: flex; flex-direction: column; gap: 8px; }
.other-slot[data-empty="true"] { display: none; }
.screen.always-on { background: #000; }
.screen.always-on .status-bar, .screen.always-on .lock-date, .screen.always-on .lock-time,
.screen.always-on .widget-slot { opacity: 0.5; }
/* The host draws its own presentation dimmed; the stand-ins are dimmed as much here. */
.screen.always-on .other-slot svg { filter: brightness(0.5); }
.phone.standby .screen { display: none; }
.standby-slot { width: 425px; border: 10px solid #1c1c1e; border-radius: 28px; overflow: hidden; background: #000; }
.standby-slot[data-empty="true"] { display: none; }
.controls fieldset { border: 1px solid #d1d1d6; border-radius: 10px; margin: 10px 0; padding: 6px 10px 8px; }
.controls legend { font-size: 13px; font-weight: 600; padding: 0 4px; }
.controls fieldset label { justify-content: flex-start; gap: 6px; }
.other-app { display: flex; align-items: center; gap: 6px; margin: 6px 0; font-size: 14px; flex-wrap: wrap; }
.other-app .other-name { min-width: 110px; }
.other-app input { width: 64px; font-size: 14px; }
.other-app label { margin: 0 !important; }
)css";
}

const std::string& phonePageScript() {
  static const std::string script = [] {
    std::string ids;
    for (const OtherAppActivity& app : otherAppActivities()) {
      ids += ", '";
      ids += otherLockScreenSlot(app.id);
      ids += '\'';
    }
    return R"js('use strict';
var phonePage = (function () {
  var slots = ['standBy', 'islandMinimals', 'otherCompact')js" +
           ids + R"js(];
  function byId(id) { return document.getElementById(id); }
  function apps() { return Array.prototype.slice.call(document.querySelectorAll('.other-app')); }

  // The Lock Screen stacks the activities highest relevance first; the island note goes once any shows.
  function show(frame) {
    var phone = frame.phone;
    phone.lockScreenOrder.forEach(function (id, index) {
      var slot = id === 'brindlex' ? byId('own-activity') : byId('otherLockScreen-' + id);
      if (slot) slot.style.order = String(index);
    });
    byId('phone').classList.toggle('standby', frame.surfaces.standBy !== null);
    document.querySelector('.screen').classList.toggle('always-on', phone.alwaysOn);
    if (byId('standby-mode').value !== phone.standBy) byId('standby-mode').value = phone.standBy;
    byId('standby-night').checked = phone.night;
    byId('always-on').checked = phone.alwaysOn;
    apps().forEach(function (row) {
      var running = phone.others.find(function (other) { return other.id === row.getAttribute('data-app'); });
      row.querySelector('.other-start').disabled = running !== undefined;
      row.querySelector('.other-end').disabled = running === undefined;
      var input = row.querySelector('.other-relevance');
      if (running !== undefined && document.activeElement !== input) input.value = String(running.relevance);
    });
    if (phone.islandOrder.length > 0) byId('island-note').hidden = true;
  }

  function wire(send) {
    byId('standby-mode').addEventListener('change', function (event) {
      send({ action: 'phone', standBy: event.target.value });
    });
    byId('standby-night').addEventListener('change', function (event) {
      send({ action: 'phone', night: event.target.checked ? 'on' : 'off' });
    });
    byId('always-on').addEventListener('change', function (event) {
      send({ action: 'phone', alwaysOn: event.target.checked ? 'on' : 'off' });
    });
    apps().forEach(function (row) {
      var app = row.getAttribute('data-app');
      var input = row.querySelector('.other-relevance');
      row.querySelector('.other-start').addEventListener('click', function () {
        send({ action: 'otherApp', app: app, change: 'start', relevance: input.value });
      });
      row.querySelector('.other-end').addEventListener('click', function () {
        send({ action: 'otherApp', app: app, change: 'end' });
      });
      input.addEventListener('change', function () {
        if (!row.querySelector('.other-end').disabled) {
          send({ action: 'otherApp', app: app, change: 'relevance', relevance: input.value });
        }
      });
    });
  }

  return { slots: slots, show: show, wire: wire };
})();
)js";
  }();
  return script;
}

}  // namespace brindlex::host
