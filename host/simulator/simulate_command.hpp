#pragma once

#include "host/hosting/hosted_extension.hpp"
#include "host/simulator/push_credentials_setup.hpp"
#include "host/simulator/stand_in_app_port.hpp"

namespace CLI {
class App;
}

namespace brindlex::host {

/// What `brindlex-host simulate` was given.
struct SimulateRequest {
  /// The port to listen on at 127.0.0.1; 0 picks a free one.
  int port = 0;
  /// The push door's ports, over TLS and without; 0 picks free ones.
  int pushPort = 0;
  int pushPlainPort = 0;
  PushCredentialOptions credentials;
};

/// Adds the `simulate` command to `app`, filling `request` as it parses; the command to check
/// for `parsed()` afterwards.
CLI::App* addSimulateCommand(CLI::App& app, SimulateRequest& request);

/// Runs the simulator, hosting `extension` beside the stand-in app that does through `app` what
/// only its real app's types can, on the calling thread, which becomes the main actor's, until the process
/// gets SIGINT or SIGTERM. It prints the page's address on standard output first ("Brindlex
/// simulator: http://127.0.0.1:<port>/"), then the token that tools outside the browser send
/// as `Authorization: Bearer <token>` ("Brindlex simulator token: <64 hex digits>"), then the
/// push door's addresses, the CA a client trusts and the key a server signs with; errors go
/// to standard error, and so does a warning when the open-file limit caps the connections
/// below the server's own caps. The exit status: 0 after a signal, 1 when it can't start (no
/// fonts, no random source, the port taken).
[[nodiscard]] int runSimulate(const HostedExtension& extension, const StandInAppPort& app,
                              const SimulateRequest& request);

}  // namespace brindlex::host
