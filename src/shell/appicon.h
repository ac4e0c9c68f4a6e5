// SPDX-License-Identifier: MIT
// The application's icon, for the windows' title bars and task lists. The
// same picture is installed as a scalable SVG for the desktop's menus.
#pragma once

#include <QIcon>
#include <QString>

namespace tintora {

// The reverse-DNS id under which the desktop entry, icon and metadata are installed.
inline const QString kApplicationId = QStringLiteral("org.tintora.Tintora");

QIcon AppIcon();

}  // namespace tintora
