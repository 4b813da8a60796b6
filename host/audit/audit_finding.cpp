/*
 * Gives each finding kind its text name, finds a kind by that name and puts a finding into one
 * line of text. The switch in `name` is the one place where the spellings stand: the reverse
 * lookup and `describe` both go through it.
 */
#include "host/audit/audit_finding.hpp"

namespace brindlex::host {

std::string_view name(FindingKind kind) noexcept {
  switch (kind) {
    case FindingKind::cutText: return "cut-text";
    case FindingKind::inkOutsideFrame: return "ink-outside-frame";
    case FindingKind::inkClipped: return "ink-clipped";
    case FindingKind::overlap: return "overlap";
    case FindingKind::replacementCharacter: return "replacement-character";
    case FindingKind::smallTapTarget: return "small-tap-target";
    case FindingKind::lowContrast: return "low-contrast";
    case FindingKind::unnamed: return "unnamed";
    case FindingKind::tooDeep: return "too-deep";
  }
  // Only a value outside the enumerators gets here, as each of them returns above.
  return "cut-text";
}

std::optional<FindingKind> findingKindNamed(std::string_view text) noexcept {
  for (const FindingKind kind : findingKinds) {
    // The match is exact, case included: "Overlap" finds nothing.
    if (name(kind) == text) return kind;
  }
  return std::nullopt;
}

std::string describe(const Finding& finding) {
  const AuditPlace& at = finding.place;
  std::string line(name(finding.kind));
  line += " at " + at.locale + " " + at.textSize + " " + at.phone + ", " + at.version + ", " + at.tile;
  if (!at.state.empty()) line += " (" + at.state + ")";
  line += ": " + finding.element;
  if (!finding.figure.empty()) line += ": " + finding.figure;
  return line;
}

}  // namespace brindlex::host
