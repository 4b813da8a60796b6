#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "host/layout/layout_result.hpp"

namespace brindlex::host {

/// The name an assistive technology reads for a system symbol, from the words of its name:
/// "pause.circle.fill" reads "Pause circle", "waveform" "Waveform". The drawing variant "fill"
/// says nothing about meaning and is left out.
[[nodiscard]] std::string symbolAccessibilityName(std::string_view symbolName);

/// What a text reads as: its whole text as given (never the drawn cut), lines joined by a space;
/// empty for a text with no letter or digit ("·"), which is drawn for the eye alone.
[[nodiscard]] std::string spokenText(const TextDraw& text);
/// The same without a copy when the text is one line or has a whole text.
[[nodiscard]] std::string_view spokenTextView(const TextDraw& text);

/// What the commands [first, end) of `result` read as, for a link that carries no label of its
/// own: their texts and symbol names in drawing order, joined by ", ". Live timers (which change
/// every second), texts with no letter or digit ("·"), and everything inside a button (which
/// speaks for itself) are left out.
[[nodiscard]] std::string spokenContent(const LayoutResult& result, std::size_t first, std::size_t end);

/// The `lang` value for a locale identifier ("pt_BR" gives "pt-BR"); empty when the identifier
/// is no language tag ("C", "POSIX"), so that the document claims no language it isn't in.
[[nodiscard]] std::string languageTag(std::string_view localeIdentifier);

}  // namespace brindlex::host
