// SPDX-License-Identifier: MIT
#include "palettewindow/palettehub.h"

#include "look/look.h"

#include <QAction>
#include <QEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <utility>

#include "core/contrast/contrastreport.h"
#include "look/painting.h"
#include "palettestore/store.h"
#include "palettewindow/palettewindow.h"
#include "widgets/announcer.h"
#include "widgets/contraststrip.h"

namespace tintora {

namespace {

// $XDG_CONFIG_HOME/tintora/tintora.ini (Qt follows XDG_CONFIG_HOME).
// A window remembered from a larger screen, or a scale factor that makes
// this one smaller, is made to fit the screen's free area, its frame
// included, and moved into it. A window that fits keeps its place as it was
// remembered.
void FitOnScreen(QWidget& window) {
  const QScreen* screen = window.screen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  // The frame is not known before the window is shown: room for a title bar
  // and borders.
  constexpr int kFrameWidth = 16, kFrameHeight = 48;
  const QSize room(area.width() - kFrameWidth, area.height() - kFrameHeight);
  const QSize size = window.size().boundedTo(room).expandedTo(window.minimumSizeHint()).expandedTo(window.minimumSize());
  if (size == window.size()) return;
  window.resize(size);
  QPoint at = window.pos();
  at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() + 1 - kFrameWidth - size.width())));
  at.setY(std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() + 1 - kFrameHeight - size.height())));
  if (at != window.pos()) window.move(at);
}

QSettings Settings() {
  return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("tintora"), QStringLiteral("tintora"));
}

const QString kOpenKey = QStringLiteral("paletteWindow/open");
const QString kGeometryKey = QStringLiteral("paletteWindow/geometry");
const QString kPaletteKey = QStringLiteral("paletteWindow/palette");

QAction* Shortcut(QWidget* on, const QString& text, const QKeySequence& keys, const char* object) {
  auto* a = new QAction(text, on);
  a->setObjectName(QLatin1String(object));
  a->setShortcut(keys);
  a->setShortcutContext(Qt::WindowShortcut);
  on->addAction(a);
  return a;
}

}  // namespace

PaletteHub::PaletteHub(Beeper& beeper, QObject* parent) : QObject(parent), beeper_(beeper) {}

PaletteHub::~PaletteHub() {
  if (window_) saveGeometry();
  // The window uses the store: it goes first.
  window_.reset();
}

QPushButton* PaletteHub::attach(const ColourScreen& screen, QWidget* row) {
  screens_.push_back(screen);
  QWidget* w = screen.window;
  w->installEventFilter(this);
  connect(Shortcut(w, QStringLiteral("Palette window"), QKeySequence(Qt::Key_F9), "paletteToggle"), &QAction::triggered,
          this, &PaletteHub::toggleWindow);
  connect(Shortcut(w, QStringLiteral("Add the foreground to the palette"), QKeySequence(Qt::CTRL | Qt::Key_D),
                   "paletteAddForeground"),
          &QAction::triggered, this, [this, w] { add(w, Side::Fore); });
  connect(Shortcut(w, QStringLiteral("Add the background to the palette"),
                   QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D), "paletteAddBackground"),
          &QAction::triggered, this, [this, w] { add(w, Side::Back); });

  // A fix from the screen's contrast strip, told apart from the screen's
  // other changes of that side.
  if (auto* strip = w->findChild<ContrastStrip*>()) {
    connect(strip, &ContrastStrip::textFixed, this, [this](const Rgb& c) { meant_[0] = c; });
    connect(strip, &ContrastStrip::backgroundFixed, this, [this](const Rgb& c) { meant_[1] = c; });
  }

  auto* button = new QPushButton(QStringLiteral("Pal&ette"), row);
  button->setObjectName(QStringLiteral("buPalette"));
  button->setAccessibleName(QStringLiteral("Palette"));
  button->setAccessibleDescription(QStringLiteral("Opens or closes the palette window (F9)"));
  // Reached with its mnemonic or F9, never with Tab: the tab order stays as it is.
  button->setFocusPolicy(Qt::NoFocus);
  connect(button, &QPushButton::clicked, this, &PaletteHub::toggleWindow);
  return button;
}

void PaletteHub::addBoxAction(QLineEdit* box, QWidget* screen, Side side) {
  auto* action = new QAction(QStringLiteral("&Add to palette"), box);
  action->setObjectName(QStringLiteral("addToPalette"));
  box->addAction(action);
  connect(action, &QAction::triggered, this, [this, screen, side] { add(screen, side); });
}

bool PaletteHub::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Show && watched->isWidgetType()) {
    last_ = static_cast<QWidget*>(watched);
    if (restorePending_) {
      restorePending_ = false;
      // Once the screen is up and has the keyboard.
      QTimer::singleShot(0, this, &PaletteHub::restoreNow);
    }
  }
  return false;
}

const ColourScreen* PaletteHub::find(const QWidget* screen) const {
  for (const ColourScreen& s : screens_)
    if (s.window == screen) return &s;
  return nullptr;
}

saved::PaletteStore& PaletteHub::store() {
  if (!store_) {
    // The window never waits on the disk or a lock: its writes run on the
    // store's own thread.
    store_ = std::make_unique<saved::PaletteStore>(nullptr, saved::PaletteStore::Watching::Watch,
                                                   saved::PaletteStore::Writing::InBackground);
    store_->open();
  }
  return *store_;
}

PaletteWindow& PaletteHub::window() {
  if (!window_) {
    AddFallbackFont();
    window_ = std::make_unique<PaletteWindow>(store(), [this](Side side, const Rgb& c) { return take(side, c); });
    const QSettings settings = Settings();
    window_->restoreGeometry(settings.value(kGeometryKey).toByteArray());
    FitOnScreen(*window_);
    const QString palette = settings.value(kPaletteKey).toString();
    if (!palette.isEmpty()) window_->choosePalette(palette);
    connect(window_.get(), &PaletteWindow::hideRequested, this, &PaletteHub::hideWindow);
    window_->setScreenColour([this]() -> std::optional<Rgb> {
      const ColourScreen* s = find(last_);
      return s ? std::optional<Rgb>(s->colour(Side::Fore)) : std::nullopt;
    });
    connect(window_.get(), &PaletteWindow::linkedSwatchTaken, this,
            [this](Side side, const QString& id, std::uint64_t entry, const Rgb& colour) {
              bonds_[static_cast<int>(side)] = Bond{id, entry, colour};
            });
    // Ctrl+D and Ctrl+Shift+D in the window add the colours of the screen shown last.
    for (Side side : {Side::Fore, Side::Back})
      connect(Shortcut(window_.get(),
                       side == Side::Fore ? QStringLiteral("Add the foreground to the palette")
                                          : QStringLiteral("Add the background to the palette"),
                       side == Side::Fore ? QKeySequence(Qt::CTRL | Qt::Key_D) : QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D),
                       side == Side::Fore ? "paletteAddForeground" : "paletteAddBackground"),
              &QAction::triggered, this, [this, side] { add(last_, side); });
  }
  return *window_;
}

void PaletteHub::saveGeometry() {
  QSettings settings = Settings();
  settings.setValue(kGeometryKey, window_->saveGeometry());
  settings.setValue(kPaletteKey, window_->currentPalette());
}

void PaletteHub::restore() { restorePending_ = true; }

void PaletteHub::restoreNow() {
  if (!Settings().value(kOpenKey, false).toBool()) return;
  PaletteWindow& w = window();
  if (w.isVisible()) return;
  // Back where it was, beside the screen, which keeps the keyboard (some
  // platforms activate every window shown).
  w.setAttribute(Qt::WA_ShowWithoutActivating);
  w.show();
  w.setAttribute(Qt::WA_ShowWithoutActivating, false);
  if (last_ && last_->isVisible()) last_->window()->activateWindow();
}

bool PaletteHub::mayQuit() {
  // The writes still running end here, and those waiting are tried once
  // more, before anything is said to be lost.
  if (!store_ || store_->flush()) return true;
  QStringList lost;
  for (const QString& id : store_->palettes()) {
    const saved::PaletteStatus s = store_->status(id);
    if (!s.saved) lost << QStringLiteral("“%1”: %2").arg(store_->title(id), s.saveError);
  }
  if (const saved::PaletteStatus r = store_->recentStatus(); !r.saved)
    lost << QStringLiteral("The recent colours: %1").arg(r.saveError);
  if (lost.isEmpty()) return true;
  QMessageBox box(QMessageBox::Warning, QStringLiteral("Tintora"),
                  QStringLiteral("Some changes could not be saved and will be lost if Tintora ends now."),
                  QMessageBox::NoButton, window_ && window_->isVisible() ? window_.get() : nullptr);
  box.setObjectName(QStringLiteral("unsavedOnQuit"));
  box.setInformativeText(lost.join(QLatin1Char('\n')));
  QPushButton* quit = box.addButton(QStringLiteral("&Quit and lose them"), QMessageBox::DestructiveRole);
  quit->setObjectName(QStringLiteral("quitAnyway"));
  QPushButton* keep = box.addButton(QStringLiteral("&Keep Tintora open"), QMessageBox::RejectRole);
  keep->setObjectName(QStringLiteral("keepOpen"));
  box.setDefaultButton(keep);
  box.setEscapeButton(keep);
  box.exec();
  return box.clickedButton() == quit;
}

void PaletteHub::toggleWindow() {
  if (window_ && window_->isVisible())
    hideWindow();
  else
    showWindow();
}

void PaletteHub::showWindow() {
  PaletteWindow& w = window();
  w.show();
  w.raise();
  w.activateWindow();
  Settings().setValue(kOpenKey, true);
}

void PaletteHub::hideWindow() {
  if (!window_) return;
  saveGeometry();
  window_->hide();
  Settings().setValue(kOpenKey, false);
  // The keyboard goes back to the screen the window was opened from.
  if (last_ && last_->isVisible()) last_->window()->activateWindow();
}

void PaletteHub::add(QWidget* screen, Side side) {
  const ColourScreen* s = find(screen);
  if (!s) return;
  const QString name = s->name ? s->name() : QString();
  if (!window().addColour(s->colour(side), name)) beeper_.beep();
}

QString PaletteHub::take(Side side, const Rgb& colour) {
  // A screen may set the colour a channel at a time: what its contrast
  // strip has to say is said once, for the colour taken.
  const OneAnnouncement one;
  const ColourScreen* s = find(last_);
  const QString refusal = s ? s->take(side, colour) : QStringLiteral("No colour screen has been shown yet");
  if (!refusal.isEmpty()) beeper_.beep();
  return refusal;
}

void PaletteHub::taken(const Rgb& colour) { store().pushRecent(colour); }

void PaletteHub::picked(Side side, const Rgb& colour) { meant_[static_cast<int>(side)] = colour; }

void PaletteHub::sideChanged(Side side, const Rgb& from, const Rgb& to) {
  const int k = static_cast<int>(side);
  const std::optional<Rgb> meant = std::exchange(meant_[k], std::nullopt);
  std::optional<Bond>& bond = bonds_[k];
  if (!bond || to == bond->colour) return;  // nothing bound, or the take itself
  // Any other change recorded since the take ended the bond: a fix now is a
  // fix of the bound colour (the take and the fix may be recorded as one,
  // from a colour before the take).
  static_cast<void>(from);
  if (meant == to && window_ && window_->fixTaken(bond->palette, bond->entry, to)) {
    bond->colour = to;
    return;
  }
  bond.reset();
}

QPushButton* AttachInRow(PaletteHub& hub, const ColourScreen& screen) {
  QWidget* w = screen.window;
  // The window grows by a row below the contrast strip, as the 24-bit
  // screen's does for the eyedropper: nothing of the screen moves.
  const Rect strip = contrast::kStrip;
  const Rect area{strip.left, strip.bottom, strip.right, strip.bottom + strip.height()};
  w->resize(w->width(), area.bottom);
  auto* row = new QWidget(w);
  row->setObjectName(QStringLiteral("paletteRow"));
  row->setGeometry(ToQRect(area));
  QPushButton* button = hub.attach(screen, row);
  const QFontMetrics metrics(button->font());
  button->setGeometry(6, 2, metrics.horizontalAdvance(QStringLiteral("Palette")) + 16, area.height() - 4);
  return button;
}

// --- the watch ---

ColourWatch::ColourWatch(std::function<Rgb(Side)> colour, bool pair)
    : colour_(std::move(colour)), pair_(pair), later_(std::make_unique<QTimer>()) {
  later_->setSingleShot(true);
  later_->setInterval(0);
  QObject::connect(later_.get(), &QTimer::timeout, [this] { record(); });
  resync();
}

ColourWatch::~ColourWatch() = default;

void ColourWatch::attach(PaletteHub* hub) {
  hub_ = hub;
  resync();
}

void ColourWatch::resync() {
  fore_ = colour_(Side::Fore);
  back_ = pair_ ? colour_(Side::Back) : fore_;
}

void ColourWatch::changed() {
  if (hub_ && !held_) later_->start();
}

void ColourWatch::record() {
  if (held_ || !hub_) return;
  const Rgb fore = colour_(Side::Fore);
  const Rgb back = pair_ ? colour_(Side::Back) : fore;
  // The background first, so that a change of both leaves the foreground newest.
  if (pair_ && back != back_) {
    hub_->taken(back);
    hub_->sideChanged(Side::Back, back_, back);
  }
  if (fore != fore_) {
    hub_->taken(fore);
    hub_->sideChanged(Side::Fore, fore_, fore);
  }
  fore_ = fore;
  back_ = back;
}

void ColourWatch::release() {
  if (!held_) return;
  held_ = false;
  changed();
}

}  // namespace tintora
