#pragma once

#include <string>

namespace bench {

/// The request line of one Live Activity update while recording, as a host sends it.
inline const std::string activityRequest =
    R"({"id":1,"op":"activity","systemVersion":"17.0","locale":"en","attributes":{"title":"Interview with the mayor"},)"
    R"("contentState":{"phase":"recording","elapsed":754.5,"runningSince":712000000}})";

}  // namespace bench
