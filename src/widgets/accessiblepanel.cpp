// SPDX-License-Identifier: MIT
#include "widgets/accessiblepanel.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFrame>

namespace tintora {

namespace {

// Set on a panel by NamePanel; the factory below answers for those alone.
constexpr char kPanelProperty[] = "tintoraPanel";

QAccessibleInterface* PanelGroupFactory(const QString& className, QObject* object) {
  (void)className;
  if (!object || !object->isWidgetType() || !object->property(kPanelProperty).toBool()) return nullptr;
  auto* panel = qobject_cast<QFrame*>(object);
  return panel ? new QAccessibleWidget(panel, QAccessible::Grouping) : nullptr;
}

}  // namespace

void NamePanel(QFrame* panel, const QString& caption) {
  static const bool factory = [] {
    QAccessible::installFactory(PanelGroupFactory);
    return true;
  }();
  (void)factory;
  panel->setProperty(kPanelProperty, true);
  panel->setAccessibleName(caption);
}

}  // namespace tintora
