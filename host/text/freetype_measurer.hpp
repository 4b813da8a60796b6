#pragma once

#include <expected>
#include <memory>

#include "host/text/font_files.hpp"
#include "host/text/text_measurer.hpp"

namespace brindlex::host {

/// Measures with real font files through FreeType, per code point falling back to a second
/// font for what the primary lacks. Faces open once; advances are cached per face in em units
/// (unhinted, so they scale exactly with the size). Not for use from two threads at once.
class FreeTypeMeasurer final : public TextMeasurer {
 public:
  /// Opens every file in `files`; the first that is missing or unreadable is the error.
  [[nodiscard]] static std::expected<FreeTypeMeasurer, FontError> open(const FontFiles& files = FontFiles::debian());

  FreeTypeMeasurer(FreeTypeMeasurer&&) noexcept;
  FreeTypeMeasurer& operator=(FreeTypeMeasurer&&) noexcept;
  FreeTypeMeasurer(const FreeTypeMeasurer&) = delete;
  FreeTypeMeasurer& operator=(const FreeTypeMeasurer&) = delete;
  ~FreeTypeMeasurer() override;

  [[nodiscard]] TextMetrics measure(std::string_view text, const TextFont& font) const override;
  [[nodiscard]] std::vector<FontRun> fontRuns(std::string_view text, const TextFont& font) const override;
  /// The primary family, then the fallback's: "DejaVu Sans, Droid Sans Fallback".
  [[nodiscard]] std::string fontFamily(const TextFont& font) const override;

 private:
  struct Faces;
  explicit FreeTypeMeasurer(std::unique_ptr<Faces> faces) noexcept;
  std::unique_ptr<Faces> faces_;
};

}  // namespace brindlex::host
