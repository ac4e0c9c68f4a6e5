// SPDX-License-Identifier: MIT
// SIGTERM, SIGINT and SIGHUP end the program as its Quit buttons do: the event
// loop is left, so that whatever is being written is written first, and the
// program ends with status 0.
#pragma once

#include "shell/shell.h"

namespace tintora {

// From now on the three signals end the program through `exit`, once the
// event loop gets to them. Call once, with a QCoreApplication running;
// `exit` must outlive the application.
void EndOnSignals(ProgramExit& exit);

}  // namespace tintora
