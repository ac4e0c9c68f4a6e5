// SPDX-License-Identifier: MIT
// The two colours of every pair screen: the foreground (text) and the
// background.
#pragma once

namespace tintora {

enum class Side { Fore = 0, Back = 1 };

}  // namespace tintora
