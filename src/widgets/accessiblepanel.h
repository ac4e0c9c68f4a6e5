// SPDX-License-Identifier: MIT
// The panels that hold one side's controls (the foreground's, the
// background's) as screen readers expect a group: a grouping named by its
// caption. A plain frame reaches them as a frame, which they take for a
// window of its own that is not active, and they then name none of the
// controls inside it.
#pragma once

#include <QString>

class QFrame;

namespace tintora {

// Makes `panel` a group named `caption` for assistive technology; its look
// is unchanged.
void NamePanel(QFrame* panel, const QString& caption);

}  // namespace tintora
