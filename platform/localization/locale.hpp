#pragma once

#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>

namespace platform {

/// The identifiers a locale's strings are looked up under, most specific first, each a view into
/// the locale's identifier: "zh-Hant-TW" gives "zh-Hant-TW", "zh-Hant", "zh". Walking it takes no
/// memory; it is read once per localized text, so it must cost no more than the lookup itself.
class LookupChain {
 public:
  class Iterator {
   public:
    using value_type = std::string_view;
    using difference_type = std::ptrdiff_t;

    Iterator() = default;
    explicit Iterator(std::string_view current) noexcept : current_(current) {}
    [[nodiscard]] std::string_view operator*() const noexcept { return current_; }
    Iterator& operator++() noexcept {
      const std::size_t dash = current_.rfind('-');
      current_ = dash == std::string_view::npos ? std::string_view{} : current_.substr(0, dash);
      return *this;
    }
    Iterator operator++(int) noexcept {
      Iterator before = *this;
      ++*this;
      return before;
    }
    friend bool operator==(const Iterator& a, const Iterator& b) noexcept {
      return a.current_.size() == b.current_.size();
    }

   private:
    std::string_view current_;
  };

  explicit LookupChain(std::string_view mostSpecific) noexcept : mostSpecific_(mostSpecific) {}
  [[nodiscard]] Iterator begin() const noexcept { return Iterator(mostSpecific_); }
  [[nodiscard]] Iterator end() const noexcept { return Iterator(); }

 private:
  std::string_view mostSpecific_;
};

/// A locale by its BCP 47 identifier ("de-CH", "ja", "en-US"). A value: the current locale
/// is read from the process once by the host and then passed along explicitly.
struct Locale {
  std::string identifier = "en";

  /// The locale the process environment names (LC_ALL, then LC_MESSAGES, then LANG), through
  /// ICU; "en" when none is set or it is "C"/"POSIX".
  [[nodiscard]] static Locale fromProcessEnvironment();

  /// The identifier made canonical through ICU ("de_CH.UTF-8" and "de-ch" give "de-CH").
  [[nodiscard]] static Locale named(std::string_view identifier);

  /// The identifiers to look strings up under, most specific first: "de-CH" gives
  /// {"de-CH", "de"}; "zh-Hant-TW" gives {"zh-Hant-TW", "zh-Hant", "zh"}. Views into this
  /// locale's identifier, so only for a locale held in a variable.
  [[nodiscard]] LookupChain lookupChain() const& noexcept;
  LookupChain lookupChain() const&& = delete;

  friend bool operator==(const Locale&, const Locale&) = default;
};

}  // namespace platform
