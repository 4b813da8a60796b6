#pragma once

#include "host/hosting/hosted_extension.hpp"

namespace brindlex::host {

/// The Brindlex extension as the host tools hold it: its bundle's widgets hosted as the
/// extension process hosts them (`hostedBrindlexWidgets`), its string tables, the recording's
/// Live Activity and the start-recording widget as the widgets shown, and its activity data's
/// coding. A process makes it once and hands it to every tool.
[[nodiscard]] HostedExtension hostedBrindlex();
/// What `hostedBrindlex` is made of, for a test that changes one part.
[[nodiscard]] HostedExtension::Parts hostedBrindlexParts();

}  // namespace brindlex::host
