#pragma once

// The Live Activity update (request line in, response line out) written the ordinary way, as a
// yardstick for the extension's own path: a JSON DOM for the request, one heap node per view
// with a string-keyed property map, and a serializer of its own for the trees. It builds the
// same two trees for a recording (or paused) state as the extension, member for member.

#include <string>
#include <string_view>

namespace bench {

/// Appends the response line to `request` to `out`; an error response for a request it can't read.
void ordinaryActivityUpdate(std::string_view request, std::string& out);

}  // namespace bench
