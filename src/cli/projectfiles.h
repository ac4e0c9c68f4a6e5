// SPDX-License-Identifier: MIT
// The commands on a web project's own files: `tintora check` judges the pairs
// of colours a stylesheet or tokens file sets, `tintora fix` writes the
// nearest passing colour back into it.
#pragma once

#include <string>
#include <vector>

#include "cli/cli.h"

namespace tintora::cli {

Outcome CheckCommand(const std::vector<std::string>& arguments);
Outcome FixCommand(const std::vector<std::string>& arguments);

}  // namespace tintora::cli
