// SPDX-License-Identifier: MIT
// What a screen reader is told, for GUI tests: every accessibility event the
// program sends, recorded in order, and what its notification objects said.
#pragma once

#include <QAccessible>
#include <QCoreApplication>
#include <QObject>
#include <QStringList>

#include <vector>

// Qt sends accessibility events only while its platform's accessibility is
// active, which a screen reader turns on; the offscreen platform has no
// screen reader, and Debian ships no private Qt headers. These declare just
// the two exported functions and the one variable that switch it on.
QT_BEGIN_NAMESPACE
class QPlatformAccessibility {
 public:
  void setActive(bool active);
};
class QPlatformIntegration {
 public:
  QPlatformAccessibility* accessibility() const;
};
class QGuiApplicationPrivate {
 public:
  static QPlatformIntegration* platform_integration;
};
QT_END_NAMESPACE

namespace tintora::test {

struct Heard {
  QAccessible::Event type;
  QObject* object;  // the widget, maybe gone since; none for an item of one
  int child;        // -1 for the widget itself
  QString name;
  QString parent;   // the name of the object's parent
  bool announcer = false;  // the object is a window's notification object
  QString value;    // its value, or for a value change the value told
  int row = -1;     // for a cell of a table, its place
  int column = -1;
};

inline std::vector<Heard>& HeardEvents() {
  static std::vector<Heard> events;
  return events;
}

inline void RecordHeard(QAccessibleEvent* event) {
  Heard heard{event->type(), event->object(), event->child(), {}, {}, false, {}, -1, -1};
  heard.announcer = event->object() && event->object()->objectName() == QLatin1String("announcer");
  if (QAccessibleInterface* iface = event->accessibleInterface()) {
    heard.name = iface->text(QAccessible::Name);
    heard.value = iface->text(QAccessible::Value);
    if (QAccessibleInterface* parent = iface->parent()) heard.parent = parent->text(QAccessible::Name);
    if (QAccessibleTableCellInterface* cell = iface->tableCellInterface()) {
      heard.row = cell->rowIndex();
      heard.column = cell->columnIndex();
    }
  }
  if (event->type() == QAccessible::ValueChanged)
    heard.value = static_cast<QAccessibleValueChangeEvent*>(event)->value().toString();
  HeardEvents().push_back(heard);
}

// Turns the accessibility on and records every event from now on. False
// when it could not be turned on.
inline bool StartListening() {
  QAccessible::installUpdateHandler(RecordHeard);
  QGuiApplicationPrivate::platform_integration->accessibility()->setActive(true);
  return QAccessible::isActive();
}

// Forgets what was heard so far, once what is queued has run.
inline void ListenAfresh() {
  QCoreApplication::processEvents();
  HeardEvents().clear();
}

inline std::vector<Heard> HeardOf(QAccessible::Event type) {
  std::vector<Heard> found;
  for (const Heard& h : HeardEvents())
    if (h.type == type) found.push_back(h);
  return found;
}

// What the notification objects said, in order.
inline QStringList Announced() {
  QStringList said;
  for (const Heard& h : HeardOf(QAccessible::ObjectShow))
    if (h.announcer) said << h.name;
  return said;
}

}  // namespace tintora::test
