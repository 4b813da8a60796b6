#include "host/web/live_timer_script.hpp"

namespace brindlex::host {

std::string_view liveTimerScript() noexcept {
  return R"js('use strict';
var liveTimer = (function () {
  var largestCount = 1e19 / 2;

  function twoDigits(value) { return (value < 10 ? '0' : '') + value; }

  function number(element, name) {
    var text = element.getAttribute(name);
    if (text === null || text === '') return null;
    var value = Number(text);
    return isFinite(value) ? value : null;
  }

  // The whole seconds the timer shows at `now`.
  function count(element, now) {
    var start = number(element, 'data-timer-start');
    var end = number(element, 'data-timer-end');
    var pause = number(element, 'data-timer-pause');
    var countsDown = element.getAttribute('data-timer-counts-down') === 'true';
    var at = pause !== null && pause < now ? pause : now;
    var seconds = countsDown ? Math.ceil((end === null ? at : end) - at) : Math.floor(at - start);
    if (!(seconds > 0)) seconds = 0;
    return Math.min(seconds, largestCount);
  }

  function text(element, now) {
    var seconds = count(element, now);
    var showsHours = element.getAttribute('data-timer-shows-hours') !== 'false';
    var secondsField = seconds % 60;
    if (showsHours && seconds >= 3600) {
      return Math.floor(seconds / 3600) + ':' + twoDigits(Math.floor(seconds / 60) % 60) + ':' +
          twoDigits(secondsField);
    }
    return Math.floor(seconds / 60) + ':' + twoDigits(secondsField);
  }

  // A timer is drawn with role="timer", which a screen reader never reads out as it ticks. An
  // announcer says one timer's text in a polite live region: when a timer (named by `key`)
  // first shows, then once a whole minute, never each second. `announce(null)` says nothing.
  function announcer(region) {
    var lastKey = null;
    var lastMinute = null;
    return function announce(key, element, now) {
      if (key === null || element === null) {
        lastKey = null;
        return;
      }
      var minute = Math.floor(count(element, now) / 60);
      if (key === lastKey && minute === lastMinute) return;
      lastKey = key;
      lastMinute = minute;
      region.textContent = text(element, now);
    };
  }

  return { text: text, twoDigits: twoDigits, announcer: announcer };
})();
)js";
}

}  // namespace brindlex::host
