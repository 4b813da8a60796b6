#include "platform/view/image.hpp"

#include "platform/view/view_content.hpp"
#include "platform/view/view_node.hpp"

namespace platform {

Image Image::systemName(std::string_view name) {
  return Image(detail::NodeAccess::make(ImageContent{ViewString(name)}));
}

}  // namespace platform
