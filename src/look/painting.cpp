// SPDX-License-Identifier: MIT
#include "look/painting.h"

#include <QFontMetrics>

namespace tintora {

// Outlines are filled rather than stroked: whole logical pixels stay whole
// device pixels at any scale factor, where a stroked pen would be centred on
// the edge and land half a pixel off.

void DrawOutlinedRect(QPainter& p, const Rect& r, const QColor& outline, const QColor& fill) {
  p.fillRect(QRect(r.left, r.top, r.width(), r.height()), outline);
  // Painted second, over the outline colour: in a 10 x 6 rectangle an 8 x 4 fill leaves a border
  // of 1 pixel.
  p.fillRect(QRect(r.left + 1, r.top + 1, r.width() - 2, r.height() - 2), fill);
}

void DrawRing(QPainter& p, const QRect& outer, int thickness, const QColor& colour) {
  p.fillRect(QRect(outer.left(), outer.top(), outer.width(), thickness), colour);
  // QRect's bottom() is the last row inside, hence the + 1: for rows 0 to 9 and thickness 2 the
  // strip starts at 8.
  p.fillRect(QRect(outer.left(), outer.bottom() + 1 - thickness, outer.width(), thickness), colour);
  p.fillRect(QRect(outer.left(), outer.top(), thickness, outer.height()), colour);
  p.fillRect(QRect(outer.right() + 1 - thickness, outer.top(), thickness, outer.height()), colour);
}

void DrawWideOutlinedRect(QPainter& p, const Rect& r, const QColor& outline, const QColor& fill) {
  // The outline takes the pixel before each edge and the one at it.
  const QRect outer(QPoint(r.left - 1, r.top - 1), QPoint(r.right - 1, r.bottom - 1));
  // With left 10 and right 20, outer spans columns 9 to 19, both included: the ring takes 9-10 and
  // 18-19, the fill 11-17, so neither paints over the other.
  p.fillRect(outer.adjusted(2, 2, -2, -2), fill);
  DrawRing(p, outer, 2, outline);
}

void FillRect(QPainter& p, const Rect& r, const QColor& fill) {
  p.fillRect(QRect(r.left, r.top, r.width(), r.height()), fill);
}

void DrawTextAt(QPainter& p, int x, int y, const QString& text, const QColor& colour) {
  const QFontMetrics metrics(p.font());
  p.setPen(colour);
  // drawText takes the baseline, so the ascent is added to make y the top of the text.
  p.drawText(QPoint(x, y + metrics.ascent()), text);
}

void DrawTextAt(QPainter& p, int x, int y, const QString& text, const QColor& colour, const QColor& background) {
  const QFontMetrics metrics(p.font());
  // Measured in the painter's current font, which must therefore be set before the call.
  p.fillRect(QRect(x, y, metrics.horizontalAdvance(text), metrics.height()), background);
  DrawTextAt(p, x, y, text, colour);
}

QString PreviewDescription(const std::string& foreCode, const std::string& backCode) {
  // One arg call with both codes fills both places in a single pass, so a "%2" inside the first
  // code would stay as it is.
  return QStringLiteral("Foreground %1 on background %2")
      .arg(QString::fromStdString(foreCode), QString::fromStdString(backCode));
}

QWidget* AddAccessibleArea(QWidget* window, const Rect& area, const QString& name, const QString& description) {
  // The window owns the region and deletes it. Added once the window is already showing, it stays
  // hidden until show() is called on it.
  auto* region = new QWidget(window);
  SetUpAccessibleArea(region, area, name, description);
  return region;
}

void SetUpAccessibleArea(QWidget* region, const Rect& area, const QString& name, const QString& description) {
  region->setObjectName(QStringLiteral("painted: ") + name);
  region->setGeometry(area.left, area.top, area.width(), area.height());
  region->setAttribute(Qt::WA_TransparentForMouseEvents);
  region->setFocusPolicy(Qt::NoFocus);
  region->setAccessibleName(name);
  region->setAccessibleDescription(description);
  region->lower();
}

}  // namespace tintora
