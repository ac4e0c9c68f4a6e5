// SPDX-License-Identifier: MIT
// The application shell: the five screen windows, switching between them,
// ending the program, and the look every window shares.
#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <Qt>

#include "core/platform.h"

class QApplication;
class QLabel;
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

// The five screen windows, filled in as they are created.
struct Screens {
  QWidget* fo1Start = nullptr;
  QWidget* fo2all = nullptr;
  QWidget* fo3Names = nullptr;
  QWidget* fo4Hues = nullptr;
  QWidget* fo5Netscape = nullptr;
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

// The colour that stands in for the desktop colour: every window's colour.
QColor DesktopColour();

// The font of every window: sans-serif, 11 pixels high, narrow enough to keep
// every caption and label whole at the sizes the windows give them.
QFont ScreenFont();

// The colours of every window's controls: fixed, light, whatever the
// desktop's theme; the window colour is the desktop colour.
QPalette ScreenPalette();

// The stand-in for the start screen's title font, 48 pixels high.
QFont TitleFont();

// Sets the application's name, desktop id, icon, style and font; called once
// before any window exists.
void SetUpApplication(QApplication& app);

// Window properties every screen shares: caption, position 5, 0, client area
// 624 x 452, the desktop colour.
void SetUpScreenWindow(QWidget* window, const QString& caption);

// Client area of every screen window. It holds every painted item of every
// screen: the 24-bit screen's right-hand labels (from x 593) and swatch hit
// areas (to y 425), the names grid with its frame (to x 607, y 414) and the
// palettes' right panel (to y 419).
inline constexpr int kClientWidth = 624;
inline constexpr int kClientHeight = 452;

// The program's own hints and menus: when one closes, the window system asks
// the window under it to repaint what it covered. That is no uncovering of the
// window by anything else, and reports none (see CoveredOnlyByOwnPopups).
// Watching starts in SetUpApplication.
void WatchOwnPopups(QApplication& app);
// Whether an area of a window that the window system asks to repaint (in the
// window's coordinates) lay wholly under hints or menus of the program's own
// that closed within the last second.
bool CoveredOnlyByOwnPopups(const QWidget* window, const QRegion& area);

// Labels size themselves to their text, keeping their top-left corner; a
// word-wrapped label keeps its width and takes the height its text needs.
void AutoSizeLabel(QLabel* label);
// Sets the colour a widget writes its text in.
void SetTextColour(QWidget* widget, const QColor& colour);
// Gives a window's panels the button-face colour and sizes its labels to their text.
void SetUpPanels(QWidget* window);

}  // namespace tintora
