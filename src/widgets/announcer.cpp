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
  // For each message, the object whose state it tells, or null.
  QList<const QObject*> states;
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
  g.states.clear();
  if (g.window && !message.isEmpty()) Speak(g.window, message);
  g.window = nullptr;
}

namespace {

void Gather(QWidget* anywhere, const QString& message, const QObject* state) {
  Gathered& g = Gathering();
  if (!g.window) g.window = anywhere->window();
  if (state) {
    const qsizetype earlier = g.states.indexOf(state);
    if (earlier >= 0) {
      g.messages[earlier] = message;
      return;
    }
  }
  // One action can pass through the same state twice on its way (a code
  // taken one channel at a time): each sentence is said once.
  if (g.messages.contains(message)) return;
  g.messages.append(message);
  g.states.append(state);
}

}  // namespace

void Announce(QWidget* anywhere, const QString& message) {
  if (message.isEmpty() || !anywhere) return;
  if (Gathering().depth > 0) return Gather(anywhere, message, nullptr);
  Speak(anywhere, message);
}

void AnnounceState(QWidget* speaker, const QString& message) {
  if (message.isEmpty() || !speaker) return;
  if (Gathering().depth > 0) return Gather(speaker, message, speaker);
  Speak(speaker, message);
}

}  // namespace tintora

#include "announcer.moc"
