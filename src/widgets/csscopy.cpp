// SPDX-License-Identifier: MIT
#include "widgets/csscopy.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QShortcut>

#include "colour/css.h"
#include "widgets/announcer.h"
#include "widgets/copytemplates.h"

namespace tintora {

namespace {

// Gives hex-code boxes a richer context menu, CSS-aware pasting and one copy shortcut for the
// whole window. A per-box event filter catches menu, paste key and middle-click events, while a
// per-window object owns the shortcut and a list of boxes. Both are children of what they serve
// and end with it. Colours are fetched through callbacks at the moment of copying, so nothing here
// stores a current colour.
const QKeySequence kCopyCode(Qt::CTRL | Qt::SHIFT | Qt::Key_C);

void Copy(const QString& text) {
  QGuiApplication::clipboard()->setText(text);
  if (QWidget* window = QApplication::activeWindow()) Announce(window, QStringLiteral("Copied ") + text);
}

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Pastes text from the clipboard (or the selection) into the box: a CSS
// colour as its six digits, selected; anything else as the box pastes it.
void PasteInto(QLineEdit* box, QClipboard::Mode mode) {
  const QString text = QGuiApplication::clipboard()->text(mode);
  if (const auto colour = ParseCssColour(text.toStdString())) {
    // insert() replaces the selection, so the code takes the place of the whole text: rgb(16, 32,
    // 48) leaves just 102030.
    box->selectAll();
    box->insert(Q(colour->code()));
    box->selectAll();
    return;
  }
  // paste() reads only the clipboard, so text from the mouse selection has to be inserted by hand.
  if (mode == QClipboard::Clipboard)
    box->paste();
  else
    box->insert(text);
}

class CodeBoxHelper final : public QObject {
 public:
  CodeBoxHelper(QLineEdit* box, BoxColour source, PairColours pair, bool pasting)
      : QObject(box), box_(box), source_(std::move(source)), pair_(std::move(pair)), pasting_(pasting) {
    box->installEventFilter(this);
  }

 protected:
  // Returning true keeps the event from the box, which would otherwise open its own menu or paste
  // a second time.
  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::ContextMenu:
        showMenu(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
      case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (pasting_ && !box_->isReadOnly() && key->matches(QKeySequence::Paste)) {
          PasteInto(box_, QClipboard::Clipboard);
          return true;
        }
        return false;
      }
      case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // A release outside the box, after a press inside it, pastes nothing.
        if (pasting_ && !box_->isReadOnly() && mouse->button() == Qt::MiddleButton &&
            QGuiApplication::clipboard()->supportsSelection() && box_->rect().contains(mouse->position().toPoint())) {
          // Plain text goes in where the click landed; a CSS colour still replaces everything.
          box_->setCursorPosition(box_->cursorPositionAt(mouse->position().toPoint()));
          PasteInto(box_, QClipboard::Selection);
          return true;
        }
        return false;
      }
      default:
        return false;
    }
  }

 private:
  void showMenu(const QPoint& at) {
    QMenu* menu = box_->createStandardContextMenu();
    if (pasting_) {
      // The box's own Paste entry: the one that names the paste shortcut.
      const QString paste = QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
      // Entry texts look like "&Paste", a tab, then "Ctrl+V", so section 1 is the shortcut.
      // Entries without a tab give an empty section, which an empty paste shortcut would match,
      // hence the isEmpty test.
      for (QAction* action : menu->actions())
        if (!paste.isEmpty() && action->text().section(QLatin1Char('\t'), 1) == paste) {
          action->setObjectName(QStringLiteral("edit-paste"));
          // Drops the box's own paste slot, which would otherwise run as well as the new one.
          action->disconnect();
          connect(action, &QAction::triggered, box_, [this] { PasteInto(box_, QClipboard::Clipboard); });
        }
    }
    menu->addSeparator();
    QMenu* copyAs = menu->addMenu(QStringLiteral("Copy &as"));
    copyAs->setObjectName(QStringLiteral("copyAs"));
    const Rgb colour = source_.colour();
    QStringList texts = {Q(CssHex(colour)), Q(CssRgb(colour)), Q(CssHsl(colour)), Q(CssOklch(colour))};
    if (source_.name) texts << source_.name();
    for (const QString& text : texts) {
      // A menu reads a single & as a mnemonic mark, so the label doubles it; the lambda copies the
      // undoubled text.
      QAction* action = copyAs->addAction(QString(text).replace(QLatin1Char('&'), QStringLiteral("&&")));
      connect(action, &QAction::triggered, [text] { Copy(text); });
    }
    if (pair_) {
      const auto [fore, back] = pair_();
      const QString css = Q(CssPair(fore, back));
      copyAs->addSeparator();
      QAction* action = copyAs->addAction(QStringLiteral("CSS for the pair: ") + css);
      connect(action, &QAction::triggered, [css] { Copy(css); });
    }
    AppendTemplateActions(copyAs, colour, source_.name ? source_.name() : QString());
    // The box's own actions, such as picking its colour from the screen.
    const QList<QAction*> own = box_->actions();
    if (!own.isEmpty()) {
      menu->addSeparator();
      // addActions() does not take ownership, so the box's actions outlive the menu deleted below.
      menu->addActions(own);
    }
    menu->exec(at);
    delete menu;
  }

  QLineEdit* box_;
  BoxColour source_;
  PairColours pair_;
  const bool pasting_;
};

// The boxes of a window and what they copy, for Ctrl+Shift+C.
class WindowCopying final : public QObject {
  Q_OBJECT

 public:
  WindowCopying(QWidget* window, BoxColour fallback, PairColours pair)
      : QObject(window), window_(window), fallback_(std::move(fallback)), pair_(std::move(pair)) {
    auto* shortcut = new QShortcut(kCopyCode, window);
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this, [this] { copy(); });
  }
  void add(QLineEdit* box, BoxColour source) { boxes_.push_back({box, std::move(source)}); }

 private:
  // The focused box wins, then the window's pair as CSS, then the fallback colour. A chosen
  // template applies to the first and last, not to the pair.
  void copy() {
    QWidget* focus = window_->focusWidget();
    for (const auto& [box, source] : boxes_)
      if (box == focus) return Copy(ShortcutCopyText(source.colour(), source.name ? source.name() : QString()));
    if (pair_) {
      const auto [fore, back] = pair_();
      return Copy(Q(CssPair(fore, back)));
    }
    Copy(ShortcutCopyText(fallback_.colour(), fallback_.name ? fallback_.name() : QString()));
  }

  QWidget* window_;
  BoxColour fallback_;
  PairColours pair_;
  std::vector<std::pair<QLineEdit*, BoxColour>> boxes_;
};

// Direct children only, so a helper belonging to a dialog nested in this window is not mistaken
// for its own.
WindowCopying* CopyingOf(QWidget* window) {
  return window->findChild<WindowCopying*>(QString(), Qt::FindDirectChildrenOnly);
}

}  // namespace

// A second call for the same window changes nothing: the first fallback and pair stay.
void AddWindowCopying(QWidget* window, BoxColour fallback, PairColours pair) {
  if (!CopyingOf(window)) new WindowCopying(window, std::move(fallback), std::move(pair));
}

// Call after AddWindowCopying and once the box is in its window; otherwise the shortcut does not
// know the box, though its menu still works. The source is copied for the window before being
// moved into the helper.
void AddCopying(QLineEdit* box, BoxColour source, PairColours pair, Pasting pasting) {
  if (WindowCopying* copying = CopyingOf(box->window())) copying->add(box, source);
  new CodeBoxHelper(box, std::move(source), std::move(pair), pasting == Pasting::Css);
}

}  // namespace tintora

#include "csscopy.moc"
