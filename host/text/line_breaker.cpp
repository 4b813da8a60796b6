#include "host/text/line_breaker.hpp"

namespace brindlex::host {

std::vector<std::size_t> LineBreaker::opportunities(std::string_view text) {
  if (auto found = iterator_.boundaries(text)) return std::move(*found);
  // Without ICU a line can still break at spaces.
  std::vector<std::size_t> breaks{0};
  for (std::size_t i = 1; i < text.size(); ++i) {
    if ((text[i - 1] == ' ' || text[i - 1] == '\t') && text[i] != ' ' && text[i] != '\t') breaks.push_back(i);
  }
  if (!text.empty()) breaks.push_back(text.size());
  return breaks;
}

}  // namespace brindlex::host
