// SPDX-License-Identifier: MIT
// A dotted focus rectangle inside a control whose style draws none (the
// scroll bars): drawn over the control while it has the keyboard focus,
// without changing its size or place, and taking no mouse events.
#pragma once

class QWidget;

namespace tintora {

void AddFocusMark(QWidget* control);

}  // namespace tintora
