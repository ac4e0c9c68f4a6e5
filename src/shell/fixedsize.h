// SPDX-License-Identifier: MIT
// Dialogs of a fixed size on Wayland. The compositor may maximize or make
// full screen any window (weston's Super+Shift+M, the title bar's button that
// Qt draws on every window there), and it then wants a buffer of exactly the
// size it set; a window that keeps its own smaller size breaks the protocol,
// and the compositor ends the connection, and with it the program. Qt's own
// dialogs and message boxes fix their size (the input dialog its height), so
// each one shown there is let grow past it: it opens as it always did, and
// takes any size the compositor sets. There, too, Qt draws the title bar
// itself and cuts the title where it meets the bar's buttons: a dialog
// narrower than its title opens as wide as the whole title needs.
#pragma once

class QApplication;
class QWidget;

namespace tintora {

// On a Wayland platform, watches every dialog and message box shown from now
// on (its size, and its width for its title); elsewhere does nothing. Run by
// SetUpApplication.
void LetDialogsTakeTheCompositorsSize(QApplication& app);

// Lets `dialog` grow to any size: its layout keeps only its minimum, and its
// maximum is lifted. Its size now is kept.
void LetGrow(QWidget* dialog);

}  // namespace tintora
