// SPDX-License-Identifier: MIT
// `tintora pick`: the eyedropper without a window of the program's, for a
// desktop's keyboard shortcut. The one command that starts the window system.
#pragma once

#include <string>
#include <vector>

namespace tintora {

// Whether the command line is `tintora pick ...`.
bool IsPickCommand(const std::vector<std::string>& arguments);

// Runs the eyedropper once and prints the colour picked (status 0); a cancel
// prints nothing (status 1); no display or no way to pick prints one line on
// standard error (status 1). `argc`/`argv` go to the toolkit.
int RunPick(int& argc, char** argv, const std::vector<std::string>& arguments);

}  // namespace tintora
