#pragma once

#include <string_view>

#include "platform/view/view.hpp"
#include "platform/view/view_content.hpp"
#include "platform/view/view_node.hpp"

namespace platform {

/// An image view.
class Image : public View {
 public:
  /// The system symbol of that name, which the host draws in the current font and style.
  [[nodiscard]] static Image systemName(std::string_view name);

 private:
  explicit Image(View&& view) noexcept : View(std::move(view)) {}
};

inline Image Image::systemName(std::string_view name) {
  View view = detail::NodeAccess::make(detail::built([] { return ImageContent{}; }));
  detail::assign(detail::NodeAccess::fresh<ImageContent>(view).systemName, name);
  return Image(std::move(view));
}

}  // namespace platform
