// SPDX-License-Identifier: MIT
#include "widgets/announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QPointer>
#include <QStringList>
#include <QTimer>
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

namespace {

// A grid that has taken the focus, between its focus-in event and the focus
// report the toolkit sends for it once that event has been handled.
struct CellFocus {
  QPointer<QWidget> grid;
  int cell = -1;
  bool handling = false;
  QAccessible::UpdateHandler previous = nullptr;
};
CellFocus& PendingCellFocus() {
  static CellFocus pending;
  return pending;
}

void StopHandling() {
  CellFocus& pending = PendingCellFocus();
  pending.grid = nullptr;
  if (!pending.handling) return;
  pending.handling = false;
  QAccessible::installUpdateHandler(pending.previous);
}

// Handles the one report that follows the focus-in event; every report goes
// on as it would have, but the grid's own focus, which becomes its cell's.
// (The toolkit applies a table's model change before handing its report
// here, so one would be applied twice; none happens between a focus-in event
// and its report.)
void CellForGrid(QAccessibleEvent* event) {
  const CellFocus pending = PendingCellFocus();
  StopHandling();
  if (pending.grid && event->type() == QAccessible::Focus && event->object() == pending.grid &&
      event->child() < 0)
    return ReportCellFocus(pending.grid, pending.cell);
  QAccessible::updateAccessibility(event);
}

}  // namespace

void ReportCellFocus(QWidget* grid, int cell) {
  if (!grid || !QAccessible::isActive()) return;
  if (QAccessibleInterface* me = QAccessible::queryAccessibleInterface(grid)) {
    if (QAccessibleInterface* child = me->child(cell)) {
      QAccessibleEvent focus(child, QAccessible::Focus);
      QAccessible::updateAccessibility(&focus);
    }
  }
}

void ReportFocusOnCell(QWidget* grid, int cell) {
  if (!grid || !QAccessible::isActive()) return;
  CellFocus& pending = PendingCellFocus();
  pending.grid = grid;
  pending.cell = cell;
  if (!pending.handling) {
    pending.previous = QAccessible::installUpdateHandler(&CellForGrid);
    pending.handling = true;
  }
  // Focus given without a report: the cell is reported on its own.
  QTimer::singleShot(0, grid, [grid, cell] {
    if (PendingCellFocus().grid != grid) return;
    StopHandling();
    if (grid->hasFocus()) ReportCellFocus(grid, cell);
  });
}

void Announce(QWidget* anywhere, const QString& message) {
  if (message.isEmpty() || !anywhere) return;
  if (Gathering().depth > 0) return Gather(anywhere, message, nullptr);
  Speak(anywhere, message);
}

void AnnounceChoices(QComboBox* box) {
  QObject::connect(box, &QComboBox::activated, box, [box] { Announce(box, box->currentText()); });
}

void AnnounceState(QWidget* speaker, const QString& message) {
  if (message.isEmpty() || !speaker) return;
  if (Gathering().depth > 0) return Gather(speaker, message, speaker);
  Speak(speaker, message);
}

void RestateIfGathered(QWidget* speaker, const QString& message) {
  Gathered& g = Gathering();
  if (g.depth == 0 || message.isEmpty() || !speaker) return;
  if (const qsizetype at = g.states.indexOf(speaker); at >= 0) g.messages[at] = message;
}

}  // namespace tintora

#include "announcer.moc"
