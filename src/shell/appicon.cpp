// SPDX-License-Identifier: MIT
#include "shell/appicon.h"

#include <QPainter>
#include <QPixmap>

namespace tintora {

namespace {

// Draws the icon on a 128-unit square: a card of six swatches over a hash mark.
void PaintIcon(QPainter& p) {
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(0x1C, 0x35, 0x50), 4));
  p.setBrush(QColor(0xA6, 0xCA, 0xF0));
  p.drawRoundedRect(QRectF(8, 8, 112, 112), 14, 14);
  const QColor swatches[] = {QColor(0xFF, 0x00, 0x00), QColor(0xFF, 0x99, 0x00), QColor(0xFF, 0xFF, 0x00),
                             QColor(0x00, 0xCC, 0x66), QColor(0x00, 0x66, 0xFF), QColor(0x99, 0x33, 0xCC)};
  p.setPen(QPen(Qt::black, 2));
  for (int i = 0; i < 6; ++i) {
    p.setBrush(swatches[i]);
    p.drawRect(QRectF(22 + 30 * (i % 3), 22 + 30 * (i / 3), 24, 24));
  }
  QPen hash(QColor(0, 0, 0x80), 6);
  hash.setCapStyle(Qt::RoundCap);
  p.setPen(hash);
  p.drawLine(QLineF(50, 86, 44, 112));
  p.drawLine(QLineF(72, 86, 66, 112));
  p.drawLine(QLineF(36, 94, 84, 94));
  p.drawLine(QLineF(32, 106, 80, 106));
}

}  // namespace

QIcon AppIcon() {
  QIcon icon;
  // The sizes of title bars and task bars. Larger ones would cost the program
  // a third of a megabyte for as long as it runs; launchers and switchers
  // take the installed scalable icon instead.
  for (int size : {16, 24, 32, 48}) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.scale(size / 128.0, size / 128.0);
    PaintIcon(p);
    p.end();
    icon.addPixmap(pixmap);
  }
  return icon;
}

}  // namespace tintora
