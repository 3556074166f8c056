/*
 * Sets the process-wide signal handling that later file writes rely on.
 */
#include "engine/io/ProcessSetup.h"

#include <csignal>

namespace engine {

void ProcessSetup::AtStart() { std::signal(SIGXFSZ, SIG_IGN); }

} // namespace engine
