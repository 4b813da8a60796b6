#pragma once

#include <initializer_list>
#include <string>
#include <utility>

namespace brindlex::host {

/// Builds SVG path data. Every closed shape it adds winds clockwise on screen (y down), so shapes
/// that overlap unite under the non-zero rule.
class PathBuilder {
 public:
  /// `decimals`: places kept in coordinates; unit-box glyphs need more than point-sized shapes.
  explicit PathBuilder(int decimals = 2) : decimals_(decimals) {}

  PathBuilder& moveTo(double x, double y);
  PathBuilder& lineTo(double x, double y);
  /// An elliptic arc of radius `r` to (x, y); `clockwise` is SVG's sweep flag.
  PathBuilder& arcTo(double r, bool largeArc, bool clockwise, double x, double y);
  PathBuilder& close();

  PathBuilder& rect(double x, double y, double width, double height);
  /// A rectangle with quarter-circle corners; the radius is capped at half the shorter side.
  PathBuilder& roundedRect(double x, double y, double width, double height, double radius);
  PathBuilder& circle(double cx, double cy, double r);
  /// A closed polygon through the points, given as x0, y0, x1, y1, …
  PathBuilder& polygon(std::initializer_list<double> coordinates);
  /// A ring segment between radii `inner` and `outer`, from `startDegrees` clockwise to
  /// `endDegrees` (0 is to the right, 90 straight down).
  PathBuilder& arcBand(double cx, double cy, double outer, double inner, double startDegrees, double endDegrees);

  [[nodiscard]] const std::string& data() const& noexcept { return data_; }
  [[nodiscard]] std::string data() && noexcept { return std::move(data_); }

 private:
  void command(char letter);
  void number(double value);
  void flag(bool value);

  std::string data_;
  int decimals_;
};

}  // namespace brindlex::host
