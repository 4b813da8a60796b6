// Build step: parses string tables and writes C++ that compiles them into a bundle, so a
// malformed table fails the build with its file, line and column.
//
//   brindlex-embed-strings --output FILE --namespace NS --function NAME [--include HEADER]
//                          LANGUAGE=TABLE...

#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "tools/embed_strings/bundle_source_writer.hpp"
#include "tools/embed_strings/strings_parser.hpp"

namespace {

struct Arguments {
  std::string output;
  platform::BundleSourceNames names;
  // Kept in command-line order; a language given twice is still stored twice here and is rejected
  // in `main`.
  std::vector<std::pair<std::string, std::string>> tables;  // language, path
};

constexpr std::string_view usage =
    "usage: brindlex-embed-strings --output FILE --namespace NS --function NAME [--include HEADER] "
    "LANGUAGE=TABLE...";

// Returns 1, the failing exit status, so `main` can report and leave in one return statement.
int failWith(const std::string& message) {
  std::cerr << "brindlex-embed-strings: " << message << '\n';
  return 1;
}

// Judges the shape only, after '_' has become '-': "pt-BR" passes, while an empty text, "-de" and
// "de-" do not.
bool isLanguageIdentifier(std::string_view language) {
  if (language.empty() || language.front() == '-' || language.back() == '-') return false;
  for (const char c : language) {
    const bool letterOrDigit = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!letterOrDigit && c != '-') return false;
  }
  return true;
}

std::optional<Arguments> parseArguments(int argc, char** argv, std::string& problem) {
  Arguments arguments;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    // Takes the following argument as the value, whatever it looks like, and advances the loop's
    // own index so that it is not read again as an argument. An option given twice keeps its last
    // value.
    const auto option = [&](std::string& into) {
      if (i + 1 >= argc) {
        problem = std::string(argument) + " needs a value";
        return false;
      }
      into = argv[++i];
      return true;
    };
    if (argument == "--output") {
      if (!option(arguments.output)) return std::nullopt;
    } else if (argument == "--namespace") {
      if (!option(arguments.names.nameSpace)) return std::nullopt;
    } else if (argument == "--function") {
      if (!option(arguments.names.function)) return std::nullopt;
    } else if (argument == "--include") {
      if (!option(arguments.names.header)) return std::nullopt;
    } else if (const std::size_t equals = argument.find('='); equals != std::string_view::npos) {
      // The first '=' splits the argument, so a path may hold more of them: "de=a=b.strings" gives
      // language "de" and path "a=b.strings".
      std::string language(argument.substr(0, equals));
      // Directory names may use the POSIX separator ("pt_BR.lproj"); lookups use '-'.
      for (char& c : language) {
        if (c == '_') c = '-';
      }
      if (!isLanguageIdentifier(language)) {
        // Quotes the argument as typed, because `language` already has its underscores replaced.
        problem = "'" + std::string(argument.substr(0, equals)) + "' is not a language identifier";
        return std::nullopt;
      }
      arguments.tables.emplace_back(std::move(language), std::string(argument.substr(equals + 1)));
    } else {
      problem = "unexpected argument '" + std::string(argument) + "'";
      return std::nullopt;
    }
  }
  // Only these three values are required; the header and the list of tables may stay empty.
  if (arguments.output.empty() || arguments.names.function.empty() || arguments.names.nameSpace.empty()) {
    problem = std::string(usage);
    return std::nullopt;
  }
  if (!platform::isValidBundleSourceNames(arguments.names)) {
    problem = "--namespace and --function must be C++ identifiers and --include a plain relative path";
    return std::nullopt;
  }
  return arguments;
}

std::optional<std::string> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream contents;
  contents << in.rdbuf();
  // An empty file sets the fail bit of `contents`, not the bad bit of `in`, so it comes back as an
  // empty text rather than as a read failure.
  if (in.bad()) return std::nullopt;
  return std::move(contents).str();
}

// Writes beside the target and renames, so a failed run never leaves half a file that a later
// build would take as up to date.
bool writeFileAtomically(const std::string& path, const std::string& contents) {
  const std::string temporary = path + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << contents;
    // Closing flushes the buffer, so a write error such as a full disk may show only now. The
    // check has to follow it, and both have to precede the rename.
    out.close();
    if (!out) return false;
  }
  std::error_code error;
  std::filesystem::rename(temporary, path, error);
  if (error) std::filesystem::remove(temporary, error);
  return !error;
}

}  // namespace

int main(int argc, char** argv) {
  std::string problem;
  const auto arguments = parseArguments(argc, argv, problem);
  if (!arguments) return failWith(problem);

  std::vector<platform::NamedStringTable> tables;
  std::set<std::string, std::less<>> languages;
  bool failed = false;
  for (const auto& [language, path] : arguments->tables) {
    // Languages are compared after underscore replacement, so "pt_BR=a" and "pt-BR=b" collide.
    if (!languages.insert(language).second) return failWith("two tables for language '" + language + "'");
    const auto text = readFile(path);
    if (!text) return failWith("cannot read " + path);
    auto table = platform::parseStrings(*text, path);
    if (!table) {
      // Every malformed table is reported in one run, in the form editors jump to.
      std::cerr << table.error().description() << '\n';
      failed = true;
      continue;
    }
    tables.push_back(platform::NamedStringTable{language, std::move(*table)});
  }
  // Stops before anything is written, so output from an earlier run stays as it was when a table
  // is malformed.
  if (failed) return 1;

  const std::filesystem::path output(arguments->output);
  std::error_code error;
  // A bare file name has an empty parent path, which names no directory to create. An error left
  // here makes the next condition skip the write.
  if (output.has_parent_path()) std::filesystem::create_directories(output.parent_path(), error);
  if (error || !writeFileAtomically(arguments->output, platform::bundleSource(tables, arguments->names))) {
    return failWith("cannot write " + arguments->output);
  }
  return 0;
}
