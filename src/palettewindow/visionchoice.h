// SPDX-License-Identifier: MIT
// The "View as" choice: normal vision or one of the colour-vision
// deficiencies a grid or swatch can be shown as.
#pragma once

#include <QString>

#include "colour/vision.h"

class QComboBox;

namespace tintora {

// The kind's name as a menu shows it: "Normal vision", "Protanopia".
QString VisionLabel(Vision kind);
// Fills a box with every kind, in the menu's order, normal vision first.
void FillVisionBox(QComboBox* box);
// The kind chosen in such a box, and the entry of a kind.
Vision VisionAt(const QComboBox* box);
int VisionIndex(Vision kind);

}  // namespace tintora
