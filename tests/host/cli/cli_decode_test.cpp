// decode: coded activity data in, the record re-encoded (or one exact error line) out.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>

#include "cli_test_support.hpp"

namespace brindlex::host {
namespace {

using testing_support::run;
using testing_support::stateOfSize;

// One run of decode: input goes to standard input, and both output streams are compared whole.
// Success fills out and leaves err empty; failure does the reverse.
struct DecodeCase {
  std::string name;
  std::string input;
  // Adds --attributes to the command, which reads the input as attributes, or takes them out of a
  // payload, instead of a content state.
  bool attributes = false;
  int exitCode = 0;
  std::string out;  // on success
  std::string err;  // on failure
};

// A bare record stops at its first fault and gives one error line, while a push payload is checked
// on and gives one line for each fault, with a path that starts at aps.
TEST(CliDecode, PrintsTheRecordReEncodedOrTheErrorWithItsPathFromTheRoot) {
  // Output follows the record's own field order and number format: elapsed before phase in the
  // input comes out after it, and 7.25e8 becomes 7.25e+08. A payload's faults are listed as event,
  // timestamp, content state. An empty aps reports no missing content state, since without an
  // event it is not known to need one: update needs it, end does not. The ill-formed byte is at 10
  // because ten bytes, up to the opening quote of the value, come before it.
  const std::vector<DecodeCase> cases{
      {"bare state", R"({"phase":"paused","elapsed":754})", false, 0, "{\"phase\":\"paused\",\"elapsed\":754}\n", ""},
      {"every field, extra keys ignored",
       R"({"elapsed":1.5,"phase":"interrupted","detail":"Call","runningSince":7.25e8,"extra":[1]})", false, 0,
       "{\"phase\":\"interrupted\",\"elapsed\":1.5,\"runningSince\":7.25e+08,\"detail\":\"Call\"}\n", ""},
      {"null optionals are left out", R"({"phase":"saved","elapsed":0,"runningSince":null,"detail":null})", false, 0,
       "{\"phase\":\"saved\",\"elapsed\":0}\n", ""},
      {"capitalised phase", R"({"phase":"Paused","elapsed":1})", false, 1, "",
       "error: dataCorrupted at phase: invalid raw value \"Paused\"\n"},
      {"missing elapsed", R"({"phase":"paused"})", false, 1, "", "error: keyNotFound at elapsed: key not found\n"},
      {"null elapsed", R"({"phase":"paused","elapsed":null})", false, 1, "",
       "error: valueNotFound at elapsed: expected a number, found null\n"},
      {"text elapsed", R"({"phase":"paused","elapsed":"12"})", false, 1, "",
       "error: typeMismatch at elapsed: expected a number, found text\n"},
      {"bad detail in a payload", R"({"aps":{"content-state":{"phase":"paused","elapsed":1,"detail":5}}})", false, 1,
       "",
       "error: BadEvent: keyNotFound at aps.event: key not found\n"
       "error: BadTimestamp: keyNotFound at aps.timestamp: key not found\n"
       "error: BadContentState: typeMismatch at aps.content-state.detail: expected text, found a number\n"},
      {"capitalised phase in a payload",
       R"({"aps":{"event":"update","content-state":{"phase":"Recording","elapsed":1}}})", false, 1, "",
       "error: BadTimestamp: keyNotFound at aps.timestamp: key not found\n"
       "error: BadContentState: dataCorrupted at aps.content-state.phase: invalid raw value \"Recording\"\n"},
      {"payload without a timestamp", R"({"aps":{"event":"end"}})", false, 1, "",
       "error: BadTimestamp: keyNotFound at aps.timestamp: key not found\n"},
      // A document with "aps" is a push payload, whatever it holds, unless it has a content state's phase.
      {"content state with an extra aps object", R"({"phase":"paused","elapsed":1,"aps":{"alert":"hi"}})", false, 0,
       "{\"phase\":\"paused\",\"elapsed\":1}\n", ""},
      {"content state with an extra aps array", R"({"aps":[1],"phase":"saved","elapsed":2})", false, 0,
       "{\"phase\":\"saved\",\"elapsed\":2}\n", ""},
      {"an empty aps is a payload that doesn't read", R"({"aps":{}})", false, 1, "",
       "error: BadEvent: keyNotFound at aps.event: key not found\nerror: BadTimestamp: keyNotFound at aps.timestamp: "
       "key not found\n"},
      {"aps null", R"({"aps":null})", false, 1, "",
       "error: MalformedPayload: valueNotFound at aps: expected an object, found null\n"},
      {"aps a number", R"({"aps":1})", false, 1, "",
       "error: MalformedPayload: typeMismatch at aps: expected an object, found a number\n"},
      {"aps an array", R"({"aps":[]})", false, 1, "",
       "error: MalformedPayload: typeMismatch at aps: expected an object, found an array\n"},
      {"null, as the coder says of it", "null", false, 1, "",
       "error: valueNotFound at (top level): expected an object, found null\n"},
      {"an event alone makes a payload", R"({"aps":{"event":"update","timestamp":1}})", false, 1, "",
       "error: BadContentState: keyNotFound at aps.content-state: key not found\n"},
      {"aps twice", R"({"aps":{"content-state":{"phase":"paused","elapsed":1}},"aps":{}})", false, 1, "",
       "error: dataCorrupted at aps: duplicate key\n"},
      {"content state twice",
       R"({"aps":{"content-state":{"phase":"paused","elapsed":1},"content-state":{"phase":"saved","elapsed":2}}})",
       false, 1, "", "error: BadContentState: dataCorrupted at aps.content-state: duplicate key\n"},
      {"not an object", "[]", false, 1, "", "error: typeMismatch at (top level): expected an object, found an array\n"},
      {"not json", "{\"phase\":", false, 1, "",
       "error: dataCorrupted at (top level): not valid json: malformed structure\n"},
      {"ill-formed utf-8", "{\"phase\":\"\xff\"}", false, 1, "",
       "error: dataCorrupted at (top level): not valid json at byte 10: ill-formed utf-8\n"},
      {"empty input", "", false, 1, "", "error: dataCorrupted at (top level): not valid json: empty document\n"},
      {"attributes", R"({"title":"Interview <1>"})", true, 0, "{\"title\":\"Interview <1>\"}\n", ""},
      {"attributes of a start payload",
       R"({"aps":{"event":"start","attributes-type":"RecordingActivityAttributes","attributes":{"title":"Walk"},"content-state":{"phase":"recording","elapsed":0}}})",
       true, 0, "{\"title\":\"Walk\"}\n", ""},
      {"attributes without a title", R"({"name":"Walk"})", true, 1, "", "error: keyNotFound at title: key not found\n"},
      {"update payload has no attributes", R"({"aps":{"event":"update","content-state":{}}})", true, 1, "",
       "error: keyNotFound at aps.attributes: key not found\n"},
  };
  for (const DecodeCase& c : cases) {
    // Names the failing case in the report, as all of them share the expectations below.
    SCOPED_TRACE(c.name);
    // The "-" makes the command read standard input, which run fills with the case's text.
    const CliRun result = run(c.attributes ? std::vector<std::string>{"decode", "--attributes", "-"}
                                           : std::vector<std::string>{"decode", "-"},
                              c.input);
    EXPECT_EQ(result.exitCode, c.exitCode);
    EXPECT_EQ(result.out, c.out);
    EXPECT_EQ(result.err, c.err);
  }
}

TEST(CliDecode, ChecksAPushPayloadWholeAndSaysWhatThePhoneWouldDo) {
  // Mixes keys that matter with two that don't, sound inside aps and order beside it, to show that
  // unread keys are explained and not refused.
  const CliRun update =
      run({"decode", "-"}, R"({"aps":{"timestamp":1700000000,"event":"update",)"
                           R"("content-state":{"phase":"recording","elapsed":3,"runningSince":720000000},)"
                           R"("sound":"ping"},"order":5})");
  EXPECT_EQ(update.exitCode, 0) << update.err;
  // The two dates count from different starts. The timestamp is in seconds since 1970, whereas
  // runningSince counts from 2001, which is 978307200 seconds later: 720000000 + 978307200 =
  // 1698307200. The byte count in the first line is that of the input as sent, not of the record
  // re-encoded.
  EXPECT_EQ(update.out,
            "push payload: 149 bytes of the 4096 a push may carry\n"
            "aps.timestamp: a number, 1700000000 (2023-11-14 22:13:20 UTC): when the server made it; the phone ignores "
            "a change older than the last it applied\n"
            "aps.event: text, \"update\": replaces the running Live Activity's content state (from iOS 16.1)\n"
            "aps.content-state: an object, {\"phase\":\"recording\",\"elapsed\":3,\"runningSince\":7.2e+08}: the "
            "activity's new content state, decoded by the extension (its dates count from 2001-01-01; runningSince is "
            "1698307200 (2023-10-26 08:00:00 UTC))\n"
            "aps.sound: text: not read by the platform: ignored\n"
            "\"order\" beside aps: handed to the app; the Live Activity ignores it\n"
            "would: update the Live Activity to {\"phase\":\"recording\",\"elapsed\":3,\"runningSince\":7.2e+08}\n"
            "ignored if the running activity has applied a change stamped after 1700000000 (2023-11-14 22:13:20 UTC), "
            "or has ended\n");

  // Every fault, each with its reason and path; the attributes are read only for a start.
  const CliRun start =
      run({"decode", "-"}, R"({"aps":{"event":"start","timestamp":"soon",)"
                           R"("attributes-type":"RecordingActivityAttributes","attributes":{},)"
                           R"("content-state":{"phase":"recording","elapsed":0},"alert":{"body":"B"}}})");
  // One fault is enough for exit code 1, and then nothing goes to standard output, not even the
  // explanation of the fields that could be read.
  EXPECT_EQ(start.exitCode, 1);
  EXPECT_EQ(start.out, "");
  // The content state is sound, so it gets no line; the three faults come in a fixed order that
  // differs from the order of the keys in the input.
  EXPECT_EQ(start.err,
            "error: BadTimestamp: typeMismatch at aps.timestamp: expected a number, found text\n"
            "error: BadAlert: keyNotFound at aps.alert.title: key not found\n"
            "error: BadAttributes: keyNotFound at aps.attributes.title: key not found\n");

  // A payload's attributes are still printed alone with --attributes.
  const CliRun attributes = run({"decode", "--attributes", "-"},
                                R"({"aps":{"event":"start","attributes":{"title":"Walk"},"content-state":{}}})");
  // The payload has no timestamp and an empty content state, either of which would fail a full
  // check, so this mode reads the attributes and nothing else.
  EXPECT_EQ(attributes.out, "{\"title\":\"Walk\"}\n");
}

TEST(CliDecode, ReadsStandardInputWhenNoFileIsNamed) {
  // Leaves out even the "-" that the other tests pass, so standard input has to be the default.
  const CliRun result = run({"decode"}, R"({"phase":"saving","elapsed":2})");
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.out, "{\"phase\":\"saving\",\"elapsed\":2}\n");
}

// A push payload of exactly `size` bytes as sent, its content state small.
std::string payloadOfSize(std::size_t size) {
  // Ends with the opening quote of the pad value, so that plain letters can follow it directly.
  // The pad sits beside aps, where it adds bytes without touching the activity's data.
  const std::string head =
      R"({"aps":{"event":"update","timestamp":1,"content-state":{"phase":"paused","elapsed":1}},"pad":")";
  // The 2 stands for the closing quote and brace. The size must be at least the head's length plus
  // 2, because the subtraction is unsigned and would wrap round to a huge length.
  return head + std::string(size - head.size() - 2, 'p') + "\"}";
}

TEST(CliDecode, MeasuresTheRecordInCompactJsonAsTheProcessDoes) {
  // Checks the helper first, so that a wrong length in it is not mistaken for a wrong limit in the
  // command.
  ASSERT_EQ(stateOfSize(4096).size(), 4096u);
  // Exactly 4096 is still accepted; together with the 4097 below, this fixes the limit to the
  // byte.
  EXPECT_EQ(run({"decode", "-"}, stateOfSize(4096)).exitCode, 0);

  const CliRun over = run({"decode", "-"}, stateOfSize(4097));
  EXPECT_EQ(over.exitCode, 1);
  EXPECT_EQ(over.out, "");
  EXPECT_EQ(over.err, "error: attributes and content state take 4097 bytes coded; the platform carries at most 4096\n");

  // Spacing doesn't count: the platform measures what it would carry.
  const std::string spaced = "  " + stateOfSize(4000) + std::string(3000, ' ');
  EXPECT_EQ(run({"decode", "-"}, spaced).exitCode, 0) << run({"decode", "-"}, spaced).err;
}

TEST(CliDecode, MeasuresAPushPayloadWholeAsThePushServiceDoes) {
  ASSERT_EQ(payloadOfSize(4096).size(), 4096u);
  // The payload is valid apart from its size, so the exit code here and in the next run depends on
  // the length alone.
  const CliRun atTheLimit = run({"decode", "-"}, payloadOfSize(4096));
  EXPECT_EQ(atTheLimit.exitCode, 0) << atTheLimit.err;
  // Only the first line is compared; the explanation of the fields that follows is covered by an
  // earlier test.
  EXPECT_TRUE(atTheLimit.out.starts_with("push payload: 4096 bytes of the 4096 a push may carry\n")) << atTheLimit.out;

  const CliRun over = run({"decode", "-"}, payloadOfSize(4097));
  EXPECT_EQ(over.exitCode, 1);
  EXPECT_EQ(over.out, "");
  // The wording differs from the one for a bare record, which shows that the envelope selects the
  // push limit, counted over every byte sent.
  EXPECT_EQ(over.err, "error: the push payload is too large: 4097 bytes, more than the 4096 a push may carry\n");

  // The same bytes without the envelope are a content state with extra keys, which the
  // platform measures without them.
  const CliRun bare = run({"decode", "-"}, R"({"phase":"paused","elapsed":1,"pad":")" + std::string(4090, 'p') + "\"}");
  EXPECT_EQ(bare.exitCode, 1);
  EXPECT_EQ(bare.err, "error: attributes and content state take 4129 bytes coded; the platform carries at most 4096\n");
}

TEST(CliDecode, RefusesInputFarLargerThanAnyActivityDataWithoutReadingItAll) {
  // One byte over 1 << 20, which is 1048576, makes this the smallest input to be refused for its
  // length. Spaces alone would otherwise be reported as invalid JSON, so the message shows that
  // the length is checked first.
  const CliRun huge = run({"decode", "-"}, std::string((1u << 20) + 1, ' '));
  EXPECT_EQ(huge.exitCode, 1);
  EXPECT_EQ(huge.err, "error: standard input holds more than 1048576 bytes, far more than any activity data\n");
}

TEST(CliDecode, ReadsAFileAndNamesOneItCannotRead) {
  testing_support::TemporaryFolder folder;
  const auto file = folder.path() / "state.json";
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the command opens it.
  std::ofstream(file) << R"({"phase":"saved","elapsed":60})";
  const CliRun read = run({"decode", file.string()});
  EXPECT_EQ(read.exitCode, 0);
  EXPECT_EQ(read.out, "{\"phase\":\"saved\",\"elapsed\":60}\n");

  // Inside a folder made for this test, so the name cannot happen to exist.
  const auto missing = folder.path() / "missing.json";
  const CliRun failed = run({"decode", missing.string()});
  EXPECT_EQ(failed.exitCode, 1);
  EXPECT_EQ(failed.out, "");
  // The reason after the path is the system's own text for the error, so a mistyped name can be
  // told from a folder, as in the next run.
  EXPECT_EQ(failed.err, "error: cannot read " + missing.string() + ": No such file or directory\n");

  // A folder can be opened for reading on POSIX systems and only fails when it is read, so that
  // step needs its own error report.
  const CliRun folderRead = run({"decode", folder.path().string()});
  EXPECT_EQ(folderRead.exitCode, 1);
  EXPECT_EQ(folderRead.out, "");
  EXPECT_EQ(folderRead.err, "error: cannot read " + folder.path().string() + ": Is a directory\n");
}

TEST(CliDecode, RefusesAFifoAtOnceInsteadOfWaitingForAWriter) {
  testing_support::TemporaryFolder folder;
  const auto fifo = folder.path() / "fifo";
  // Mode 0600 lets the owner read and write it, so a refusal cannot be put down to missing
  // permission.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Nobody ever opens the FIFO for writing: a blocking open would never return.
  const CliRun result = run({"decode", fifo.string()});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.err,
            "error: cannot read " + fifo.string() + ": not a regular file (use - to read standard input)\n");

  // The same rule holds for a file named after @ in another command. The device never reaches an
  // end, so the refusal has to come from the kind of file and not from reading it through.
  const CliRun device = run({"render", "minimal", "--state", "@/dev/zero"});
  EXPECT_EQ(device.exitCode, 1);
  EXPECT_EQ(device.err, "error: cannot read /dev/zero: not a regular file (use - to read standard input)\n");
}

TEST(CliDecode, DataQuotedInAnErrorCannotDriveTheTerminal) {
  // An escape sequence in the phase would retitle the terminal window if printed raw.
  const CliRun result = run({"decode", "-"}, "{\"phase\":\"\\u001b]0;owned\\u0007\",\"elapsed\":1}");
  EXPECT_EQ(result.exitCode, 1);
  // Neither the escape byte that starts the sequence nor the bell that ends it may reach the
  // output raw.
  EXPECT_EQ(result.err.find('\x1b'), std::string::npos);
  EXPECT_EQ(result.err.find('\x07'), std::string::npos);
  // Each control character is shown as four printable ones, a backslash, an x and two hex digits,
  // so the reader can still see what the data held.
  EXPECT_NE(result.err.find("\\x1b]0;owned\\x07"), std::string::npos) << result.err;
}

}  // namespace
}  // namespace brindlex::host
