/*
 * Runs one command line and returns its output, its error text and its exit code. runCli binds the
 * options of the wanted command to local variables, the parse fills them, and the dispatch below
 * it turns them into a request for that command's own function. The order matters: the variables
 * must exist before the options that refer to them, and they must outlive the parse. Parser
 * errors, bad option values and exceptions from a command all end in failedRun. The simulator
 * differs from the other commands in that it prints while it runs and hands back only an exit
 * code.
 */
#include "host/cli/run_cli.hpp"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <array>
#include <exception>
#include <expected>
#include <memory>
#include <optional>
#include <sstream>

#include "host/binding/stand_in_brindlex.hpp"
#include "host/cli/cli_surface.hpp"
#include "host/cli/decode_command.hpp"
#include "host/cli/preview_options.hpp"
#include "host/cli/push_command.hpp"
#include "host/cli/render_command.hpp"
#include "host/cli/render_settings.hpp"
#include "host/cli/terminal_text.hpp"
#include "host/simulator/simulate_command.hpp"

namespace brindlex::host {

namespace {

// This must stay a view of a whole literal: runCli passes its data() to the parser as a C string,
// which needs the null character at the end.
constexpr std::string_view programName = "brindlex-host";

constexpr std::string_view exitStatusFooter =
    "Exit status: 0 on success; 1 when the data is at fault (activity data that doesn't decode, or\n"
    "that is larger than the platform carries: 4096 bytes of attributes and content state in compact\n"
    "JSON, or 4096 bytes of push payload as sent; a --state among them; a file that can't be read or\n"
    "written); 2 for bad usage (an unknown command or option, a missing argument, a value that isn't\n"
    "one of the accepted ones).";

// CLI11's help layout, with each option's name padded by the characters it shows rather than
// by its bytes, so that the descriptions after a name holding "…" line up with the others.
class HelpFormatter : public CLI::Formatter {
 public:
  // Pads by shown width: with a column of 30, a name that shows 12 characters gets 18 spaces, and
  // one that shows 30 or more gets a line break and 30 spaces. Padding by bytes would fall short
  // after "…", which is three bytes in UTF-8.
  std::string make_option(const CLI::Option* option, bool isPositional) const override {
    const std::string name = "  " + make_option_name(option, isPositional) + make_option_opts(option);
    const std::string description = make_option_desc(option);
    const std::size_t column = get_column_width();
    const std::size_t width = terminalWidth(name);
    std::string line = name;
    if (!description.empty()) {
      // A name as wide as the column or wider puts its description on a line of its own.
      line += width >= column ? "\n" + std::string(column, ' ') : std::string(column - width, ' ');
      // A line break inside a description is followed by the same indent, so that its later lines
      // stay in the description column.
      for (const char c : description) {
        line += c;
        if (c == '\n') line += std::string(column, ' ');
      }
    }
    return line + "\n";
  }
};

// The options every drawing command shares, as typed.
struct DrawingOptions {
  // Stays empty when the option is not given, which is how drawingSettings knows to keep the
  // context's locale.
  std::optional<std::string> locale;
  // The defaults are kept as typed text and go through the same parsers as a given value, so they
  // must be spellings that those parsers accept.
  std::string textSize = "L";
  std::string device = "393";
};

// The parser keeps references to the fields of options and writes to them during the parse, so the
// struct must outlive it.
void addDrawingOptions(CLI::App& command, DrawingOptions& options) {
  command.add_option("--locale", options.locale, "Locale to look texts up for (default: the process locale)")
      ->type_name("L");
  command.add_option("--text-size", options.textSize, "Text size: L, xL, xxL, xxxL, AX1 … AX5 (default: L)")
      ->type_name("SIZE");
  command.add_option("--device", options.device, "Phone width in points: 393 or 430 (default: 393)")
      ->type_name("WIDTH");
}

// Values are checked in the order locale, text size, device, and the first bad one is returned.
// The system version is not set here; the render branch of runCli fills it in afterwards.
std::expected<DrawingSettings, HostError> drawingSettings(const DrawingOptions& options, const CliContext& context) {
  DrawingSettings settings;
  settings.now = context.now;
  settings.locale = context.locale;
  if (options.locale) {
    auto locale = parseLocaleOption(*options.locale);
    if (!locale) return std::unexpected(std::move(locale.error()));
    settings.locale = std::move(*locale);
  }
  auto textSize = parseTextSizeOption(options.textSize);
  if (!textSize) return std::unexpected(std::move(textSize.error()));
  settings.textSize = *textSize;
  auto device = parseDeviceOption(options.device);
  if (!device) return std::unexpected(std::move(device.error()));
  settings.device = *device;
  return settings;
}

// Gives a command's result the shape of a run: text becomes standard output with exit code 0, and
// an error goes through failedRun.
CliRun finished(std::expected<std::string, HostError> result) {
  if (!result) return failedRun(result.error());
  return {0, std::move(*result), ""};
}

// get_subcommands() lists the commands parsed so far. A mistake in render's options thus points to
// 'brindlex-host render --help', and one made before any command was recognised points to
// 'brindlex-host --help'.
std::string usageHint(const CLI::App& app) {
  std::string command(programName);
  for (const CLI::App* sub : app.get_subcommands()) command += " " + sub->get_name();
  return "Run '" + command + " --help' for usage.\n";
}

// Every command; each is built below only when it is wanted.
constexpr std::array<std::string_view, 6> commandNames{"preview",  "render", "decode",
                                                       "simulate", "push",   "provider-token"};

}  // namespace

// Only the error's lines pass through terminalSafe. The text in after is printed as given, so
// callers should put only their own wording there, as usageHint does.
CliRun failedRun(const HostError& error, std::string_view after) {
  return {error.exitCode(), "", terminalSafe(errorLines(error)) + "\n" + std::string(after)};
}

CliRun runCli(const HostedExtension& extension, const std::vector<std::string>& arguments, const CliContext& context) {
  CLI::App app{"The stand-in widget host's tools: draws the extension's surfaces and reads activity data.",
               std::string(programName)};
  // Before the commands: each takes its parent's formatter when added.
  app.formatter(std::make_shared<HelpFormatter>());
  // Exactly one command is needed, so a run without arguments ends as a usage error.
  app.require_subcommand(1);
  app.footer(std::string(exitStatusFooter));

  // Only the command named first is built, since building them all (their options, their help)
  // is a noticeable part of a quick run's work; all of them when help or an option comes first.
  const auto wanted = [&arguments](std::string_view name) {
    // With "render --format svg" only render is built; with "--help" all six are, so that the help
    // can list them. The emptiness test comes first because front() needs an element.
    return arguments.empty() || arguments.front().starts_with('-') || arguments.front() == name;
  };
  // A command that was not built stays null, so the pointer is tested before it is asked.
  const auto parsed = [](const CLI::App* command) { return command != nullptr && command->parsed(); };

  PreviewOptions preview;
  CLI::App* previewCommand = wanted("preview") ? addPreviewCommand(app, preview) : nullptr;

  // These live outside the block below because the parser writes to them in app.parse, after that
  // block has ended.
  DrawingOptions renderDrawing;
  std::string surfaceName;
  std::optional<std::string> state;
  std::optional<std::string> title;
  // Like the other defaults, these two are text and are parsed after the command line, just as
  // typed values are.
  std::string system = "17.0";
  std::string format = "tree";
  bool night = false;
  CLI::App* renderCommand = nullptr;
  if (wanted("render")) {
    renderCommand = app.add_subcommand("render", "Print one surface as a view tree, its JSON form or SVG");
    // The parser checks only that a surface is given; whether the name is a known one is decided
    // later by parseCliSurface.
    renderCommand->add_option("surface", surfaceName, "One of: " + cliSurfaceNames())->required()->type_name("SURFACE");
    renderCommand
        ->add_option("--state", state,
                     "The content state: JSON (bare or a push payload), or @FILE to read it (@- reads standard input)")
        ->type_name("JSON|@FILE");
    renderCommand->add_option("--title", title, "The recording's title (default: Voice memo)")->type_name("TEXT");
    renderCommand->add_option("--system", system, "The running system's version (default: 17.0)")->type_name("VERSION");
    renderCommand->add_option("--format", format, "tree, json or svg (default: tree)")->type_name("FORMAT");
    renderCommand->add_flag("--night", night, "StandBy's surfaces in night mode, tinted red");
    addDrawingOptions(*renderCommand, renderDrawing);
  }

  DecodeRequest decode;
  CLI::App* decodeCommand = nullptr;
  if (wanted("decode")) {
    decodeCommand = app.add_subcommand(
        "decode",
        "Read coded activity data and print it re-encoded; a push payload is checked whole, saying what each aps "
        "member is and what the phone would do");
    // The file is not required: without it, decode.path keeps the value it was initialised with.
    decodeCommand->add_option("file", decode.path, "File to read, or - for standard input (default: -)")
        ->type_name("FILE|-");
    decodeCommand->add_flag("--attributes", decode.attributes,
                            "Read attributes instead (of a start payload: aps.attributes)");
  }

  SimulateRequest simulate;
  CLI::App* simulateCommand = wanted("simulate") ? addSimulateCommand(app, simulate) : nullptr;

  PushRequest push;
  CLI::App* pushCommand = nullptr;
  if (wanted("push")) {
    pushCommand = app.add_subcommand(
        "push", "Post a Live Activity push payload to a running simulator, as a server posts it to the push service");
    // The parser insists on the payload and on --to. The options below may each be left out, and
    // it does not test here which of them belong together.
    pushCommand->add_option("payload", push.path, "File to read, or - for standard input")
        ->required()
        ->type_name("FILE|-");
    pushCommand
        ->add_option("--to", push.url,
                     "The push door and device token, https://localhost:PORT/3/device/TOKEN (HTTP/2; http:// for the "
                     "door without TLS), or the simulator's own http://127.0.0.1:PORT/push")
        ->required()
        ->type_name("URL");
    pushCommand->add_option("--push-key", push.keyFile, "The .p8 key to sign provider tokens with (the door)")
        ->type_name("FILE.p8");
    pushCommand->add_option("--key-id", push.keyId, "The key's id (with --push-key)")->type_name("ID");
    pushCommand->add_option("--team-id", push.teamId, "The team's id (with --push-key)")->type_name("ID");
    pushCommand
        ->add_option("--ca", push.authorityFile, "The certificate authority to trust: the ca.pem the simulator printed")
        ->type_name("FILE");
    pushCommand->add_option("--token", push.token, "The simulator's token, for /push (default: BRINDLEX_PUSH_TOKEN)")
        ->type_name("TOKEN");
    pushCommand->add_option("--priority", push.priority, "apns-priority: 10 (immediate), 5 (low) or 1; default: 10")
        ->type_name("10|5|1");
    pushCommand->add_option("--expiration", push.expiration, "apns-expiration: Unix seconds, 0: now or never")
        ->type_name("SECONDS");
  }

  // A request of its own, so that the options of provider-token and push never write to the same
  // fields. Only the key file and the two ids are filled in, and all three are required.
  PushRequest signing;
  CLI::App* tokenCommand = nullptr;
  if (wanted("provider-token")) {
    tokenCommand = app.add_subcommand(
        "provider-token", "Print a provider token (ES256 JWT, valid for an hour) signed with a team's key, for curl");
    tokenCommand->add_option("--push-key", signing.keyFile, "The .p8 key the simulator printed")
        ->required()
        ->type_name("FILE.p8");
    tokenCommand->add_option("--key-id", signing.keyId, "The key's id")->required()->type_name("ID");
    tokenCommand->add_option("--team-id", signing.teamId, "The team's id")->required()->type_name("ID");
  }

  // Named here, since the parser would only say that a command is missing.
  if (!arguments.empty() && !arguments.front().starts_with('-') &&
      std::ranges::find(commandNames, arguments.front()) == commandNames.end()) {
    // Nothing has been parsed at this point, so the hint names the program without a command.
    return failedRun(HostError::usage("", "\"" + arguments.front() +
                                              "\" is not a command (expected preview, render, decode, simulate, "
                                              "push or provider-token)"),
                     usageHint(app));
  }

  try {
    // The program name takes the first place, as in main, so two arguments make a count of three.
    // The pointers refer to the strings in arguments, which do not change before the parse is
    // over.
    std::vector<const char*> argv{programName.data()};
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());
    app.parse(static_cast<int>(argv.size()), argv.data());
  } catch (const CLI::CallForHelp&) {
    // Help that was asked for is a success: it goes to standard output with exit code 0.
    // app.help() answers for the parsed command when there is one, so "render --help" shows
    // render's options.
    return {0, app.help(), ""};
  } catch (const CLI::CallForAllHelp&) {
    return {0, app.help("", CLI::AppFormatMode::All), ""};
  } catch (const CLI::ParseError& error) {
    // This handler must stay last. Both help exceptions derive from ParseError and would be
    // reported as usage errors if it came first.
    return failedRun(HostError::usage("", error.what()), usageHint(app));
  }

  try {
    // The simulator serves until it is stopped, printing as it goes rather than at the end.
    if (parsed(simulateCommand)) return {runSimulate(extension, standInBrindlex(), simulate), "", ""};
    if (parsed(previewCommand)) return runPreviewCommand(extension, preview, context);
    if (parsed(renderCommand)) {
      // The surface, the drawing options, the version and the format are checked in this order.
      // With several bad values the first of them is reported, in whatever order they were typed.
      RenderRequest request;
      auto surface = parseCliSurface(surfaceName);
      if (!surface) return finished(std::unexpected(std::move(surface.error())));
      auto settings = drawingSettings(renderDrawing, context);
      if (!settings) return finished(std::unexpected(std::move(settings.error())));
      auto version = parseSystemOption(system);
      if (!version) return finished(std::unexpected(std::move(version.error())));
      auto outputFormat = parseOutputFormat(format);
      if (!outputFormat) return finished(std::unexpected(std::move(outputFormat.error())));
      request.surface = *surface;
      request.state = state;
      request.title = title;
      request.format = *outputFormat;
      request.night = night;
      request.settings = *settings;
      // Has to follow the assignment of the whole settings above, which would otherwise overwrite
      // the version.
      request.settings.system = *version;
      // An empty stream takes the place of a missing standard input, so "@-" meets the end of the
      // input instead of a null pointer.
      std::istringstream noInput;
      return finished(runRender(extension, request, context.standardInput ? *context.standardInput : noInput));
    }
    if (parsed(pushCommand)) {
      std::istringstream noInput;
      // The answer comes from the network: nothing in it may drive the terminal.
      auto pushed =
          runPush(extension, push, context.pushToken, context.standardInput ? *context.standardInput : noInput);
      // An error is returned as it is, since failedRun passes it through terminalSafe; only the
      // successful answer needs that treatment below.
      if (!pushed) return finished(std::move(pushed));
      return finished(terminalSafe(*pushed));
    }
    if (parsed(tokenCommand)) {
      auto token = runProviderToken(signing);
      if (!token) return finished(std::move(token));
      return finished(*token + "\n");
    }
    // Only decode can be left: the parser insisted on one command, and the other five have
    // returned above.
    std::istringstream noInput;
    return finished(runDecode(extension, decode, context.standardInput ? *context.standardInput : noInput));
  } catch (const std::exception& error) {
    // Only the standard library throws here (allocation, file system); report it as the run's failure.
    return failedRun(HostError::data("", error.what()));
  }
}

}  // namespace brindlex::host
