/*
 * Supplies the JavaScript that keeps timer elements ticking in a page. Its count function turns an
 * element's data attributes and the current time into whole seconds, and the clock text, the
 * spoken text and the announcer all build on that number, so they agree on the time. Showing a
 * timer also stores the last full text on the element, while each announcer remembers the last key
 * and minute it spoke.
 */
#include "host/web/live_timer_script.hpp"

namespace brindlex::host {

// Counting up rounds down and counting down rounds up: a start of 100 at time 165.9 shows 1:05,
// and an end of 200 at time 134.5 shows 1:06. A count of 3725 seconds reads 1:02:05, or 62:05 when
// hours are off. A pause time applies only once it has passed, and a countdown with no end shows
// 0:00. Showing the same count again returns early, so a changed room takes effect only when the
// count next changes.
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

  // The count written into the element, cut as the host cuts a line when it outgrows the room
  // the clock was laid out in ("12…"): the longest start that fits with an ellipsis, or nothing.
  // A cut clock reads whole.
  function show(element, now) {
    var whole = text(element, now);
    if (element.liveTimerWhole === whole) return;  // cut already, for this count
    element.liveTimerWhole = whole;
    var room = number(element, 'data-timer-room');
    var shown = whole;
    if (element.textContent !== whole) element.textContent = whole;
    if (room !== null && element.getComputedTextLength && element.getComputedTextLength() > room + 0.01) {
      shown = '';
      for (var length = whole.length - 1; length >= 0; length -= 1) {
        element.textContent = whole.slice(0, length) + '\u2026';
        if (element.getComputedTextLength() <= room + 0.01) {
          shown = element.textContent;
          break;
        }
      }
      element.textContent = shown;
    }
    if (shown !== whole) {
      element.setAttribute('aria-label', whole);
    } else if (element.hasAttribute('aria-label')) {
      element.removeAttribute('aria-label');
    }
  }

  // What a timer says when announced: what it counts and for how long, in words of the drawing's
  // language ("Recording, 1 minute"); whole minutes, and seconds only in its first minute.
  function spoken(element, now) {
    var seconds = count(element, now);
    var holder = element.closest ? element.closest('[lang]') : null;
    var language = holder ? holder.getAttribute('lang') : 'en';
    function unit(value, name) {
      try {
        return new Intl.NumberFormat(language || 'en', { style: 'unit', unit: name, unitDisplay: 'long' })
          .format(value);
      } catch (error) {
        return value + ' ' + name + (value === 1 ? '' : 's');
      }
    }
    var parts = [];
    if (seconds >= 3600) parts.push(unit(Math.floor(seconds / 3600), 'hour'));
    if (seconds >= 60) parts.push(unit(Math.floor(seconds / 60) % 60, 'minute'));
    if (seconds < 60) parts.push(unit(seconds, 'second'));
    var subject = element.getAttribute('data-timer-subject');
    return (subject ? subject + ', ' : '') + parts.join(', ');
  }

  // A timer is drawn with role="timer", which a screen reader never reads out as it ticks. An
  // announcer says what one timer counts in a polite live region: when a timer (named by `key`)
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
      region.textContent = spoken(element, now);
    };
  }

  return { text: text, show: show, spoken: spoken, twoDigits: twoDigits, announcer: announcer };
})();
)js";
}

}  // namespace brindlex::host
