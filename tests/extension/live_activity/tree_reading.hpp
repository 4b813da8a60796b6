#pragma once

#include <string>
#include <vector>

#include "platform/view/view.hpp"
#include "platform/view/view_content.hpp"
#include "platform/view/view_modifier.hpp"

// Small readers for the parts of a view tree the tests look at.
namespace brindlex::testing_support {

/// Every view in `root` (itself first, then depth first, children before modifier-held views)
/// for which `keep` holds.
template <class Keep>
void collect(const platform::View& root, Keep keep, std::vector<platform::View>& out) {
  if (keep(root)) out.push_back(root);
  for (const platform::View& child : root.children()) collect(child, keep, out);
  for (const platform::Modifier& modifier : root.modifiers()) {
    if (const auto* background = modifier.as<platform::BackgroundModifier>()) collect(background->content, keep, out);
    if (const auto* label = modifier.as<platform::AccessibilityLabelModifier>()) collect(label->label, keep, out);
  }
}

template <class Keep>
std::vector<platform::View> collect(const platform::View& root, Keep keep) {
  std::vector<platform::View> out;
  collect(root, keep, out);
  return out;
}

inline std::vector<platform::View> ofKind(const platform::View& root, platform::ViewKind kind) {
  return collect(root, [kind](const platform::View& view) { return view.kind() == kind; });
}

/// The first modifier of type `M` on the view's own node, or null.
template <class M>
const M* modifierOf(const platform::View& view) {
  for (const platform::Modifier& modifier : view.modifiers()) {
    if (const M* found = modifier.as<M>()) return found;
  }
  return nullptr;
}

/// The name of the colour the view's own foregroundStyle sets, or "" for none or a hierarchical style.
inline std::string foregroundColorName(const platform::View& view) {
  const auto* style = modifierOf<platform::ForegroundStyleModifier>(view);
  if (!style || !style->style.color()) return "";
  return std::string(style->style.color()->name);
}

/// The branches taken by the chain of two-way choices at the top of `view`, as "first.second".
inline std::string branchPath(const platform::View& view) {
  std::string path;
  const platform::View* at = &view;
  while (const auto* choice = at->as<platform::ConditionalContent>()) {
    if (!path.empty()) path += '.';
    path += platform::name(choice->branch);
    at = &choice->content;
  }
  return path;
}

/// What a text shows: "verbatim:…", "key:…" or "timer".
inline std::string textSource(const platform::View& text) {
  const auto* content = text.as<platform::TextContent>();
  if (!content) return "not a text";
  if (const auto* verbatim = std::get_if<platform::VerbatimText>(&content->source)) {
    return "verbatim:" + std::string(verbatim->string);
  }
  if (const auto* key = std::get_if<platform::LocalizedText>(&content->source)) return "key:" + std::string(key->key);
  return "timer";
}

}  // namespace brindlex::testing_support
