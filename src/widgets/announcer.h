// SPDX-License-Identifier: MIT
// Short spoken messages for screen readers: a cell taken, a fix made, a copy,
// a new contrast verdict, an entry refused. Each window has one notification
// object, invisible on the screen; a message becomes its name and the object
// is shown afresh, which screen readers speak once (AT-SPI "showing" of a
// notification).
#pragma once

#include <QString>

class QComboBox;
class QWidget;

namespace tintora {

// Speaks a message in the window of `anywhere`.
void Announce(QWidget* anywhere, const QString& message);

// Speaks a state of `speaker` (a contrast verdict). While messages are
// gathered, a later state of the same speaker takes the place of the earlier:
// only where an action ends is said, not the steps on its way.
void AnnounceState(QWidget* speaker, const QString& message);

// While messages are gathered and a state of `speaker` is among them, it
// becomes `message`: the state moved on in a way that is no news of its own
// (the figure of a verdict said already). Otherwise nothing is said.
void RestateIfGathered(QWidget* speaker, const QString& message);

// While one of these lives, messages are gathered and spoken as one when the
// outermost ends: a take that also changes the contrast verdict says both at
// once, and a sentence gathered twice is said once.
class OneAnnouncement {
 public:
  OneAnnouncement();
  ~OneAnnouncement();
  OneAnnouncement(const OneAnnouncement&) = delete;
  OneAnnouncement& operator=(const OneAnnouncement&) = delete;
};

// Tells screen readers that the focus is on a cell of a grid that has the
// keyboard focus (its cursor has moved there).
void ReportCellFocus(QWidget* grid, int cell);

// For a grid that has just taken the keyboard focus (call from its
// focusInEvent): screen readers are told that the focus is on the cell the
// grid's cursor is on, in place of the grid itself. The grid is the cell's
// parent, so they say the grid's name and then the cell's, once; a report on
// the grid followed by one on the cell made them cut the grid's name short.
void ReportFocusOnCell(QWidget* grid, int cell);

// Speaks the choice a user makes in `box` (an arrow key on the closed box,
// a click or Enter in its list): the text it now shows. On the accessibility
// bus the box itself tells a new choice only as a change of its name and a
// change of selection with no selected item to read, which screen readers
// may leave unsaid.
void AnnounceChoices(QComboBox* box);

// The window's notification object (created on first use), for tests.
QWidget* AnnouncerOf(QWidget* anywhere);

}  // namespace tintora
