#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/push/coded_attributes.hpp"
#include "platform/core/date.hpp"

namespace brindlex::host {

/// Where a Live Activity stands in its life.
enum class ActivityLife : std::uint8_t {
  /// Shown on the Lock Screen and in the Dynamic Island, taking updates.
  active,
  /// Past its stale date: still shown and taking updates, marked as out of date.
  stale,
  /// Ended: on the Lock Screen only, in its final state, until its dismissal date.
  ended,
  /// Gone from the phone.
  dismissed,
};

/// "active", "stale", "ended", "dismissed".
[[nodiscard]] std::string_view name(ActivityLife life) noexcept;

/// The platform ends an activity this long after it started.
inline constexpr double longestActiveSeconds = 8 * 3600.0;
/// An ended activity stays on the Lock Screen at most this long.
inline constexpr double longestEndedSeconds = 4 * 3600.0;

/// One Live Activity as the phone's activity system keeps it. Times are the phone's.
struct ActivityRecord {
  /// Tells one activity from the next on the same phone; the phone's activity system sets it.
  std::uint64_t id = 0;
  /// The activity's push token (hex), which the app sends its server; it may change.
  std::string pushToken;
  CodedAttributes attributes;
  /// The content state, coded by the extension's own coding.
  std::string state;
  /// The 8 hours count from here.
  platform::Date startedAt;
  /// The timestamp of the last change applied (the start's included); an older one is ignored.
  platform::Date lastTimestamp;
  std::optional<platform::Date> staleDate;
  std::optional<double> relevanceScore;
  ActivityLife life = ActivityLife::active;
  /// Set once ended.
  std::optional<platform::Date> endedAt;
  /// When an ended activity leaves the Lock Screen; meaningful once ended.
  platform::Date dismissalDate;
};

/// A start, from the app or a push.
struct ActivityStart {
  CodedAttributes attributes;
  /// Coded.
  std::string state;
  platform::Date timestamp;
  std::optional<platform::Date> staleDate;
  std::optional<double> relevanceScore;
};

/// An update or an end, from the app or a push: a complete new content state (an end may
/// keep the last one), with the stale date and relevance that replace the last ones.
struct ActivityChange {
  enum class Kind : std::uint8_t { update, end };
  Kind kind = Kind::update;
  platform::Date timestamp;
  /// Coded.
  std::optional<std::string> state = std::nullopt;
  std::optional<platform::Date> staleDate = std::nullopt;
  /// An end's: absent gives the longest stay (4 hours), a moment already past removes the
  /// activity at once, and a later one than 4 hours is cut to 4 hours.
  std::optional<platform::Date> dismissalDate = std::nullopt;
  std::optional<double> relevanceScore = std::nullopt;
};

/// Why a change was not applied.
struct ChangeRefusal {
  enum class Kind : std::uint8_t {
    /// Its timestamp is older than the last applied change's.
    outdated,
    /// The activity has ended (or is gone): it takes no more changes.
    notRunning,
    /// No activity has been started.
    noActivity,
    /// The change was meant for an activity that another has replaced on the phone.
    replaced,
  };
  Kind kind = Kind::outdated;
  platform::Date timestamp;
  platform::Date lastTimestamp;
  /// For notRunning: when the activity ended.
  platform::Date endedAt;

  /// "an update older than the last one applied (1767081600 < 1767081700, Unix seconds)".
  [[nodiscard]] std::string message() const;
};

/// A step the activity took by itself as time passed.
struct LifeStep {
  enum class Cause : std::uint8_t {
    /// Its stale date passed.
    staleDatePassed,
    /// 8 hours after its start the platform ended it.
    longestActivePassed,
    /// Its dismissal date passed.
    dismissalDatePassed,
  };
  Cause cause = Cause::staleDatePassed;
  ActivityLife life = ActivityLife::active;
  platform::Date at;
};

/// "the stale date passed", "8 hours after its start the platform ended it", ….
[[nodiscard]] std::string_view describe(LifeStep::Cause cause) noexcept;

/// A record brought up to a moment, with the steps it took on the way, in time order.
struct AdvancedRecord {
  ActivityRecord record;
  std::vector<LifeStep> steps;
};

/// A new activity started at `now` (the phone's time).
[[nodiscard]] ActivityRecord startActivity(const ActivityStart& start, platform::Date now);

/// The record as it stands at `now`: stale once its stale date has passed, ended 8 hours after
/// its start, dismissed at its dismissal date. Moving the clock far at once takes every step.
[[nodiscard]] AdvancedRecord advanceActivity(ActivityRecord record, platform::Date now);

/// The next moment `advanceActivity` would change the record; absent when none will come.
[[nodiscard]] std::optional<platform::Date> nextLifeStep(const ActivityRecord& record);

/// Applies an update or an end at `now` to a record already advanced to `now`. An ended or
/// dismissed activity takes nothing; one older than the last change applied is ignored
/// (equal timestamps apply, the later arrival winning).
[[nodiscard]] std::expected<ActivityRecord, ChangeRefusal> applyChange(const ActivityRecord& record,
                                                                       const ActivityChange& change,
                                                                       platform::Date now);

}  // namespace brindlex::host
