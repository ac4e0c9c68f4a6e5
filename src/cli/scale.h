// SPDX-License-Identifier: MIT
// `tintora scale`: a colour's tonal scale on the command line.
#pragma once

#include <string>
#include <vector>

#include "cli/cli.h"

namespace tintora::cli {

// tintora scale COLOUR [--name NAME] [--steps 50,100,...] [--ratios R1,... --on BACKGROUND]
//               [--to FORM] [--into PALETTE] [--json]
Outcome ScaleCommand(const std::vector<std::string>& arguments);

}  // namespace tintora::cli
