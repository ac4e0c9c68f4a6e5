// SPDX-License-Identifier: MIT
// The user's copy templates: edited in their dialog, offered in the code
// boxes' Copy as menus, and chosen for Ctrl+Shift+C.

#include <QCheckBox>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWindow>

#include "fixture.h"
#include "modal.h"
#include "palettewindow/templatedialog.h"
#include "widgets/copytemplates.h"

using namespace tintora;
using namespace tintora::test;

namespace {

// Looks through the children at every depth and takes the first whose accessible name matches
// exactly. A missing control ends the run through qFatal, so callers use the result without a null
// check.
template <typename T>
T* Named(QWidget* dialog, const char* accessibleName) {
  for (T* w : dialog->findChildren<T*>())
    if (w->accessibleName() == QLatin1String(accessibleName)) return w;
  qFatal("no control named %s", accessibleName);
}

// The members are initialised in the order they are declared, so `dialog` has to stay first: the
// lookups below search its finished controls. The pointers belong to the dialog and are valid as
// long as this struct is.
struct Dialog {
  TemplateDialog dialog;
  QLineEdit* text = Named<QLineEdit>(&dialog, "Template text");
  QLineEdit* name = Named<QLineEdit>(&dialog, "Template name");
  QLabel* example = Named<QLabel>(&dialog, "Example");
  QLabel* error = Named<QLabel>(&dialog, "Template error");
  QCheckBox* shortcut = Named<QCheckBox>(&dialog, "Use for Ctrl+Shift+C");
  // Shown, so that its layout places the controls where clicks find them.
  Dialog() {
    dialog.show();
    // A QVERIFY here would by default only return from the constructor and let the test go on with
    // a window that is not there, hence qFatal.
    if (!QTest::qWaitForWindowExposed(&dialog)) qFatal("template dialog not exposed");
  }
  // Replaces the box's text through key events, as a user does; setText would not emit textEdited.
  // With an empty `text` the Delete alone leaves the box empty.
  void type(QLineEdit* box, const QString& text) {
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
  }
  // Goes through the button, and click() does nothing on a disabled one: while a fault disables
  // OK, this saves nothing.
  void ok() { dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click(); }
};

// The texts of the box's Copy as menu; triggers the entry starting with `take`.
QStringList CopyAs(QWidget* window, QLineEdit* box, const QString& take) {
  QStringList entries;
  // The callback fills `entries` by reference, so the list is complete only once this call has run
  // it.
  WithContextMenu(window, box, [&](QMenu* menu) {
    auto* copyAs = menu->findChild<QMenu*>(QStringLiteral("copyAs"));
    QAction* chosen = nullptr;
    for (QAction* a : copyAs->actions()) {
      if (a->isSeparator()) continue;
      entries << a->text();
      // An empty `take` only lists the entries. If several match, the last one is triggered.
      if (!take.isEmpty() && a->text().startsWith(take)) chosen = a;
    }
    // The menu closes before the action runs, because the entry that opens the template editor
    // would otherwise bring up a modal dialog under an open popup.
    menu->close();
    if (chosen) chosen->trigger();
  });
  return entries;
}

}  // namespace

// The cases share the saved templates, the shortcut's template name and the clipboard, so each one
// sets up what it reads.
class TestTemplates : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test runs init() before each test function, so what one case saved does not reach the next.
  void init() {
    SaveCopyTemplates({});
    SetShortcutTemplateName(QString());
  }

  void theDialogShowsAnExampleAndTheFirstFault() {
    Dialog d;
    QTest::mouseClick(Named<QPushButton>(&d.dialog, "Add template"), Qt::LeftButton);
    d.type(d.name, QStringLiteral("Custom property"));
    d.type(d.text, QStringLiteral("--{IDENT}: #{hex};"));
    // The example colour is sky blue: {IDENT} gives its name with a hyphen and {hex} the
    // lower-case digits, where {HEX} below gives 87CEEB.
    QCOMPARE(d.example->text(), QStringLiteral("--sky-blue: #87ceeb;"));
    QVERIFY(d.error->text().isEmpty());
    // {R}, {G} and {B} are known and {hexa} is not. One unknown field blanks the whole example,
    // and the error names that field.
    d.type(d.text, QStringLiteral("rgb({R}, {G}, {B}) {hexa}"));
    QVERIFY(d.example->text().isEmpty());
    QVERIFY2(d.error->text().contains(QStringLiteral("{hexa}")), qPrintable(d.error->text()));
    // Doubled braces stand for one literal brace, so {{{OKL}}} reads as "{", the field {OKL}, then
    // "}", giving {81.482}.
    d.type(d.text, QStringLiteral("Color(0xFF{HEX}) {{{OKL}}}"));
    QCOMPARE(d.example->text(), QStringLiteral("Color(0xFF87CEEB) {81.482}"));
    d.ok();
    // The template is stored as typed, with its fields and doubled braces, not as the example
    // shows it.
    QCOMPARE(LoadCopyTemplates(), (std::vector<CopyTemplate>{
                                      {QStringLiteral("Custom property"), QStringLiteral("Color(0xFF{HEX}) {{{OKL}}}")}}));
    QVERIFY(ShortcutTemplateName().isEmpty());
  }

  // Removes the same first template twice: rejecting the dialog keeps both saved, and only OK
  // writes the shorter list. Each Dialog lives in a block of its own, so the second loads the
  // settings afresh.
  void cancelKeepsTheSavedTemplates() {
    SaveCopyTemplates({{QStringLiteral("A"), QStringLiteral("{HEX}")}, {QStringLiteral("B"), QStringLiteral("{R}")}});
    {
      Dialog d;
      QCOMPARE(d.dialog.findChild<QListWidget*>()->count(), 2);
      QTest::mouseClick(Named<QPushButton>(&d.dialog, "Remove template"), Qt::LeftButton);
      QCOMPARE(d.dialog.findChild<QListWidget*>()->count(), 1);
      d.dialog.reject();
    }
    QCOMPARE(LoadCopyTemplates().size(), std::size_t{2});
    {
      Dialog d;
      QTest::mouseClick(Named<QPushButton>(&d.dialog, "Remove template"), Qt::LeftButton);
      d.ok();
    }
    QCOMPARE(LoadCopyTemplates(), (std::vector<CopyTemplate>{{QStringLiteral("B"), QStringLiteral("{R}")}}));
  }

  void templatesAreOfferedInCopyAsMenusAndCopied() {
    SaveCopyTemplates({{QStringLiteral("Brand"), QStringLiteral("--brand: #{HEX};")},
                       {QStringLiteral("Broken"), QStringLiteral("{nope}")}});
    ScreenShown s(1);
    QLineEdit* fore = Child<QLineEdit>(s.w, "ed2ForeHexValue");
    const QStringList entries = CopyAs(s.w, fore, QStringLiteral("Brand: "));
    // Only the expanded text is copied; the "Brand: " in front belongs to the menu entry.
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("--brand: #FFFFFF;"));
    QVERIFY(entries.contains(QStringLiteral("Brand: --brand: #FFFFFF;")));
    QVERIFY(!entries.join(QLatin1Char('\n')).contains(QStringLiteral("Broken")));  // a faulty template is left out
    // After the built-in forms, and the editor last.
    QVERIFY(entries.indexOf(QStringLiteral("Brand: --brand: #FFFFFF;")) > entries.indexOf(QStringLiteral("#FFFFFF")));
    QCOMPARE(entries.last(), QStringLiteral("Copy &templates…"));

    // The last entry opens the editor over the screen.
    QWidget* parent = nullptr;
    // Registered before the menu is used: `parent` is compared right after CopyAs, so the dialog
    // has to be answered while CopyAs still runs.
    OnModal(QStringLiteral("copyTemplates"), [&parent](QWidget* w) {
      parent = w->parentWidget();
      static_cast<QDialog*>(w)->reject();
    });
    CopyAs(s.w, fore, QStringLiteral("Copy &templates"));
    QCOMPARE(parent, s.w);
  }

  // A 10 kB template keeps the menu and the dialog on the screen; an empty
  // one offers nothing and leaves Ctrl+Shift+C to #RRGGBB; a colour of the
  // 24-bit screen goes by its CSS name.
  void longEmptyAndNamedTemplates() {
    const QString longText = QStringLiteral("x").repeated(10000) + QStringLiteral("{HEX}");
    SaveCopyTemplates({{QStringLiteral("Long"), longText},
                       {QStringLiteral("Empty"), QString()},
                       {QStringLiteral("Named"), QStringLiteral("{NAME}/{IDENT}")}});
    SetShortcutTemplateName(QStringLiteral("Empty"));
    ScreenShown s(1);
    QLineEdit* fore = Child<QLineEdit>(s.w, "ed2ForeHexValue");
    const QStringList entries = CopyAs(s.w, fore, QStringLiteral("Long: "));
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("x").repeated(10000) + QStringLiteral("FFFFFF"));
    // The entry shows 59 characters and an ellipsis, 60 in all, while the clipboard above got all
    // 10006.
    QCOMPARE(entries.filter(QStringLiteral("Long: ")),
             QStringList{QStringLiteral("Long: ") + QStringLiteral("x").repeated(59) + QChar(0x2026)});
    QVERIFY(entries.filter(QStringLiteral("Empty")).isEmpty());
    QVERIFY(entries.contains(QStringLiteral("Named: white/white")));
    QTest::mouseClick(fore, Qt::LeftButton);
    // Cleared so that the text copied from the menu can't pass for the shortcut's result.
    QApplication::clipboard()->clear();
    QTest::keyClick(s.w->windowHandle(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("#FFFFFF"));

    Dialog d;
    QVERIFY2(d.dialog.width() < 1200, qPrintable(QString::number(d.dialog.width())));
    // The dialog cuts its example too, at 80 characters.
    QCOMPARE(d.example->text().size(), 80);
    d.dialog.findChild<QListWidget*>()->setCurrentRow(1);
    QCOMPARE(d.error->text(), QStringLiteral("An empty template copies nothing."));
    d.dialog.reject();
  }

  // Templates are found by name: the dialog takes no two of one name, and
  // none without one.
  void eachTemplateHasANameOfItsOwn() {
    SaveCopyTemplates({{QStringLiteral("A"), QStringLiteral("{HEX}")}, {QStringLiteral("B"), QStringLiteral("{R}")}});
    Dialog d;
    QPushButton* ok = d.dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
    d.dialog.findChild<QListWidget*>()->setCurrentRow(1);
    // Row 1 is "B", so this makes the second "A". OK stays disabled until the name is both present
    // and unique.
    d.type(d.name, QStringLiteral("A"));
    QVERIFY(!ok->isEnabled());
    QCOMPARE(d.error->text(), QStringLiteral("Two templates are named \u201CA\u201D: give each a name of its own."));
    d.type(d.name, QString());
    QVERIFY(!ok->isEnabled());
    QCOMPARE(d.error->text(), QStringLiteral("Every template needs a name."));
    d.type(d.name, QStringLiteral("C"));
    QVERIFY(ok->isEnabled());
    QVERIFY(d.error->text().isEmpty());
    // A new template takes a free name.
    SaveCopyTemplates({});
    // The open dialog keeps its own list, A and C, although the saved one was just emptied.
    QTest::mouseClick(Named<QPushButton>(&d.dialog, "Add template"), Qt::LeftButton);
    QCOMPARE(d.name->text(), QStringLiteral("Template 3"));
    d.type(d.name, QStringLiteral("Template 4"));
    QTest::mouseClick(Named<QPushButton>(&d.dialog, "Add template"), Qt::LeftButton);
    // With three templates listed the next number would be 4, but the rename above took that name,
    // so 5 follows.
    QCOMPARE(d.name->text(), QStringLiteral("Template 5"));
    QVERIFY(ok->isEnabled());
    d.ok();
    // A, C, Template 4 and Template 5.
    QCOMPARE(LoadCopyTemplates().size(), std::size_t{4});
  }

  void ctrlShiftCCopiesTheChosenTemplate() {
    SaveCopyTemplates({{QStringLiteral("Brand"), QStringLiteral("--brand: #{HEX};")}});
    ScreenShown s(1);
    QLineEdit* fore = Child<QLineEdit>(s.w, "ed2ForeHexValue");
    QTest::mouseClick(fore, Qt::LeftButton);
    // The key goes to the window, so the box must hold the focus. Clearing the clipboard first
    // shows that this press did the copying.
    auto copyKey = [&] {
      QApplication::clipboard()->clear();
      QTest::keyClick(s.w->windowHandle(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
      return QApplication::clipboard()->text();
    };
    QCOMPARE(copyKey(), QStringLiteral("#FFFFFF"));
    {
      Dialog d;
      QVERIFY(!d.shortcut->isChecked());
      // The only template is the selected one, so ticking the box chooses "Brand".
      d.shortcut->click();
      d.ok();
    }
    QCOMPARE(ShortcutTemplateName(), QStringLiteral("Brand"));
    // The dialog took the activation; without getting it and the focus back, the key press would
    // not reach the box.
    s.w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(s.w));
    fore->setFocus();
    QCOMPARE(copyKey(), QStringLiteral("--brand: #FFFFFF;"));
    {
      Dialog d;
      QVERIFY(d.shortcut->isChecked());
      // Unticking the box and saving brings back the plain #RRGGBB form.
      d.shortcut->click();
      d.ok();
    }
    s.w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(s.w));
    fore->setFocus();
    QCOMPARE(copyKey(), QStringLiteral("#FFFFFF"));
  }
};

int main(int argc, char** argv) {
  // The settings go to a directory of the test's own.
  QTemporaryDir config;
  // Set before anything opens the settings, as QSettings takes its directory from this variable.
  // `config` is declared before `app`, so the directory is removed only after the application is
  // gone.
  qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
  QApplication app(argc, argv);
  tintora::SetUpApplication(app);
  TestTemplates test;
  return QTest::qExec(&test, argc, argv);
}
#include "templates_test.moc"
