// SPDX-License-Identifier: MIT
#include "widgets/announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QStringList>
#include <QWidget>

namespace tintora {

namespace {

// Takes no room, paints nothing and takes neither the mouse nor the focus.
class Announcer final : public QWidget {
  Q_OBJECT

 public:
  explicit Announcer(QWidget* window) : QWidget(window) {
    setObjectName(QStringLiteral("announcer"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 1, 1);
    lower();
  }

 protected:
  void paintEvent(QPaintEvent*) override {}
};

QAccessibleInterface* AnnouncerFactory(const QString& className, QObject* object) {
  (void)className;
  if (object && object->isWidgetType() && qobject_cast<Announcer*>(object))
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Notification);
  return nullptr;
}

}  // namespace

QWidget* AnnouncerOf(QWidget* anywhere) {
  static const bool factory = [] {
    QAccessible::installFactory(AnnouncerFactory);
    return true;
  }();
  (void)factory;
  QWidget* window = anywhere->window();
  auto* announcer = window->findChild<Announcer*>(QString(), Qt::FindDirectChildrenOnly);
  if (!announcer) announcer = new Announcer(window);
  return announcer;
}

namespace {

struct Gathered {
  int depth = 0;
  QPointer<QWidget> window;
  QStringList messages;
};
Gathered& Gathering() {
  static Gathered g;
  return g;
}

void Speak(QWidget* anywhere, const QString& message) {
  QWidget* announcer = AnnouncerOf(anywhere);
  announcer->setAccessibleName(message);
  // Shown afresh, the notification is spoken with its new name.
  if (announcer->isVisible()) {
    QAccessibleEvent hidden(announcer, QAccessible::ObjectHide);
    QAccessible::updateAccessibility(&hidden);
  }
  QAccessibleEvent shown(announcer, QAccessible::ObjectShow);
  QAccessible::updateAccessibility(&shown);
}

}  // namespace

OneAnnouncement::OneAnnouncement() { ++Gathering().depth; }

OneAnnouncement::~OneAnnouncement() {
  Gathered& g = Gathering();
  if (--g.depth > 0) return;
  const QString message = g.messages.join(QStringLiteral("; "));
  g.messages.clear();
  if (g.window && !message.isEmpty()) Speak(g.window, message);
  g.window = nullptr;
}

void Announce(QWidget* anywhere, const QString& message) {
  if (message.isEmpty() || !anywhere) return;
  Gathered& g = Gathering();
  if (g.depth > 0) {
    if (!g.window) g.window = anywhere->window();
    g.messages.append(message);
    return;
  }
  Speak(anywhere, message);
}

}  // namespace tintora

#include "announcer.moc"
