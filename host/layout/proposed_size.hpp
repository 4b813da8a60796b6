#pragma once

#include <limits>
#include <optional>

namespace brindlex::host {

/// A length a parent offers along one axis: unspecified (the child answers with its ideal
/// size), zero (its smallest), a finite length, or infinity (its largest).
using ProposedLength = std::optional<double>;

/// An unbounded offer.
inline constexpr double unbounded = std::numeric_limits<double>::infinity();

/// What a parent offers a child; each dimension may be left unspecified.
struct ProposedSize {
  ProposedLength width{};
  ProposedLength height{};

  /// Both dimensions unspecified: the child's ideal size.
  static constexpr ProposedSize unspecified() noexcept { return {}; }

  friend bool operator==(const ProposedSize&, const ProposedSize&) = default;
};

/// The size a child chose, in points.
struct Size {
  double width = 0;
  double height = 0;

  friend bool operator==(const Size&, const Size&) = default;
};

}  // namespace brindlex::host
