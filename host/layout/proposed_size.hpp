#pragma once

#include <limits>
#include <optional>

#include "host/geometry/geometry.hpp"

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

}  // namespace brindlex::host
