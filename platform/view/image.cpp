/*
 * Builds a symbol image by making a node with empty ImageContent, then writing the name into it
 * before wrapping.
 */
#include "platform/view/image.hpp"

#include "platform/view/view_content.hpp"
#include "platform/view/view_node.hpp"

namespace platform {

Image Image::systemName(std::string_view name) {
  View view = detail::NodeAccess::make(ImageContent{});
  detail::assign(detail::NodeAccess::fresh<ImageContent>(view).systemName, name);
  return Image(std::move(view));
}

}  // namespace platform
