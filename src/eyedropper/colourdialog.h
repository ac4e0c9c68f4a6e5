// SPDX-License-Identifier: MIT
// The system colour dialog: Qt's colour dialog, opened modally.
#pragma once

#include "core/platform.h"

namespace tintora {

class QtColourDialog final : public ColourDialog {
 public:
  std::uint32_t Execute(std::uint32_t colour) override;
};

}  // namespace tintora
