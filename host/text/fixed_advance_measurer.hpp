#pragma once

#include "host/text/text_measurer.hpp"

namespace brindlex::host {

/// A measurer for tests: every code point, digits and "…" included, advances the same fraction
/// of the font size, so laid-out positions are exact, predictable numbers.
class FixedAdvanceMeasurer final : public TextMeasurer {
 public:
  /// Ascent, descent and line height as fractions of the font size.
  static constexpr double ascentEm = 0.75;
  static constexpr double descentEm = 0.25;
  static constexpr double lineHeightEm = 1.25;

  /// `advanceEm`: each code point's advance as a fraction of the font size (0.5: 17 pt → 8.5 pt).
  explicit FixedAdvanceMeasurer(double advanceEm = 0.5) noexcept : advanceEm_(advanceEm) {}

  [[nodiscard]] TextMetrics measure(std::string_view text, const TextFont& font) const override;
  [[nodiscard]] std::vector<FontRun> fontRuns(std::string_view text, const TextFont& font) const override;
  /// Always "monospace", the nearest a viewer has to fixed advances.
  [[nodiscard]] std::string_view fontFamily(const TextFont& font) const override;

 private:
  double advanceEm_;
};

}  // namespace brindlex::host
