/*
 * Turns shapes into SVG path text, appended to one growing string. Small helpers write a letter,
 * number or flag; the basic commands use them, and the shapes chain the basic commands. Commands
 * are upper case, so coordinates are absolute and a new shape doesn't depend on where the last one
 * ended.
 */
#include "host/svg/path_builder.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "host/geometry/rounded_number.hpp"

namespace brindlex::host {

// The space goes only between commands, and each argument brings its own, giving "M 1 2 L 3 4".
void PathBuilder::command(char letter) {
  if (!data_.empty()) data_ += ' ';
  data_ += letter;
}

void PathBuilder::number(double value) {
  data_ += ' ';
  appendRoundedNumber(data_, value, decimals_);
}

void PathBuilder::flag(bool value) {
  data_ += ' ';
  data_ += value ? '1' : '0';
}

PathBuilder& PathBuilder::moveTo(double x, double y) {
  command('M');
  number(x);
  number(y);
  return *this;
}

PathBuilder& PathBuilder::lineTo(double x, double y) {
  command('L');
  number(x);
  number(y);
  return *this;
}

PathBuilder& PathBuilder::arcTo(double r, bool largeArc, bool clockwise, double x, double y) {
  command('A');
  number(r);
  number(r);
  // The ellipse's rotation, which has no effect while both radii are equal.
  number(0);
  flag(largeArc);
  flag(clockwise);
  number(x);
  number(y);
  return *this;
}

PathBuilder& PathBuilder::close() {
  command('Z');
  return *this;
}

PathBuilder& PathBuilder::rect(double x, double y, double width, double height) {
  return moveTo(x, y).lineTo(x + width, y).lineTo(x + width, y + height).lineTo(x, y + height).close();
}

PathBuilder& PathBuilder::roundedRect(double x, double y, double width, double height, double radius) {
  // A 10 by 4 box with radius 5 gets 2. Neither side may be negative: `std::clamp` needs an upper
  // bound no lower than 0.
  const double r = std::clamp(radius, 0.0, std::min(width, height) / 2);
  if (r <= 0) return rect(x, y, width, height);
  const double right = x + width;
  const double bottom = y + height;
  moveTo(x + r, y).lineTo(right - r, y).arcTo(r, false, true, right, y + r);
  lineTo(right, bottom - r).arcTo(r, false, true, right - r, bottom);
  lineTo(x + r, bottom).arcTo(r, false, true, x, bottom - r);
  lineTo(x, y + r).arcTo(r, false, true, x + r, y);
  return close();
}

PathBuilder& PathBuilder::circle(double cx, double cy, double r) {
  // Two half circles, because SVG omits an arc whose end is its start.
  moveTo(cx + r, cy).arcTo(r, false, true, cx - r, cy).arcTo(r, false, true, cx + r, cy);
  return close();
}

PathBuilder& PathBuilder::polygon(std::initializer_list<double> coordinates) {
  const double* value = coordinates.begin();
  // Takes whole pairs only; an odd last number is ignored.
  for (std::size_t i = 0; i + 1 < coordinates.size(); i += 2) {
    if (i == 0) {
      moveTo(value[i], value[i + 1]);
    } else {
      lineTo(value[i], value[i + 1]);
    }
  }
  return close();
}

PathBuilder& PathBuilder::arcBand(double cx, double cy, double outer, double inner, double startDegrees,
                                  double endDegrees) {
  constexpr double radiansPerDegree = std::numbers::pi / 180;
  const double start = startDegrees * radiansPerDegree;
  const double end = endDegrees * radiansPerDegree;
  // Sweeping 0 to 270 degrees needs the large arc, 0 to 90 the small one. The sweep must stay
  // under 360, where the end points would meet.
  const bool large = endDegrees - startDegrees > 180;
  auto x = [&](double r, double angle) { return cx + r * std::cos(angle); };
  auto y = [&](double r, double angle) { return cy + r * std::sin(angle); };
  moveTo(x(outer, start), y(outer, start));
  arcTo(outer, large, true, x(outer, end), y(outer, end));
  lineTo(x(inner, end), y(inner, end));
  // Runs back against the outer arc's direction, so the outline encloses just the band.
  arcTo(inner, large, false, x(inner, start), y(inner, start));
  return close();
}

}  // namespace brindlex::host
