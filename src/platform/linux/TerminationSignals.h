#pragma once

#include <functional>

namespace Platform {

// Calls `onSignal` on the GUI thread when the process gets SIGTERM, SIGINT or SIGHUP, so that a session
// logout or Ctrl+C ends the program through its normal exit (settings written) instead of killing it.
void handleTerminationSignals(std::function<void()> onSignal);

} // namespace Platform
