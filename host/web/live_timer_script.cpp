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

  function text(element, now) {
    var start = number(element, 'data-timer-start');
    var end = number(element, 'data-timer-end');
    var pause = number(element, 'data-timer-pause');
    var countsDown = element.getAttribute('data-timer-counts-down') === 'true';
    var showsHours = element.getAttribute('data-timer-shows-hours') !== 'false';
    var at = pause !== null && pause < now ? pause : now;
    var seconds = countsDown ? Math.ceil((end === null ? at : end) - at) : Math.floor(at - start);
    if (!(seconds > 0)) seconds = 0;
    seconds = Math.min(seconds, largestCount);
    var secondsField = seconds % 60;
    if (showsHours && seconds >= 3600) {
      return Math.floor(seconds / 3600) + ':' + twoDigits(Math.floor(seconds / 60) % 60) + ':' +
          twoDigits(secondsField);
    }
    return Math.floor(seconds / 60) + ':' + twoDigits(secondsField);
  }

  return { text: text, twoDigits: twoDigits };
})();
)js";
}

}  // namespace brindlex::host
