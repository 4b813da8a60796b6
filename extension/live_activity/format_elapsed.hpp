#pragma once

#include <string>

namespace brindlex {

/// Recorded seconds as a fixed clock text: "MM:SS" below an hour, else "H:MM:SS" with as many
/// hour digits as needed. Fractions are dropped towards negative infinity and negative counts
/// keep their signs (-1.5 gives "00:-2", -61 gives "-1:-1"). ASCII in every locale.
///
/// NaN, an infinity, or a count whose floor lies outside the signed 64-bit range gives "--:--",
/// the clock text for a time that can't be told.
[[nodiscard]] std::string formatElapsed(double seconds);

}  // namespace brindlex
