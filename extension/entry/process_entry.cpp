// The executable's entry point. Where the platform's extension runtime would take over, this
// process has none: it goes straight to the program's own entry.
#include "extension/entry/extension_main.hpp"

int main() { return brindlex::main(); }
