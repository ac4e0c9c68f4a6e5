// SPDX-License-Identifier: MIT
#include "palettewindow/visionchoice.h"

#include <QComboBox>

#include <algorithm>
#include <iterator>

namespace tintora {

// The isEmpty test guards name[0], which needs a character to exist.
QString VisionLabel(Vision kind) {
  QString name = QString::fromStdString(VisionName(kind));
  if (!name.isEmpty()) name[0] = name[0].toUpper();
  return name;
}

void FillVisionBox(QComboBox* box) {
  for (Vision kind : kVisions) box->addItem(VisionLabel(kind), static_cast<int>(kind));
}

Vision VisionAt(const QComboBox* box) {
  const int index = box->currentIndex();
  // The entry number serves directly as an index into kVisions, so the box must hold exactly what
  // FillVisionBox adds.
  return index < 0 ? Vision::Normal : kVisions[static_cast<std::size_t>(index)];
}

int VisionIndex(Vision kind) {
  // A kind not in kVisions would give its size, one past the last entry.
  return static_cast<int>(std::distance(kVisions.begin(), std::find(kVisions.begin(), kVisions.end(), kind)));
}

}  // namespace tintora
