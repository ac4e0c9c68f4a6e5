// SPDX-License-Identifier: MIT
// Drawing helpers that turn the screens' plain geometry into QPainter calls
// with exact pixels (anti-aliasing off).
#pragma once

#include <QColor>
#include <QPainter>
#include <QWidget>

#include <string>

#include "core/geometry.h"

namespace tintora {

inline QColor ToQColor(const Rgb& c) { return QColor(c.red, c.green, c.blue); }
inline QRect ToQRect(const Rect& r) { return QRect(r.left, r.top, r.width(), r.height()); }

// A rectangle (right and bottom exclusive) with a 1-pixel outline inside it
// and the fill within the outline.
void DrawOutlinedRect(QPainter& p, const Rect& r, const QColor& outline, const QColor& fill);

// A rectangle filled and outlined 2 pixels wide, the outline straddling its
// edge: the pixel before each edge coordinate and the one at it.
void DrawWideOutlinedRect(QPainter& p, const Rect& r, const QColor& outline, const QColor& fill);

// A ring of the given thickness just inside outer.
void DrawRing(QPainter& p, const QRect& outer, int thickness, const QColor& colour);

// Fills a rectangle (right and bottom exclusive) with no outline.
void FillRect(QPainter& p, const Rect& r, const QColor& fill);

// Writes a text with its top-left corner at (x, y). With a background colour
// the text's cell is filled with it first (an opaque text background).
void DrawTextAt(QPainter& p, int x, int y, const QString& text, const QColor& colour);
void DrawTextAt(QPainter& p, int x, int y, const QString& text, const QColor& colour, const QColor& background);

// What a preview's accessible description says: "Foreground FFFFFF on background 000000".
QString PreviewDescription(const std::string& foreCode, const std::string& backCode);

// A region a window paints itself (swatches, a grid, a preview), made known to
// screen readers and UI automation by a name and a description. It takes no
// mouse events and no focus by Tab or click, and stands below the window's
// controls: the window's own painting and click tests are unchanged.
QWidget* AddAccessibleArea(QWidget* window, const Rect& area, const QString& name, const QString& description);
// Makes a widget of the window such a region.
void SetUpAccessibleArea(QWidget* region, const Rect& area, const QString& name, const QString& description);

}  // namespace tintora
