// SPDX-License-Identifier: MIT
// What screen readers and UI automation find: a name for every control and a
// description for every painted area, with nothing else about the screens changed.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAccessible>
#include <QLineEdit>
#include <QPushButton>

#include "fixture.h"

using namespace tintora;
using namespace tintora::test;

namespace {

QString AccessibleName(QWidget* w) { return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name); }

// The painted areas a window offers to assistive technology, by name.
QMap<QString, QString> PaintedAreas(QWidget* window) {
  QMap<QString, QString> areas;
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(window);
  for (int i = 0; i < iface->childCount(); ++i) {
    QAccessibleInterface* child = iface->child(i);
    if (child->object() && child->object()->objectName().startsWith(QStringLiteral("painted: ")))
      areas.insert(child->text(QAccessible::Name), child->text(QAccessible::Description));
  }
  return areas;
}

// Everything under an interface that a screen reader takes for a window of
// its own (a frame), by name and class.
void FramesUnder(QAccessibleInterface* iface, QStringList& frames) {
  for (int i = 0; i < iface->childCount(); ++i) {
    QAccessibleInterface* child = iface->child(i);
    if (!child) continue;
    if (child->role() == QAccessible::Border || child->role() == QAccessible::Window)
      frames << child->text(QAccessible::Name) + QStringLiteral(" (") +
                    (child->object() ? QString::fromLatin1(child->object()->metaObject()->className()) : QString()) +
                    QStringLiteral(")");
    FramesUnder(child, frames);
  }
}

}  // namespace

class TestAccessibility : public QObject {
  Q_OBJECT

 private slots:
  void everyControlHasAName() {
    auto p = Started();
    for (QWidget* window : p->windows())
      for (QWidget* w : window->findChildren<QWidget*>()) {
        const bool control = qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) ||
                             qobject_cast<QAbstractSlider*>(w) || qobject_cast<QAbstractItemView*>(w);
        // Parts of Qt's own composite widgets (the list's scroll bars) have no name of ours.
        if (!control || w->objectName().isEmpty() || w->objectName().startsWith(QStringLiteral("qt_"))) continue;
        QVERIFY2(!AccessibleName(w).trimmed().isEmpty(),
                 qPrintable(w->objectName() + QStringLiteral(" ") + w->metaObject()->className()));
      }
    const std::pair<const char*, const char*> names[] = {
        {"ed2ForeRedDecimal", "Foreground red decimal"},
        {"ed2BackGreenHex", "Background green hexadecimal"},
        {"ed2BackHexValue", "Background code"},
        {"sc2ForeBlue", "Foreground blue"},
        {"bu2BackNavgator", "Background nearest browser colour"},
    };
    for (const auto& [control, name] : names)
      QCOMPARE(AccessibleName(Child(&p->program.fo2all(), control)), QString::fromLatin1(name));
    QCOMPARE(AccessibleName(Child(&p->program.fo3Names(), "li3names")), QStringLiteral("HTML colour name"));
    QCOMPARE(AccessibleName(Child(&p->program.fo3Names(), "ed3Name")), QStringLiteral("Colour name"));
    QCOMPARE(AccessibleName(Child(&p->program.fo4Hues(), "bu4Back")), QStringLiteral("Select background"));
    QCOMPARE(AccessibleName(Child(&p->program.fo4Hues(), "ed4Foregreen")), QStringLiteral("Foreground green"));
    QCOMPARE(AccessibleName(Child(&p->program.fo5Netscape(), "ed5Back")), QStringLiteral("Background hex value"));
    QCOMPARE(AccessibleName(Child(&p->program.fo1Start(), "Button1")), QStringLiteral("Hues"));
  }

  // Screen readers name the controls of a side by its panel: a group with the
  // panel's caption, never a frame (which they take for another window).
  void sidePanelsAreNamedGroups() {
    auto p = Started();
    for (QWidget* window : p->windows()) {
      QStringList frames;
      FramesUnder(QAccessible::queryAccessibleInterface(window), frames);
      QVERIFY2(frames.isEmpty(), qPrintable(window->objectName() + QStringLiteral(": ") + frames.join(u", ")));
    }
    const struct {
      QWidget* window;
      const char* panel;
      const char* caption;
    } panels[] = {
        {&p->program.fo2all(), "pa2fore", "Foreground"},
        {&p->program.fo2all(), "pa2back", "Background"},
        {&p->program.fo4Hues(), "pa4Fore", "Foreground"},
        {&p->program.fo4Hues(), "pa4Back", "Background"},
        {&p->program.fo5Netscape(), "pa5Fore", "Foreground - left click"},
        {&p->program.fo5Netscape(), "pa5Back", "Background - right click"},
    };
    for (const auto& [window, panel, caption] : panels) {
      QAccessibleInterface* group = QAccessible::queryAccessibleInterface(Child(window, panel));
      QCOMPARE(group->role(), QAccessible::Grouping);
      QCOMPARE(group->text(QAccessible::Name), QString::fromLatin1(caption));
      // Its controls are inside the group.
      QVERIFY(group->childCount() > 1);
    }
  }

  void paintedAreasAreDescribed() {
    auto p = Started();
    QCOMPARE(PaintedAreas(&p->program.fo2all()).keys(), QStringList({"Preview", "Sample swatches"}));
    QCOMPARE(PaintedAreas(&p->program.fo3Names()).keys(), QStringList({"Colour patches", "Preview"}));
    QCOMPARE(PaintedAreas(&p->program.fo4Hues()).keys(), QStringList({"Preview"}));
    QCOMPARE(PaintedAreas(&p->program.fo5Netscape()).keys(),
             QStringList({"Macintosh palette", "PC and Macintosh palette", "Preview"}));
    for (QWidget* window : p->windows())
      for (const QString& description : PaintedAreas(window))
        QVERIFY(!description.isEmpty() || window == &p->program.fo4Hues());

    // The preview's description follows the colours.
    Tfo2all& all = p->program.fo2all();
    ShowScreen(&all, &p->program.fo1Start());
    QVERIFY(QTest::qWaitForWindowExposed(&all));
    QCOMPARE(PaintedAreas(&all).value(QStringLiteral("Preview")),
             QStringLiteral("Foreground FFFFFF on background 000000"));
    QTest::mousePress(&all, Qt::RightButton, {}, QPoint(560, 220));
    QCOMPARE(PaintedAreas(&all).value(QStringLiteral("Preview")),
             QStringLiteral("Foreground FFFFFF on background 00FFFF"));

    // The areas take no clicks: what is under a point is still the window itself.
    QCOMPARE(all.childAt(QPoint(560, 220)), nullptr);
    QCOMPARE(all.childAt(QPoint(100, 300)), nullptr);
    QCOMPARE(p->program.fo3Names().childAt(QPoint(445, 50)), nullptr);
    QCOMPARE(p->program.fo5Netscape().childAt(QPoint(570, 30)), nullptr);
  }
};

TINTORA_GUI_TEST_MAIN(TestAccessibility)
#include "accessibility_test.moc"
