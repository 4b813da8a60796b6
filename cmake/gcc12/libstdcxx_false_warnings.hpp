// Read first by every unit of ours that g++ 12 compiles: its optimisers report a copy inside
// libstdc++'s strings (char_traits.h, inlined into nearly every use of std::string at -O2) as
// overlapping itself by 2^63 bytes, or (when the standard headers are precompiled) as
// overflowing, a known fault of that compiler. -Wrestrict and -Wstringop-overflow are off for
// the lines of those headers alone, so that anywhere else they still fail the build.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#pragma GCC diagnostic ignored "-Wstringop-overflow"
#include <bits/char_traits.h>
#include <string>
#pragma GCC diagnostic pop
