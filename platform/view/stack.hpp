#pragma once

#include <initializer_list>
#include <optional>

#include "platform/view/view.hpp"
#include "platform/view/view_content.hpp"

namespace platform {

/// Children from leading to trailing, aligned on `alignment`, `spacing` points apart (absent:
/// the platform's default spacing).
[[nodiscard]] View HStack(VerticalAlignment alignment, std::optional<double> spacing, ViewList children);
[[nodiscard]] View HStack(VerticalAlignment alignment, std::optional<double> spacing,
                          std::initializer_list<ListedView> children);
[[nodiscard]] View HStack(VerticalAlignment alignment, std::initializer_list<ListedView> children);
[[nodiscard]] View HStack(std::initializer_list<ListedView> children);

/// Children from top to bottom, aligned on `alignment`, `spacing` points apart (absent: the
/// platform's default spacing).
[[nodiscard]] View VStack(HorizontalAlignment alignment, std::optional<double> spacing, ViewList children);
[[nodiscard]] View VStack(HorizontalAlignment alignment, std::optional<double> spacing,
                          std::initializer_list<ListedView> children);
[[nodiscard]] View VStack(HorizontalAlignment alignment, std::initializer_list<ListedView> children);
[[nodiscard]] View VStack(std::initializer_list<ListedView> children);

}  // namespace platform
