#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

#include "host/geometry/geometry.hpp"

namespace brindlex::host {

/// An unbounded offer.
inline constexpr double unbounded = std::numeric_limits<double>::infinity();

/// A length a parent offers along one axis, in one of four forms: unspecified (the child answers
/// with its ideal length), zero (its smallest), a finite length, or infinite (its largest).
class ProposedLength {
 public:
  enum class Form : std::uint8_t { unspecified, zero, finite, infinite };

  /// Unspecified.
  constexpr ProposedLength() noexcept = default;

  [[nodiscard]] static constexpr ProposedLength unspecified() noexcept { return {}; }
  [[nodiscard]] static constexpr ProposedLength zero() noexcept { return ProposedLength(0.0); }
  [[nodiscard]] static constexpr ProposedLength infinite() noexcept { return ProposedLength(unbounded); }
  /// `points` points. A length worked out from others may come to 0 or to infinity: its form is
  /// then zero or infinite.
  [[nodiscard]] static constexpr ProposedLength finite(double points) noexcept { return ProposedLength(points); }

  /// The form; a length that isn't a finite number is infinite.
  [[nodiscard]] constexpr Form form() const noexcept {
    if (!specified_) return Form::unspecified;
    if (!std::isfinite(points_)) return Form::infinite;
    return points_ == 0 ? Form::zero : Form::finite;
  }
  [[nodiscard]] constexpr bool isSpecified() const noexcept { return specified_; }
  /// Zero or finite: a length a child can be fitted to.
  [[nodiscard]] constexpr bool isBounded() const noexcept { return specified_ && std::isfinite(points_); }
  [[nodiscard]] constexpr bool isInfinite() const noexcept { return form() == Form::infinite; }

  /// The length offered, infinity for the infinite offer; only for a specified one.
  [[nodiscard]] constexpr double points() const noexcept { return points_; }
  /// The length offered, or `ideal` where none is.
  [[nodiscard]] constexpr double pointsOr(double ideal) const noexcept { return specified_ ? points_ : ideal; }

  /// The room left inside insets of `by` in all: never below zero; an unspecified or infinite
  /// offer stays as it is.
  [[nodiscard]] constexpr ProposedLength inset(double by) const noexcept {
    if (!isBounded()) return *this;
    return finite(points_ - by > 0 ? points_ - by : 0.0);
  }

  friend constexpr bool operator==(const ProposedLength&, const ProposedLength&) = default;

 private:
  constexpr explicit ProposedLength(double points) noexcept : points_(points), specified_(true) {}

  double points_ = 0;
  bool specified_ = false;
};

/// What a parent offers a child; each dimension may be left unspecified.
struct ProposedSize {
  ProposedLength width{};
  ProposedLength height{};

  /// Both dimensions unspecified: the child's ideal size.
  constexpr ProposedSize() noexcept = default;
  constexpr ProposedSize(ProposedLength w, ProposedLength h) noexcept : width(w), height(h) {}
  /// Both dimensions given in points: `layout(view, {371.0, 160.0}, options)`.
  constexpr ProposedSize(double w, double h) noexcept
      : width(ProposedLength::finite(w)), height(ProposedLength::finite(h)) {}

  [[nodiscard]] static constexpr ProposedSize unspecified() noexcept { return {}; }

  friend constexpr bool operator==(const ProposedSize&, const ProposedSize&) = default;
};

}  // namespace brindlex::host
