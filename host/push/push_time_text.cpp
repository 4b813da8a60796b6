#include "host/push/push_time_text.hpp"

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>

namespace brindlex::host {

namespace {

// Plain digits (1767081600, not 1.7670816e+09), as few as give the value back.
std::string shortest(double value) {
  char buffer[400];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  if (result.ec != std::errc()) return "?";
  return std::string(buffer, result.ptr);
}

}  // namespace

std::string unixTimeText(platform::Date date) {
  const double seconds = date.unixSeconds();
  // Milliseconds are as fine as a log needs; the phone's own times carry more.
  const double shown = std::abs(seconds) < 1e15 ? std::round(seconds * 1000) / 1000 : seconds;
  std::string text = shortest(shown);
  // Years 1 to 9999: beyond them the calendar text would mislead more than help.
  constexpr double firstSecond = -62135596800.0;
  constexpr double lastSecond = 253402300799.0;
  if (!std::isfinite(seconds) || seconds < firstSecond || seconds > lastSecond) return text;
  using namespace std::chrono;
  const auto whole = static_cast<long long>(std::floor(seconds));
  const sys_seconds moment{std::chrono::seconds(whole)};
  const sys_days day = floor<days>(moment);
  const year_month_day date_(day);
  const hh_mm_ss<std::chrono::seconds> time(moment - day);
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, " (%04d-%02u-%02u %02lld:%02lld:%02lld UTC)", static_cast<int>(date_.year()),
                static_cast<unsigned>(date_.month()), static_cast<unsigned>(date_.day()),
                static_cast<long long>(time.hours().count()), static_cast<long long>(time.minutes().count()),
                static_cast<long long>(time.seconds().count()));
  return text + buffer;
}

std::string durationText(double seconds) {
  // Beyond a few million years the units would only overflow.
  if (!std::isfinite(seconds) || std::fabs(seconds) > 1e14) return shortest(seconds) + " s";
  const bool negative = seconds < 0;
  const double total = std::round(std::fabs(seconds));
  const auto hours = static_cast<long long>(total / 3600);
  const auto minutes = static_cast<long long>(std::fmod(total, 3600) / 60);
  const auto rest = static_cast<long long>(std::fmod(total, 60));
  std::string text = negative ? "-" : "";
  if (hours > 0) text += std::to_string(hours) + " h";
  if (minutes > 0) text += (hours > 0 ? " " : "") + std::to_string(minutes) + " min";
  if (rest > 0 || (hours == 0 && minutes == 0))
    text += (hours > 0 || minutes > 0 ? " " : "") + std::to_string(rest) + " s";
  return text;
}

}  // namespace brindlex::host
