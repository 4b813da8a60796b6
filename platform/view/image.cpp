#include "platform/view/image.hpp"

#include "platform/view/view_content.hpp"

namespace platform {

Image Image::systemName(std::string name) { return Image(View(ViewContent{ImageContent{std::move(name)}})); }

}  // namespace platform
