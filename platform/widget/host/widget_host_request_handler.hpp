#pragma once

#include <cstddef>
#include <expected>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/activity/activity_data_limit.hpp"
#include "platform/coder/json_document.hpp"
#include "platform/intents/intent_catalog.hpp"
#include "platform/intents/intent_result.hpp"
#include "platform/localization/bundle.hpp"
#include "platform/localization/locale_cache.hpp"
#include "platform/view/environment.hpp"
#include "platform/widget/clock.hpp"
#include "platform/widget/host/host_request_error.hpp"
#include "platform/widget/host/hosted_widget.hpp"

namespace platform {

/// Answers the widget host's requests, one JSON object a line, with one JSON object a line.
/// The protocol is written down in docs/host-protocol.md.
///
/// Handling is synchronous and keeps nothing from one request to the next but its parsing
/// buffers and the locales parsed lately, which only speed the next answer up. Running an intent is left to the
/// `IntentPerformer` it is given, so that the handler itself needs no runtime: the process passes one that runs the
/// intent on the main actor.
class WidgetHostRequestHandler {
 public:
  /// Runs the intent of `entry` to its end: the empty result, or why it failed.
  using IntentPerformer = std::function<std::expected<IntentResult, std::string>(const IntentCatalog::Entry& entry)>;

  struct Options {
    /// What a request that gives no environment of its own is answered in.
    Environment defaultEnvironment;
    /// "Now", for the providers.
    Clock clock;
    /// Without one, an intent completes with the empty result at once, running nothing.
    IntentPerformer performIntent;
  };

  /// Serves `widgets` (in the bundle's order), looking texts up in `strings` and intents in
  /// `intents`. The bundle must outlive the handler.
  WidgetHostRequestHandler(std::vector<HostedWidget> widgets, const Bundle& strings, IntentCatalog intents,
                           Options options);

  /// The response line to one request line, without a newline.
  [[nodiscard]] std::string handle(std::string_view line);
  /// Appends the response line to `out`, without a newline.
  void handle(std::string_view line, std::string& out);

  /// The response to a line of `length` bytes that was longer than the host reads.
  [[nodiscard]] static std::string lineTooLong(std::size_t length, std::size_t limit);

 private:
  struct Request;

  std::expected<void, HostRequestError> answer(Request& request, std::string& result);
  std::expected<void, HostRequestError> describe(const Request& request, std::string& result) const;
  std::expected<void, HostRequestError> timelineOperation(const Request& request, std::string_view op,
                                                          std::string& result) const;
  std::expected<void, HostRequestError> render(const Request& request, std::string& result);
  std::expected<void, HostRequestError> activity(const Request& request, std::string& result);
  std::expected<void, HostRequestError> perform(const Request& request, std::string& result) const;

  std::vector<HostedWidget> widgets_;
  const Bundle* strings_;
  IntentCatalog intents_;
  Options options_;
  JsonDocument document_;
  LocaleCache locales_;
};

}  // namespace platform
