#pragma once

// Where the build put what a test runs or reads. A test's own small generated unit defines the
// ones it uses (brindlex_test_paths in tests/CMakeLists.txt): as compile definitions, the clone's
// absolute path would sit in every unit's flags and keep ccache from reusing their objects in
// another clone.

namespace test_paths {

extern const char* const widgetsExecutable;    // brindlex-widgets
extern const char* const hostExecutable;       // brindlex-host
extern const char* const embedStringsTool;     // brindlex-embed-strings
extern const char* const resourcesDir;         // resources/
extern const char* const docsDir;              // docs/
extern const char* const waiversFile;          // resources/audit-waivers.txt
extern const char* const approvedPicturesDir;  // tests/host/gallery/approved/

}  // namespace test_paths
