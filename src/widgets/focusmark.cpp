// SPDX-License-Identifier: MIT
#include "widgets/focusmark.h"

#include <QEvent>
#include <QPainter>
#include <QWidget>

namespace tintora {

namespace {

// Lays a child widget over a control and paints a dotted frame on it while the control has the
// focus. An event filter drives it: focus changes ask for a repaint and a resize refits the mark.
// The filter returns false, so the control still handles its own events.
class FocusMark final : public QWidget {
 public:
  explicit FocusMark(QWidget* control) : QWidget(control), control_(control) {
    setObjectName(QStringLiteral("focusMark"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(control->rect());
    control->installEventFilter(this);
    show();
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::FocusIn:
      case QEvent::FocusOut:
        update();
        break;
      case QEvent::Resize:
        setGeometry(control_->rect());
        break;
      default:
        break;
    }
    return false;
  }

  void paintEvent(QPaintEvent*) override {
    if (!control_->hasFocus()) return;
    // One pixel in from the control's edge, dotted black on the bar's light track.
    QPainter p(this);
    QPen pen(Qt::black, 1, Qt::DotLine);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // drawRect's outline reaches one pixel past the width: at width 20 it runs from x 1 to 18.
    p.drawRect(QRect(1, 1, width() - 3, height() - 3));
  }

 private:
  QWidget* control_;
};

}  // namespace

void AddFocusMark(QWidget* control) { new FocusMark(control); }

}  // namespace tintora
