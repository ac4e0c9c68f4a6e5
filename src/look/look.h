// SPDX-License-Identifier: MIT
// The look every window shares: the built-in fonts, the fixed colours and
// style, the window's size and place, and labels sized to their text.
#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>

class QApplication;
class QLabel;
class QString;
class QWidget;

namespace tintora {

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

// Adds the built-in font that draws what the screen font lacks (the check
// mark and cross, and whatever else it can); once, before the first window
// that may need it is made. Windows set up with SetUpScreenWindow and a
// screen font get it by themselves. Kept from the start screen, which needs
// none: a third of a megabyte less and a little sooner on the screen.
void AddFallbackFont();

// A font for texts that are all the program's own, in characters the font
// holds: drawn from that font alone, with no search for another font that
// could draw a missing character. That search goes through every font of the
// system, which would cost the start screen a tenth of its time to appear.
QFont OwnTextFont(QFont font);

// Gives the application the style, font and colours above (hints included),
// and menus and the program's dialogs those of the window they belong to;
// called once before any window exists.
void ApplyLook(QApplication& app);

// Window properties every screen shares: caption, position 5, 0, client area
// 624 x 452, the desktop colour; the font, the screen font unless another
// is given.
void SetUpScreenWindow(QWidget* window, const QString& caption, const QFont& font = ScreenFont());

// Client area of every screen window. It holds every painted item of every
// screen: the 24-bit screen's right-hand labels (from x 593) and swatch hit
// areas (to y 425), the names grid with its frame (to x 607, y 414) and the
// palettes' right panel (to y 419).
inline constexpr int kClientWidth = 624;
inline constexpr int kClientHeight = 452;

// Labels size themselves to their text, keeping their top-left corner; a
// word-wrapped label keeps its width and takes the height its text needs.
void AutoSizeLabel(QLabel* label);
// Sets the colour a widget writes its text in.
void SetTextColour(QWidget* widget, const QColor& colour);
// Gives a window's panels the button-face colour and sizes its labels to their text.
void SetUpPanels(QWidget* window);

}  // namespace tintora
