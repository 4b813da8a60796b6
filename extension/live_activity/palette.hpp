#pragma once

#include "platform/view/color.hpp"

// The four fixed colours the Live Activity and the start-recording widget draw with. Each is an
// opaque sRGB colour, the same on every surface and in light and dark appearance, and carries
// its palette name for reading dumps. Each is a function-local constant of its own: made once,
// by its first use at the latest, kept until the process ends, and safe to read from any
// thread; reading one doesn't make the others.
namespace brindlex {

/// #26003E: the Lock Screen background tint and the Pause and Stop glyphs.
[[nodiscard]] const platform::Color& backgroundPurple() noexcept;
/// #FFECB0: the Lock Screen status line, the saving icon and the Pause and Resume circles.
[[nodiscard]] const platform::Color& accentCream() noexcept;
/// #FFE880: the keyline tint, the paused, interrupted and saved icons and the Stop circle.
[[nodiscard]] const platform::Color& accentYellow() noexcept;
/// #F53F36: the recording icon and the Resume glyph.
[[nodiscard]] const platform::Color& recordingRed() noexcept;

}  // namespace brindlex
