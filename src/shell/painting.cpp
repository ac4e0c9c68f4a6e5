/*
 * Draws a screen's plain shapes and text in whole pixels, and lays invisible child widgets over
 * painted areas to give them an accessible name. The painting functions leave their pen and brush
 * set on the painter, and text takes whatever font the painter holds at the call.
 */
#include "shell/painting.h"

#include <QFontMetrics>

namespace tintora {

void DrawOutlinedRect(QPainter& p, const Rect& r, const QColor& outline, const QColor& fill) {
  p.setPen(QPen(outline, 1));
  p.setBrush(fill);
  // drawRect's line falls one pixel past the given width, hence the minus one: a 10 wide rect at 0
  // gets its edges on columns 0 and 9.
  p.drawRect(QRect(r.left, r.top, r.width() - 1, r.height() - 1));
}

void DrawWideOutlinedRect(QPainter& p, const Rect& r, const QColor& outline, const QColor& fill) {
  QPen pen(outline, 2);
  // Qt's default bevel join would cut the corners off.
  pen.setJoinStyle(Qt::MiterJoin);
  p.setPen(pen);
  p.setBrush(fill);
  p.drawRect(QRect(r.left, r.top, r.width() - 1, r.height() - 1));
}

void FillRect(QPainter& p, const Rect& r, const QColor& fill) {
  p.fillRect(QRect(r.left, r.top, r.width(), r.height()), fill);
}

void DrawTextAt(QPainter& p, int x, int y, const QString& text, const QColor& colour) {
  const QFontMetrics metrics(p.font());
  p.setPen(colour);
  p.drawText(QPoint(x, y + metrics.ascent()), text);
}

void DrawTextAt(QPainter& p, int x, int y, const QString& text, const QColor& colour, const QColor& background) {
  const QFontMetrics metrics(p.font());
  p.fillRect(QRect(x, y, metrics.horizontalAdvance(text), metrics.height()), background);
  DrawTextAt(p, x, y, text, colour);
}

QWidget* AddAccessibleArea(QWidget* window, const Rect& area, const QString& name, const QString& description) {
  auto* region = new QWidget(window);
  region->setObjectName(QStringLiteral("painted: ") + name);
  region->setGeometry(area.left, area.top, area.width(), area.height());
  // childAt passes over such a widget, so a press here still counts as one on the window's
  // surface.
  region->setAttribute(Qt::WA_TransparentForMouseEvents);
  region->setFocusPolicy(Qt::NoFocus);
  region->setAccessibleName(name);
  region->setAccessibleDescription(description);
  region->lower();
  return region;
}

}  // namespace tintora
