// SPDX-License-Identifier: MIT
// The application shell: the five screen windows, switching between them,
// ending the program, the beep, and the watch over the program's own popups.
#pragma once

#include <Qt>

#include <functional>

#include "core/platform.h"

class QApplication;
class QRegion;
class QWidget;

namespace tintora {

// Ends the program. The real one leaves the event loop with status 0.
class ProgramExit {
 public:
  virtual ~ProgramExit() = default;
  virtual void quit() = 0;
};

class EventLoopExit final : public ProgramExit {
 public:
  void quit() override;
};

// The system beep.
class SystemBeeper final : public Beeper {
 public:
  void beep() override;
};

// The five screen windows, each reached through its instance. Every screen's
// state lives from the start; the start screen's window is made at start, a
// colour screen's the first time it is asked for, hidden. A window nobody has
// shown is never seen, and making the four at start would cost the start
// screen a third of its time to appear.
struct Screens {
  std::function<QWidget*()> fo1Start;
  std::function<QWidget*()> fo2all;
  std::function<QWidget*()> fo3Names;
  std::function<QWidget*()> fo4Hues;
  std::function<QWidget*()> fo5Netscape;
};

// What a screen window needs from the rest of the program.
struct Shell {
  Screens screens;
  ProgramExit* exit = nullptr;
  Beeper* beeper = nullptr;
  ColourDialog* colourDialog = nullptr;
};

MouseButton ToMouseButton(Qt::MouseButton button);

// Shows the target window, brings it to the front with the keyboard focus,
// then hides the calling window.
void ShowScreen(QWidget* target, QWidget* caller);

// Sets the application's name, desktop id and look, and starts the watch
// over its popups; called once before any window exists. The icon follows
// once the first window is on the screen.
void SetUpApplication(QApplication& app);
// Keeps the application's layout direction left to right, also when it is
// changed later (-reverse, a right-to-left language); run by SetUpApplication.
void KeepLeftToRight(QApplication& app);

// Shift+F10 opens the context menu of the control with the focus, as the
// Menu key does, and a context menu opened from the keyboard opens with its
// first enabled entry highlighted. Started in SetUpApplication.
void OpenMenusWithShiftF10(QApplication& app);

// The program's own hints and menus: when one closes, the window system asks
// the window under it to repaint what it covered. That is no uncovering of the
// window by anything else, and reports none (see CoveredOnlyByOwnPopups).
// Watching starts in SetUpApplication.
void WatchOwnPopups(QApplication& app);
// Whether an area of a window that the window system asks to repaint (in the
// window's coordinates) lay wholly under hints or menus of the program's own
// that closed within the last second.
bool CoveredOnlyByOwnPopups(const QWidget* window, const QRegion& area);

}  // namespace tintora
