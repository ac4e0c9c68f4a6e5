// SPDX-License-Identifier: MIT
// The screens' Quit buttons, known as such to the parts that hold the mouse
// for a while (the colour dialog's screen pick): a click on one of them still
// ends the program.
#pragma once

class QAbstractButton;
class QPoint;

namespace tintora {

void MarkQuitButton(QAbstractButton* button);

// The Quit button showing at a point of the screen (global coordinates), with
// no other window over it there, or null.
QAbstractButton* QuitButtonAt(const QPoint& global);

}  // namespace tintora
