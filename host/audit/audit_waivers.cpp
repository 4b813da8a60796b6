/*
 * Parses a waiver file into a list and tests findings against it. Parsing stops at the first bad
 * line and returns that error alone, so a caller never gets half a list. `covers` holds the whole
 * matching rule, kind, surface, element and then text size, and `unwaived` keeps the findings for
 * which it fails with every waiver.
 */
#include "host/audit/audit_waivers.hpp"

#include <algorithm>

namespace brindlex::host {
namespace {

// The carriage return is dropped at the end alone, which lets files with CRLF line ends read like
// those with LF.
std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

// A glob: "*" stands for any run of characters, everything else for itself. Only the last star
// met is ever moved on (an earlier one could take no more that a later one can't), so a line of
// many stars takes time in proportion to pattern times value, not exponential in its stars.
bool matches(std::string_view pattern, std::string_view value) {
  std::size_t p = 0;
  std::size_t v = 0;
  std::size_t star = std::string_view::npos;  // the last star met
  std::size_t takenTo = 0;                    // where the value stands past what it takes
  while (v < value.size()) {
    // The star is tested before the literal, so it stays a wildcard even where the value itself
    // holds a "*".
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      takenTo = v;
    } else if (p < pattern.size() && pattern[p] == value[v]) {
      ++p;
      ++v;
    } else if (star != std::string_view::npos) {
      // The star takes one more character and matching starts again behind it. With "a*c" and
      // "abcc" it first takes "b", finds the value longer than the pattern, then takes "bc" and
      // matches.
      p = star + 1;
      v = ++takenTo;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  // The whole value is used up, so the pattern may have had nothing but stars left: "text*"
  // matches "text".
  return p == pattern.size();
}

}  // namespace

bool AuditWaiver::covers(const Finding& finding) const {
  if (finding.kind != kind || !matches(surface, finding.place.surface) || !matches(element, finding.element)) {
    return false;
  }
  if (!fromSize) return true;
  const auto size = parseContentSizeCategory(finding.place.textSize);
  // A finding whose text size can't be parsed is not covered by a waiver that starts at a size.
  return size && *size >= *fromSize;
}

std::expected<std::vector<AuditWaiver>, WaiverError> parseWaivers(std::string_view text, std::string_view source) {
  std::vector<AuditWaiver> waivers;
  std::size_t number = 0;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    const std::string_view line = trimmed(text.substr(0, end));
    // The last line may lack its newline: for a remaining "b", `end` is 1 and the limit keeps the
    // removal at 1, not 2.
    text.remove_prefix(std::min(end + 1, text.size()));
    // Counted before blank lines and remarks are skipped, so the number is the line's place in the
    // file.
    ++number;
    if (line.empty() || line.starts_with('#')) continue;
    const auto fail = [&](const std::string& why) {
      return std::unexpected(WaiverError{number, std::string(source) + ":" + std::to_string(number) + ": " + why});
    };
    std::vector<std::string_view> fields;
    std::string_view rest = line;
    // At most four bars split the line, so the reason may hold bars of its own: "… | e | f" gives
    // the reason "e | f".
    for (int i = 0; i < 4; ++i) {
      const std::size_t bar = rest.find('|');
      if (bar == std::string_view::npos) break;
      fields.push_back(trimmed(rest.substr(0, bar)));
      rest.remove_prefix(bar + 1);
    }
    fields.push_back(trimmed(rest));
    if (fields.size() != 5) return fail("expected kind | surface | from size | element | reason");
    const auto kind = findingKindNamed(fields[0]);
    if (!kind) {
      std::string known;
      for (const FindingKind k : findingKinds) known += (known.empty() ? "" : ", ") + std::string(name(k));
      return fail("no such kind \"" + std::string(fields[0]) + "\" (one of " + known + ")");
    }
    if (fields[1].empty()) return fail("a waiver names its surface (or * for every one)");
    std::optional<ContentSizeCategory> fromSize;
    if (fields[2] != "*") {
      auto size = parseContentSizeCategory(fields[2]);
      if (!size)
        return fail("no such text size \"" + std::string(fields[2]) + "\" (L, xL, xxL, xxxL, AX1 … AX5, or *)");
      fromSize = *size;
    }
    if (fields[3].empty()) return fail("a waiver names its element (or * for any)");
    if (fields[4].empty()) return fail("a waiver says why the design accepts it");
    waivers.push_back(
        {*kind, std::string(fields[1]), fromSize, std::string(fields[3]), std::string(fields[4]), number});
  }
  return waivers;
}

std::vector<Finding> unwaived(const std::vector<Finding>& findings, const std::vector<AuditWaiver>& waivers) {
  std::vector<Finding> left;
  for (const Finding& finding : findings) {
    if (std::ranges::none_of(waivers, [&](const AuditWaiver& w) { return w.covers(finding); })) left.push_back(finding);
  }
  return left;
}

}  // namespace brindlex::host
