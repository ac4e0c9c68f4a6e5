// SPDX-License-Identifier: MIT
// Short spoken messages for screen readers: a cell taken, a fix made, a copy,
// a new contrast verdict, an entry refused. Each window has one notification
// object, invisible on the screen; a message becomes its name and the object
// is shown afresh, which screen readers speak once (AT-SPI "showing" of a
// notification).
#pragma once

#include <QString>

class QWidget;

namespace tintora {

// Speaks a message in the window of `anywhere`.
void Announce(QWidget* anywhere, const QString& message);

// While one of these lives, messages are gathered and spoken as one when the
// outermost ends: a take that also changes the contrast verdict says both at once.
class OneAnnouncement {
 public:
  OneAnnouncement();
  ~OneAnnouncement();
  OneAnnouncement(const OneAnnouncement&) = delete;
  OneAnnouncement& operator=(const OneAnnouncement&) = delete;
};

// The window's notification object (created on first use), for tests.
QWidget* AnnouncerOf(QWidget* anywhere);

}  // namespace tintora
