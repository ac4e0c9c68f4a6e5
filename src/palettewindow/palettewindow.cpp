// SPDX-License-Identifier: MIT
#include "palettewindow/palettewindow.h"

#include <QAction>
#include <QFileInfo>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QUndoGroup>
#include <QUndoStack>
#include <QVBoxLayout>

#include <variant>

#include "look/look.h"
#include "palette/naming.h"
#include "palette/recent.h"
#include "palettestore/store.h"
#include "palettewindow/exchange.h"
#include "palettewindow/gridview.h"
#include "palettewindow/scaledialog.h"
#include "palettewindow/swatchview.h"
#include "widgets/announcer.h"

namespace tintora {

using saved::Edit;
using saved::EditOutcome;
using saved::PaletteStore;

namespace {

// A step's name inside a sentence: "Undone: delete red FF0000".
QString Within(const QString& step) { return step.isEmpty() ? step : step.front().toLower() + step.mid(1); }

QString Undone(const QString& step) { return QStringLiteral("Undone: ") + Within(step); }
QString Redone(const QString& step) { return QStringLiteral("Redone: ") + Within(step); }

}  // namespace

// One change of a palette: applied to the store, undone by its inverse. Each
// run is said: the first as what it did, then "Undone: ..." and "Redone: ...".
class PaletteEditCommand final : public QUndoCommand {
 public:
  // done: the change is on disk already (a palette made with its colours);
  // the first redo only records it. said: what its first run is told as
  // (nothing: the caller tells it).
  PaletteEditCommand(PaletteWindow& window, QString id, saved::Change change, const QString& text, QString said,
                     bool done = false)
      : QUndoCommand(text),
        window_(window),
        id_(std::move(id)),
        change_(std::move(change)),
        said_(std::move(said)),
        skip_(done) {}

  void redo() override {
    if (skip_) {
      skip_ = false;
      ran_ = true;
      window_.lastAccepted_ = true;
      return;
    }
    run(change_, ran_ ? Redone(text()) : said_);
    ran_ = true;
  }
  void undo() override { run(saved::Inverse(change_), Undone(text())); }

 private:
  void run(const saved::Change& change, const QString& said) {
    const EditOutcome out = window_.store_.apply(id_, change);
    window_.lastAccepted_ = out.accepted;
    window_.edited(id_, out.applied.index, out.accepted ? QString() : out.save.reason);
    window_.say(out.accepted ? said : out.save.reason);
  }

  PaletteWindow& window_;
  QString id_;
  saved::Change change_;
  QString said_;
  bool skip_ = false;
  bool ran_ = false;
};

// "Clear recent". Its undo puts the colours back in their order, behind
// those taken since.
class ClearRecentCommand final : public QUndoCommand {
 public:
  explicit ClearRecentCommand(PaletteWindow& window)
      : QUndoCommand(QStringLiteral("Clear recent colours")), window_(window) {}

  void redo() override {
    PaletteStore& store = window_.store_;
    cleared_ = store.recent();
    const saved::SaveResult r = store.clearRecent();
    const bool done = r.saved || r.writing;
    window_.tell(done ? QString() : QStringLiteral("Recent colours not cleared: %1").arg(r.reason));
    window_.say(!done ? window_.told_ : ran_ ? Redone(text()) : QStringLiteral("Recent colours cleared"));
    ran_ = true;
  }
  void undo() override {
    PaletteStore& store = window_.store_;
    // Each put first in turn, oldest first: the cleared colours, then again
    // those taken since the clear, which stay the newest.
    const std::vector<Rgb> since = store.recent();
    for (auto c = cleared_.rbegin(); c != cleared_.rend(); ++c) store.pushRecent(*c);
    for (auto c = since.rbegin(); c != since.rend(); ++c) store.pushRecent(*c);
    window_.say(Undone(text()));
  }

 private:
  PaletteWindow& window_;
  std::vector<Rgb> cleared_;
  bool ran_ = false;
};

namespace {

QPushButton* Button(const QString& text, const char* object, const QString& accessible, QWidget* parent) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(QLatin1String(object));
  b->setAccessibleName(accessible);
  return b;
}

}  // namespace

PaletteWindow::PaletteWindow(PaletteStore& store, std::function<QString(Side, const Rgb&)> take, QWidget* parent)
    : QWidget(parent, Qt::Window), store_(store), take_(std::move(take)) {
  setObjectName(QStringLiteral("paletteWindow"));
  setWindowTitle(QStringLiteral("Palette"));
  setAccessibleName(QStringLiteral("Palette"));
  // The program's own font and colours, set on the window itself, so that no
  // desktop theme changes them; its menus and dialogs take them too.
  setPalette(ScreenPalette());
  setFont(ScreenFont());
  setAttribute(Qt::WA_WindowPropagation);
  undoGroup_ = new QUndoGroup(this);

  // On a screen smaller than what the controls need (a high scale factor on
  // a small screen) the window's contents scroll rather than being cut or
  // the window being larger than the screen.
  scroll_ = new QScrollArea(this);
  scroll_->setObjectName(QStringLiteral("paletteScroll"));
  scroll_->setAccessibleName(QStringLiteral("Palette window"));
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setFocusPolicy(Qt::NoFocus);
  scroll_->setWidgetResizable(true);
  auto* outer = new QVBoxLayout(this);
  const QMargins windowMargins = outer->contentsMargins();  // the contents keep a window's margins
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(scroll_);
  auto* content = new QWidget(scroll_);
  content->setObjectName(QStringLiteral("paletteContent"));
  auto* top = new QVBoxLayout(content);
  top->setContentsMargins(windowMargins);
  auto* chooserRow = new QHBoxLayout;
  auto* chooserLabel = new QLabel(QStringLiteral("&Palette:"), this);
  chooser_ = new QComboBox(this);
  chooser_->setObjectName(QStringLiteral("paletteChooser"));
  chooser_->setAccessibleName(QStringLiteral("Palette chooser"));
  AnnounceChoices(chooser_);
  chooserLabel->setBuddy(chooser_);
  newButton_ = Button(QStringLiteral("&New…"), "buNewPalette", QStringLiteral("New palette"), this);
  renameButton_ = Button(QStringLiteral("Ren&ame…"), "buRenamePalette", QStringLiteral("Rename palette"), this);
  deleteButton_ = Button(QStringLiteral("&Delete…"), "buDeletePalette", QStringLiteral("Delete palette"), this);
  // Palettes out to a web project's files and in from them.
  import_ = Button(QStringLiteral("&Import…"), "buImport", QStringLiteral("Import"), this);
  export_ = Button(QStringLiteral("&Export…"), "buExport", QStringLiteral("Export"), this);
  scaleButton_ = Button(QStringLiteral("Ne&w scale…"), "buNewScale", QStringLiteral("New scale"), this);
  scaleButton_->setAccessibleDescription(
      QStringLiteral("Adds a tonal scale of the selected swatch, or of the screen's foreground, to the palette"));
  chooserRow->addWidget(chooserLabel);
  chooserRow->addWidget(chooser_, 1);
  for (QPushButton* b : {newButton_, renameButton_, deleteButton_, import_, export_, scaleButton_})
    chooserRow->addWidget(b);
  top->addLayout(chooserRow);

  status_ = new QLabel(this);
  status_->setObjectName(QStringLiteral("paletteStatus"));
  status_->setAccessibleName(QStringLiteral("Palette status"));
  status_->setWordWrap(true);
  status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  status_->hide();
  top->addWidget(status_);

  tabs_ = new QTabWidget(this);
  tabs_->setObjectName(QStringLiteral("paletteTabs"));
  tabs_->setAccessibleName(QStringLiteral("Palette views"));
  swatchModel_ = new SwatchModel(true, this);
  swatchView_ = new SwatchView(swatchModel_, tabs_);
  swatchView_->setObjectName(QStringLiteral("swatches"));
  swatchView_->setAccessibleName(QStringLiteral("Swatches"));
  swatchView_->setAccessibleDescription(
      QStringLiteral("Enter or a left click takes a colour as the foreground, Shift+Enter or a right click as the "
                     "background; F2 renames, Delete removes, Ctrl+Up and Ctrl+Down move"));
  tabs_->addTab(swatchView_, QStringLiteral("&Swatches"));
  grid_ = new ContrastGridView(tabs_);
  grid_->setObjectName(QStringLiteral("contrastGrid"));
  tabs_->addTab(grid_, QStringLiteral("Contrast &grid"));
  connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) {
    if (tabs_->currentWidget() == grid_) updateGrid();
    // A tab bar with the keyboard reports its new tab itself; a tab chosen
    // from elsewhere (Alt+G, Alt+S) is said.
    if (isVisible() && index >= 0 && !tabs_->tabBar()->hasFocus())
      say(QStringLiteral("%1 tab shown").arg(tabs_->tabText(index).remove(QLatin1Char('&'))));
  });
  top->addWidget(tabs_, 1);

  auto* recentRow = new QHBoxLayout;
  auto* recentLabel = new QLabel(QStringLiteral("&Recent:"), this);
  clearRecent_ = Button(QStringLiteral("&Clear recent"), "buClearRecent", QStringLiteral("Clear recent"), this);
  recentRow->addWidget(recentLabel);
  recentRow->addStretch(1);
  recentRow->addWidget(clearRecent_);
  top->addLayout(recentRow);
  recentModel_ = new SwatchModel(false, this);
  recentView_ = new SwatchView(recentModel_, this);
  recentView_->setObjectName(QStringLiteral("recent"));
  recentView_->setAccessibleName(QStringLiteral("Recent colours"));
  recentView_->setAccessibleDescription(
      QStringLiteral("The colours taken last, newest first; Enter takes one as the foreground, Shift+Enter as the "
                     "background"));
  recentView_->setFixedHeight(2 * recentView_->gridSize().height() + 8);
  recentLabel->setBuddy(recentView_);
  top->addWidget(recentView_);
  scroll_->setWidget(content);

  // Edits of the palette shown.
  // Each palette has its own history, which ends with it.
  auto* undoAction = undoGroup_->createUndoAction(this, QStringLiteral("Undo"));
  undoAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
  auto* redoAction = undoGroup_->createRedoAction(this, QStringLiteral("Redo"));
  redoAction->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
  auto* close = new QAction(QStringLiteral("Close the palette window"), this);
  close->setShortcut(QKeySequence(Qt::Key_F9));
  connect(close, &QAction::triggered, this, &PaletteWindow::hideRequested);
  for (QAction* a : {undoAction, redoAction, close}) {
    a->setShortcutContext(Qt::WindowShortcut);
    addAction(a);
  }

  connect(swatchView_, &SwatchView::takeRequested, this, [this](int row, Side side) { takeSwatch(row, side, false); });
  connect(recentView_, &SwatchView::takeRequested, this, [this](int row, Side side) { takeSwatch(row, side, true); });
  connect(swatchView_, &SwatchView::removeRequested, this, &PaletteWindow::removeEntry);
  connect(swatchView_, &SwatchView::moveRequested, this, &PaletteWindow::moveEntry);
  // Once the rename's editor has closed and given the keyboard back to the
  // swatches: renamed at once, the swatches made afresh would take the
  // editor away while it has the focus, which would move on to the next
  // control.
  connect(swatchModel_, &SwatchModel::renameRequested, this, &PaletteWindow::renameEntry, Qt::QueuedConnection);
  connect(chooser_, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (!filling_ && index >= 0) choosePalette(chooser_->itemData(index).toString());
  });
  connect(newButton_, &QPushButton::clicked, this, &PaletteWindow::askNewPalette);
  connect(scaleButton_, &QPushButton::clicked, this, &PaletteWindow::askNewScale);
  connect(renameButton_, &QPushButton::clicked, this, &PaletteWindow::askRenamePalette);
  connect(deleteButton_, &QPushButton::clicked, this, &PaletteWindow::askDeletePalette);
  // Out to a web project's files, and in from them: an import is one step to undo.
  export_->setMenu(MakeExportMenu(this, [this] {
    formats::PaletteData out;
    out.name = store_.title(current_).toStdString();
    for (const saved::Swatch& s : swatchModel_->swatches()) out.colours.push_back({s.name, s.colour});
    return out;
  }, [this](const QString& text) {
    tell(text);
    say(text);
  }));
  auto* importing = new ImportFlow(this);
  connect(import_, &QPushButton::clicked, importing, &ImportFlow::chooseFile);
  connect(importing, &ImportFlow::importAccepted, this,
          [this](const formats::PaletteData& in, bool intoCurrent, const formats::PaletteData& dark) {
            importColours(in, intoCurrent, dark);
          });
  connect(importing, &ImportFlow::linkAccepted, this, [this](const QString& path, const QString& name) {
    saved::SaveResult result;
    QString darkId;
    const QString id = store_.link(path, name, &result, &darkId);
    if (id.isEmpty()) {
      tell(QStringLiteral("Not linked: %1").arg(result.reason));
      return;
    }
    choosePalette(id);
    QString told = QStringLiteral("“%1” is linked to %2").arg(store_.title(id), path);
    if (!darkId.isEmpty())
      told += QStringLiteral(", and “%1” to its dark theme").arg(store_.title(darkId));
    else if (!result.reason.isEmpty())
      told += QStringLiteral("; its dark theme is not linked: %1").arg(result.reason);
    tell(told);
  });
  // The contrast grid: a cell takes its pair as the screen's foreground and
  // background, a fix changes the palette's entry (one step to undo), and
  // the view it is seen with draws the swatches too.
  connect(grid_, &ContrastGridView::pairTaken, this, [this](const Rgb& text, const Rgb& background) {
    // Both sides are one act: the screen's verdict is said for the pair.
    const OneAnnouncement one;
    QString why = take_(Side::Fore, text);
    if (why.isEmpty()) why = take_(Side::Back, background);
    tell(why);
  });
  connect(grid_, &ContrastGridView::fixChosen, this, &PaletteWindow::replaceColour);
  connect(grid_, &ContrastGridView::viewChanged, this, [this](const VisionView& view) {
    swatchModel_->setView(view);
    recentModel_->setView(view);
  });
  connect(clearRecent_, &QPushButton::clicked, this, &PaletteWindow::clearRecent);

  connect(&store_, &PaletteStore::listChanged, this, &PaletteWindow::fillChooser);
  connect(&store_, &PaletteStore::paletteChanged, this, [this](const QString& id) {
    if (id == current_) showPalette();
    fillChooser();
  });
  connect(&store_, &PaletteStore::statusChanged, this, [this](const QString& id) {
    if (id == current_) showStatus();
  });
  connect(&store_, &PaletteStore::recentChanged, this, &PaletteWindow::showRecent);
  connect(&store_, &PaletteStore::recentStatusChanged, this, &PaletteWindow::showStatus);

  // The keyboard starts on the swatches.
  swatchView_->setFocus();
  // Room for a few rows of the contrast grid beside the recent colours.
  resize(720, 640);
  fillChooser();
  showRecent();
}

PaletteWindow::~PaletteWindow() = default;

void PaletteWindow::fillChooser() {
  forgetHistories();
  const QStringList ids = store_.palettes();
  if (!ids.contains(current_)) {
    const QString first = QString::fromLatin1(saved::kFirstPaletteName) + QStringLiteral(".gpl");
    current_ = ids.contains(first) ? first : ids.value(0);
    showPalette();
  }
  filling_ = true;
  // Brought up to date in place: emptied and filled again, the chooser would
  // tell screen readers of each step as a choice of its own.
  const int count = static_cast<int>(ids.size());
  for (int i = 0; i < count; ++i) {
    const QString& id = ids[i];
    const QString title = store_.title(id);
    if (i == chooser_->count()) {
      chooser_->addItem(title, id);
      continue;
    }
    if (chooser_->itemData(i).toString() != id) chooser_->setItemData(i, id);
    if (chooser_->itemText(i) != title) chooser_->setItemText(i, title);
  }
  while (chooser_->count() > count) chooser_->removeItem(chooser_->count() - 1);
  chooser_->setCurrentIndex(static_cast<int>(ids.indexOf(current_)));
  filling_ = false;
  const bool any = !current_.isEmpty();
  renameButton_->setEnabled(any);
  deleteButton_->setEnabled(any);
  undoGroup_->setActiveStack(undoStack());
}

void PaletteWindow::choosePalette(const QString& id) {
  if (id == current_ || !store_.palettes().contains(id)) return;
  current_ = id;
  told_.clear();
  showPalette();
  fillChooser();  // the title shown once the palette is read
}

QUndoStack* PaletteWindow::undoStack() const {
  if (current_.isEmpty()) return nullptr;
  QUndoStack*& stack = stacks_[current_];
  if (!stack) stack = new QUndoStack(undoGroup_);
  undoGroup_->addStack(stack);
  return stack;
}

void PaletteWindow::forgetHistories() {
  // A palette gone takes its history with it.
  const QStringList ids = store_.palettes();
  for (auto it = stacks_.begin(); it != stacks_.end();) {
    if (!ids.contains(it->first)) {
      delete it->second;
      it = stacks_.erase(it);
    } else {
      ++it;
    }
  }
}

void PaletteWindow::showPalette() {
  const int row = swatchView_->currentRow();
  const saved::Swatch* was = swatchModel_->swatchAt(row);
  const std::optional<Rgb> wasColour = was ? std::optional<Rgb>(was->colour) : std::nullopt;
  const saved::Palette* p = current_.isEmpty() ? nullptr : store_.palette(current_);
  swatchModel_->setSwatches(p ? p->swatches : std::vector<saved::Swatch>{});
  // The grid grows with the square of the colours: it is built when its tab
  // is shown, not at every change while another tab is.
  gridStale_ = true;
  if (tabs_->currentWidget() == grid_) updateGrid();
  grid_->setReadOnly(store_.status(current_).readOnly);
  if (p && wasColour) {
    if (const auto again = saved::FindColour(*p, *wasColour)) swatchView_->selectRow(static_cast<int>(*again));
  }
  showStatus();
}

void PaletteWindow::updateGrid() {
  if (!gridStale_) return;
  gridStale_ = false;
  std::vector<contrastgrid::Entry> entries;
  entries.reserve(swatchModel_->swatches().size());
  for (const saved::Swatch& s : swatchModel_->swatches()) entries.push_back({s.name, s.colour});
  grid_->setEntries(std::move(entries));
}

ContrastGridView* PaletteWindow::contrastGrid() {
  updateGrid();
  return grid_;
}

void PaletteWindow::showRecent() {
  std::vector<saved::Swatch> swatches;
  for (const Rgb& c : store_.recent()) swatches.push_back({saved::NameFor(c), c});
  recentModel_->setSwatches(std::move(swatches));
}

void PaletteWindow::tell(const QString& text) {
  told_ = text;
  showStatus();
}

void PaletteWindow::showStatus() {
  QStringList lines;
  if (!told_.isEmpty()) lines << told_;
  const saved::PaletteStatus s = store_.status(current_);
  grid_->setReadOnly(s.readOnly);
  // Names in another encoding than UTF-8: shown read as Latin-1, their bytes
  // kept in the file until they are renamed.
  QStringList latin1;
  for (const saved::Swatch& swatch : swatchModel_->swatches())
    if (swatch.latin1) latin1 << QString::fromStdString(swatch.name);
  if (!latin1.isEmpty()) {
    const qsizetype more = latin1.size() - 5;
    if (more > 0) latin1 = latin1.mid(0, 5) << QStringLiteral("%1 more").arg(QString::number(more));
    lines << QStringLiteral("Not UTF-8 in the file, shown as Latin-1 and kept as it is: %1")
                 .arg(latin1.join(QStringLiteral(", ")));
  }
  const QString linked = store_.linkedFile(current_);
  if (s.readOnly)
    lines << QStringLiteral("Read-only: %1").arg(s.readOnlyReason);
  else if (!linked.isEmpty())
    lines << (store_.linksDarkTheme(current_)
                  ? QStringLiteral("Linked to the dark theme of %1: changes are written into it").arg(linked)
                  : QStringLiteral("Linked to %1: changes are written into it").arg(linked));
  else if (!s.saved && !s.saveError.isEmpty())
    lines << QStringLiteral("Not saved: %1").arg(s.saveError);
  const saved::PaletteStatus r = store_.recentStatus();
  if (r.readOnly)
    lines << QStringLiteral("Recent colours read-only: %1").arg(r.readOnlyReason);
  else if (!r.saved && !r.saveError.isEmpty())
    lines << QStringLiteral("Recent colours not saved: %1").arg(r.saveError);
  status_->setText(lines.join(QLatin1Char('\n')));
  status_->setVisible(!lines.isEmpty());
}

void PaletteWindow::say(const QString& text) {
  QWidget* active = QApplication::activeWindow();
  Announce(active ? active : this, text);
}

void PaletteWindow::clearRecent() {
  if (store_.recent().empty()) return say(QStringLiteral("There are no recent colours to clear"));
  const saved::PaletteStatus status = store_.recentStatus();
  if (status.readOnly) {
    tell(QStringLiteral("Recent colours not cleared: %1").arg(status.readOnlyReason));
    return say(told_);
  }
  // Undone with Ctrl+Z like the palette's own edits, in its history.
  if (QUndoStack* stack = undoStack()) return stack->push(new ClearRecentCommand(*this));
  ClearRecentCommand(*this).redo();
}

bool PaletteWindow::applyEdit(const QString& text, const QString& said, const saved::Change& change) {
  // A change that cannot be made goes nowhere near the history: what could
  // be redone stays.
  const saved::PaletteStatus status = store_.status(current_);
  if (!status.known) return false;
  if (const QString why = store_.refusal(current_, change); !why.isEmpty()) {
    tell(QStringLiteral("Not changed: %1").arg(why));
    say(told_);
    return false;
  }
  if (!store_.linkedFile(current_).isEmpty()) {
    // A linked file may have changed since it was read, which refuses the
    // change: it is made first and enters the history only once it is in
    // the file.
    const EditOutcome out = store_.apply(current_, change);
    edited(current_, out.applied.index, out.accepted ? QString() : out.save.reason);
    say(out.accepted ? said : out.save.reason);
    if (out.accepted) undoStack()->push(new PaletteEditCommand(*this, current_, change, text, said, true));
    return out.accepted;
  }
  lastAccepted_ = false;
  undoStack()->push(new PaletteEditCommand(*this, current_, change, text, said));  // runs it
  return lastAccepted_;
}

void PaletteWindow::edited(const QString& id, std::optional<std::size_t> row, const QString& refusal) {
  told_ = refusal;
  if (id != current_ && store_.palettes().contains(id)) {
    current_ = id;
    fillChooser();
    showPalette();
  } else {
    // The store's news of the change has shown it already: once per change.
    showStatus();
  }
  if (row) swatchView_->selectRow(static_cast<int>(*row));
}

bool PaletteWindow::addColour(const Rgb& colour, const QString& name) {
  const saved::Palette* p = store_.palette(current_);
  if (!p) {
    tell(QStringLiteral("There is no palette to add to"));
    say(told_);
    return false;
  }
  const saved::AddPlan plan = saved::PlanAdd(*p, colour, name.toStdString());
  if (plan.existing) {
    told_.clear();
    showStatus();
    swatchView_->selectRow(static_cast<int>(*plan.existing));
    say(QStringLiteral("Already in the palette: %1").arg(SwatchModel::describe(p->swatches[*plan.existing])));
    return true;
  }
  const auto* insert = plan.edit ? std::get_if<saved::InsertEntry>(&*plan.edit) : nullptr;
  if (!insert) return false;
  const QString what = SwatchModel::describe(insert->swatch);
  return applyEdit(QStringLiteral("Add %1").arg(what), QStringLiteral("Added %1").arg(what), {*plan.edit});
}

void PaletteWindow::renameEntry(int row, const QString& name) {
  const saved::Palette* p = store_.palette(current_);
  if (!p || row < 0) return;
  const auto e = saved::PlanRename(*p, static_cast<std::size_t>(row), name.toStdString());
  const auto* change = e ? std::get_if<saved::ChangeEntry>(&*e) : nullptr;
  if (!change) return;
  const QString what = QStringLiteral("%1 to %2").arg(SwatchModel::describe(change->from),
                                                      QString::fromStdString(change->to.name));
  applyEdit(QStringLiteral("Rename %1").arg(what), QStringLiteral("Renamed %1").arg(what), {*e});
}

void PaletteWindow::removeEntry(int row) {
  const saved::Palette* p = store_.palette(current_);
  if (!p || row < 0) return;
  if (const auto e = saved::PlanRemove(*p, static_cast<std::size_t>(row))) {
    const QString what = SwatchModel::describe(p->swatches[static_cast<std::size_t>(row)]);
    if (applyEdit(QStringLiteral("Delete %1").arg(what), QStringLiteral("Deleted %1").arg(what), {*e})) {
      const int count = swatchModel_->rowCount();
      if (count > 0) swatchView_->selectRow(std::min(row, count - 1));
    }
  }
}

bool PaletteWindow::replaceColour(int row, const Rgb& colour) {
  const saved::Palette* p = store_.palette(current_);
  if (!p || row < 0) return false;
  // The entry itself takes the new colour, keeping its name and place: one
  // step to undo, which touches no other entry.
  const auto e = saved::PlanRecolour(*p, static_cast<std::size_t>(row), colour);
  if (!e) return false;
  const QString name = QString::fromStdString(p->swatches[static_cast<std::size_t>(row)].name);
  return applyEdit(QStringLiteral("Fix %1").arg(name),
            QStringLiteral("%1 fixed to %2").arg(name, QString::fromStdString(colour.code())), {*e});
}

namespace {

// "1 colour", "12 colours".
QString ColourCount(std::size_t n) {
  return n == 1 ? QStringLiteral("1 colour") : QStringLiteral("%1 colours").arg(QString::number(n));
}

std::vector<saved::Swatch> Entries(const formats::PaletteData& data) {
  std::vector<saved::Swatch> entries;
  entries.reserve(data.colours.size());
  for (const formats::NamedColour& c : data.colours) entries.emplace_back(c.name, c.colour);
  return entries;
}

}  // namespace

void PaletteWindow::importColours(const formats::PaletteData& in, bool intoCurrent, const formats::PaletteData& dark) {
  QStringList told;
  // What is said: the same, the colours added to the palette shown first.
  QStringList said;
  QString title = store_.title(current_);
  if (!in.colours.empty() || !intoCurrent) {
    if (intoCurrent) {
      if (const saved::Palette* p = store_.palette(current_)) {
        const QString step = QStringLiteral("Import %1").arg(ColourCount(in.colours.size()));
        said << (applyEdit(step, {}, saved::PlanAddAll(*p, Entries(in)))
                     ? QStringLiteral("Imported %1 into “%2”").arg(ColourCount(in.colours.size()), title)
                     : told_);
      }
    } else {
      title = importAsNew(QString::fromStdString(in.name), Entries(in), told);
    }
  }
  if (!dark.colours.empty()) {
    // The dark theme's colours: into the palette of that name, else a new one.
    const QString darkName = title + QStringLiteral(" (dark)");
    QString darkId;
    for (const QString& id : store_.palettes())
      if (store_.title(id).compare(darkName, Qt::CaseInsensitive) == 0) darkId = id;
    const QString shown = current_;
    if (!darkId.isEmpty()) {
      choosePalette(darkId);
      if (const saved::Palette* p = store_.palette(darkId))
        applyEdit(QStringLiteral("Import %1").arg(ColourCount(dark.colours.size())), {},
                  saved::PlanAddAll(*p, Entries(dark)));
      told << QStringLiteral("The dark theme's colours went to “%1”").arg(store_.title(darkId));
    } else {
      importAsNew(darkName, Entries(dark), told);
    }
    choosePalette(shown);
  }
  tell(told.join(QLatin1Char('\n')));
  said << told;
  say(said.join(QStringLiteral("; ")));
}

QString PaletteWindow::importAsNew(const QString& name, const std::vector<saved::Swatch>& entries, QStringList& told) {
  // A new palette is made with its colours in one write; undoing the import
  // takes them out again.
  saved::SaveResult result;
  const QString id = store_.create(name, &result, entries);
  fillChooser();
  choosePalette(id);
  const bool made = result.saved || result.writing;
  if (const saved::Palette* p = store_.palette(id); p && made && !p->swatches.empty()) {
    saved::Change added;
    for (std::size_t i = 0; i < p->swatches.size(); ++i) added.push_back(saved::InsertEntry{i, p->swatches[i], std::nullopt});
    undoStack()->push(new PaletteEditCommand(*this, id, std::move(added),
                                             QStringLiteral("Import %1").arg(ColourCount(p->swatches.size())), {}, true));
  }
  told << (made ? QStringLiteral("Imported as the new palette “%1”").arg(store_.title(id))
                        : QStringLiteral("Not saved: %1").arg(result.reason));
  return store_.title(id);
}

void PaletteWindow::moveEntry(int from, int to) {
  const saved::Palette* p = store_.palette(current_);
  if (!p || from < 0 || to < 0) return;
  if (const auto e = saved::PlanMove(*p, static_cast<std::size_t>(from), static_cast<std::size_t>(to))) {
    const QString what = SwatchModel::describe(p->swatches[static_cast<std::size_t>(from)]);
    applyEdit(QStringLiteral("Move %1").arg(what),
              QStringLiteral("Moved %1 to place %2 of %3")
                  .arg(what, QString::number(to + 1), QString::number(p->swatches.size())),
              {*e});
  }
}

QString PaletteWindow::newPalette(const QString& name) {
  saved::SaveResult result;
  const QString id = store_.create(name, &result);
  fillChooser();
  choosePalette(id);
  tell(result.saved || result.writing ? QString() : QStringLiteral("Not saved: %1").arg(result.reason));
  say(told_.isEmpty() ? QStringLiteral("Made the palette “%1”").arg(store_.title(id)) : told_);
  return id;
}

void PaletteWindow::renamePalette(const QString& name) {
  const saved::Palette* p = store_.palette(current_);
  if (!p) return;
  const auto e = saved::PlanRenamePalette(*p, name.toStdString());
  if (const auto* rename = e ? std::get_if<saved::RenamePalette>(&*e) : nullptr) {
    const QString what = QStringLiteral("the palette “%1” to “%2”")
                             .arg(store_.title(current_), QString::fromStdString(rename->to));
    applyEdit(QStringLiteral("Rename %1").arg(what), QStringLiteral("Renamed %1").arg(what), {*e});
  }
  fillChooser();
}

bool PaletteWindow::deletePalette() {
  const QString id = current_;
  const QString title = store_.title(id);
  const saved::SaveResult r = store_.remove(id);
  if (!r.saved) {
    tell(QStringLiteral("Not deleted: %1").arg(r.reason));
    say(told_);
    return false;
  }
  told_.clear();
  if (store_.palettes().isEmpty()) store_.create(QString::fromLatin1(saved::kFirstPaletteName));
  fillChooser();
  say(QStringLiteral("Deleted the palette “%1”; “%2” is shown").arg(title, store_.title(current_)));
  return true;
}

void PaletteWindow::addView(QWidget* view, const QString& title) { tabs_->addTab(view, title); }

void PaletteWindow::takeSwatch(int row, Side side, bool fromRecent) {
  const saved::Swatch* s = (fromRecent ? recentModel_ : swatchModel_)->swatchAt(row);
  if (!s) return;
  const Rgb colour = s->colour;
  const QString refusal = take_ ? take_(side, colour) : QString();
  const QString linked = fromRecent ? QString() : store_.linkedFile(current_);
  if (!take_ || !refusal.isEmpty() || linked.isEmpty()) return tell(refusal);
  // A swatch of a linked file stays bound to its side: a fix of it on the
  // contrast strip, or a colour the eyedropper takes for it, goes into the
  // file.
  emit linkedSwatchTaken(side, current_, s->id, colour);
  tell(QStringLiteral("A fix of %1 on the contrast strip, or a colour the eyedropper takes for it, goes into %2")
           .arg(QString::fromStdString(s->name), QFileInfo(linked).fileName()));
}

bool PaletteWindow::fixTaken(const QString& palette, std::uint64_t entry, const Rgb& colour) {
  if (palette != current_) return false;
  const saved::Palette* p = store_.palette(current_);
  const std::optional<std::size_t> row = p ? saved::FindEntry(*p, entry) : std::nullopt;
  if (!row) return false;
  return replaceColour(static_cast<int>(*row), colour);
}

void PaletteWindow::askNewPalette() {
  bool ok = false;
  const QString name = QInputDialog::getText(this, QStringLiteral("New palette"), QStringLiteral("Name:"),
                                             QLineEdit::Normal, QString(), &ok);
  if (ok && !name.trimmed().isEmpty()) newPalette(name);
}

void PaletteWindow::askNewScale() {
  const saved::Swatch* selected = swatchModel_->swatchAt(swatchView_->currentRow());
  std::optional<Rgb> seed = selected ? std::optional<Rgb>(selected->colour) : std::nullopt;
  if (!seed && screenColour_) seed = screenColour_();
  ScaleDialog dialog(seed.value_or(Rgb{0x80, 0x80, 0x80}), this);
  if (dialog.exec() == QDialog::Accepted) addScale(dialog.scaleName(), dialog.steps());
}

bool PaletteWindow::addScale(const QString& name, const std::vector<scales::Step>& steps) {
  const saved::Palette* p = store_.palette(current_);
  if (!p || steps.empty()) return false;
  std::vector<saved::Swatch> entries;
  for (const scales::Step& step : steps) entries.emplace_back(step.name, step.colour);
  const QString what = QStringLiteral("the scale %1").arg(name);
  return applyEdit(QStringLiteral("Add %1").arg(what),
                   QStringLiteral("Added %1: %2").arg(what, ColourCount(entries.size())),
                   saved::PlanAddAll(*p, entries));
}

void PaletteWindow::askRenamePalette() {
  bool ok = false;
  const QString name = QInputDialog::getText(this, QStringLiteral("Rename palette"), QStringLiteral("Name:"),
                                             QLineEdit::Normal, store_.title(current_), &ok);
  if (ok && !name.trimmed().isEmpty()) renamePalette(name);
}

void PaletteWindow::askDeletePalette() {
  if (current_.isEmpty()) return;
  // A link goes alone: the project's file it shows is never deleted.
  const QString linked = store_.linkedFile(current_);
  const QString question =
      linked.isEmpty()
          ? QStringLiteral("Delete the palette “%1” and its file %2?").arg(store_.title(current_), store_.filePath(current_))
          : QStringLiteral("Remove the link “%1”? The file %2 stays as it is.").arg(store_.title(current_), linked);
  const auto answer = QMessageBox::question(this, QStringLiteral("Delete palette"), question,
                                            QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
  if (answer == QMessageBox::Yes) deletePalette();
}

void PaletteWindow::closeEvent(QCloseEvent* event) {
  event->ignore();
  emit hideRequested();
}

}  // namespace tintora
