// A process that does nothing but load the shared libraries brindlex-host loads (simdjson, which
// brings libstdc++, FreeType and HarfBuzz, which bring theirs): the least a `render` process can
// take while Debian ships those libraries only shared.
int main() { return 0; }
