#pragma once

#include <string_view>

namespace platform {

/// A type the system can name across launches. `Self` names itself in `Self::typeName`, and
/// that name is its identifier unless it says otherwise.
template <class Self>
struct PersistentlyIdentifiable {
  [[nodiscard]] static constexpr std::string_view persistentIdentifier() noexcept { return Self::typeName; }
};

}  // namespace platform
