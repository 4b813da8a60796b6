#pragma once

namespace brindlex {

/// The program's own entry, reached from the process entry: hands `BrindlexWidgetsBundle` to
/// the widget host's bundle entry, which serves it until the host is done, then returns 0.
int main();

}  // namespace brindlex
