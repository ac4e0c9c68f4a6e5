// SPDX-License-Identifier: MIT
#include "screens/Namespage/Namespage.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include "screens/Namespage/NamesList.h"
#include "widgets/contraststrip.h"
#include "widgets/csscopy.h"
#include "widgets/gridpanel.h"
#include "widgets/quitbutton.h"
#include "core/names/colournames.h"
#include "look/painting.h"
#include "ui_Namespage.h"

namespace tintora {

Tfo3Names::Tfo3Names(names::NamesState& state, Shell& shell)
    : ScreenWindow(shell), ui_(std::make_unique<Ui::Tfo3Names>()), state_(state), logic_(state, *this) {
  ui_->setupUi(this);
  setUpWindow(ui_->li3names);
  for (int i = 0; i < ui_->li3names->count(); ++i) ui_->li3names->item(i)->setSizeHint(QSize(0, 13));
  ui_->li3names->installEventFilter(this);
  // The list moves its selection on the press; the handler runs on the release.
  connect(ui_->li3names, &NamesList::mouseReleased, this, [this] { logic_.li3namesMouseUp(); });
  const auto nameAt = [](int index) {
    return static_cast<std::size_t>(names::PatchOrder[static_cast<std::size_t>(index)] - 1);
  };
  auto* patches = new GridPanel(
      this, {.grid = names::kPatches,
             .area = {311, 11, 609, 416},
             .name = QStringLiteral("Colour patches"),
             .description = QStringLiteral("The 140 named colours as patches, 10 to a row from black to white; a "
                                           "click on a patch makes its name current, and a frame marks the current "
                                           "name's patch"),
             .cellName =
                 [nameAt](int index) {
                   return QStringLiteral("%1 %2").arg(QString::fromLatin1(names::ColourNames[nameAt(index)]),
                                                      QString::fromLatin1(names::ColourNameCodes[nameAt(index)]));
                 },
             .startCell = [this]() -> std::optional<int> { return state_.NamesPatch - 1; },
             // As the click on the patch: the list, boxes, preview and frame follow.
             .take = [this](int x, int y, Side) { logic_.FormMouseUp(x, y); },
             .actions = {QStringLiteral("Choose")}});
  AddGridKeys(this, {patches});
  previewArea_ =
      AddAccessibleArea(this, names::kPreview, QStringLiteral("Preview"), QString::fromStdString(state_.NamesCode));
  strip_ = new ContrastStrip(this);
  strip_->showBackground(state_.colour());
  const BoxColour current{[this] { return state_.colour(); },
                          [this] { return QString::fromLatin1(names::ColourNames[static_cast<std::size_t>(state_.NamesIndex)]); }};
  AddWindowCopying(this, current);
  AddCopying(ui_->ed3Hex, current);

  connect(ui_->bu3Quit, &QPushButton::clicked, this, &Tfo3Names::bu3QuitClick);
  MarkQuitButton(ui_->bu3Quit);
  connect(ui_->bu3ToColours, &QPushButton::clicked, this, &Tfo3Names::bu3ToColoursClick);
  connect(ui_->bu3Hues, &QPushButton::clicked, this, &Tfo3Names::bu3HuesClick);
  connect(ui_->bu3Netscape, &QPushButton::clicked, this, &Tfo3Names::bu3NetscapeClick);
}

Tfo3Names::~Tfo3Names() = default;

void Tfo3Names::attachPalette(PaletteHub& hub) {
  watch_.attach(&hub);
  const auto name = [this] { return QString::fromLatin1(names::ColourNames[static_cast<std::size_t>(state_.NamesIndex)]); };
  AttachInRow(hub, {.window = this,
                    .colour = [this](Side) { return state_.colour(); },
                    .name = name,
                    // A colour of the 140 is chosen as a click on its patch would; no other can be.
                    .take = [this](Side, const Rgb& c) {
                      const std::optional<names::Point> at = names::PatchPointOf(c);
                      if (!at)
                        return QStringLiteral("#%1 is not one of the 140 HTML colour names this screen shows")
                            .arg(QString::fromStdString(c.code()));
                      logic_.FormMouseUp(at->x, at->y);
                      return QString();
                    }});
  hub.addBoxAction(ui_->ed3Hex, this, Side::Fore);
}

// --- the controls as the logic sees them ---

int Tfo3Names::selection() const {
  const QList<QListWidgetItem*> selected = ui_->li3names->selectedItems();
  return selected.isEmpty() ? -1 : ui_->li3names->row(selected.first());
}

void Tfo3Names::setSelection(int index) { ui_->li3names->setCurrentRow(index); }

std::string Tfo3Names::entry(int index) const { return ui_->li3names->item(index)->text().toStdString(); }

void Tfo3Names::setHexText(const std::string& text) { ui_->ed3Hex->setText(QString::fromStdString(text)); }

void Tfo3Names::setNameText(const std::string& text) { ui_->ed3Name->setText(QString::fromStdString(text)); }

void Tfo3Names::drawPreview() {
  watch_.changed();
  previewArea_->setAccessibleDescription(QString::fromStdString(state_.NamesCode));
  strip_->showBackground(state_.colour());
  repaint(ToQRect(names::kPreview).adjusted(-1, -1, 0, 0));
}

QRect Tfo3Names::frameArea() const {
  // The frame with a pixel to spare on every side.
  const names::Frame frame = names::FrameAround(state_.NamesPatch);
  return QRect(QPoint(frame.points[0].x - 2, frame.points[0].y - 2),
               QPoint(frame.points[2].x + 1, frame.points[2].y + 1));
}

void Tfo3Names::drawFrame(bool shown) {
  frameShown_ = shown;
  repaint(frameArea());
}

// --- painting ---

void Tfo3Names::paintEvent(QPaintEvent*) {
  QPainter p(this);
  DrawWideOutlinedRect(p, names::kPreview, Qt::white, ToQColor(state_.colour()));
  for (int r = 0; r < names::kGridRows; ++r)
    for (int c = 0; c < names::kGridColumns; ++c)
      DrawOutlinedRect(p, names::PatchRect(r, c), Qt::black, ToQColor(names::PatchColour(10 * r + c + 1)));
  // The frame's closed square, 2 pixels wide, straddles the line through its
  // points: the pixel before each point's coordinate and the one at it.
  if (frameShown_) DrawRing(p, frameArea().adjusted(1, 1, -1, -1), names::kFrameWidth, Qt::black);
}

// --- mouse, keys and focus ---

void Tfo3Names::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  // Only a press and a release both on the window's own surface make a click
  // on the window; a release over a label belongs to the label.
  if (!pressBeganOnSurface() || childAt(at)) return;
  logic_.FormMouseUp(at.x(), at.y());
}

bool Tfo3Names::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ui_->li3names) {
    if (event->type() == QEvent::KeyRelease && !static_cast<QKeyEvent*>(event)->isAutoRepeat()) {
      ui_->li3names->settle();
      logic_.li3namesKeyUp();
      return false;
    }
    if (event->type() == QEvent::FocusIn) {
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      // The focus comes into the list from another control (Tab, Shift+Tab, a
      // click) or, once, when the screen is first shown. The window becoming
      // active again (shown again, back from another application, a dialog or
      // menu closed) only gives back the focus the list already had.
      const bool enters = !listHadFocus_ || (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason);
      listHadFocus_ = true;
      if (enters) {
        ++listEnters_;
        // A mouse press gives the focus before the list sees the press: the
        // list keeps its scroll position, so that the press lands on the
        // entry the user pressed and the release makes that one current.
        QScrollBar* scroll = ui_->li3names->verticalScrollBar();
        const int scrolled = scroll->value();
        logic_.li3namesEnter();
        if (reason == Qt::MouseFocusReason) scroll->setValue(scrolled);
      }
    }
  }
  return ScreenWindow::eventFilter(watched, event);
}

void Tfo3Names::bu3QuitClick() { quit(); }
void Tfo3Names::bu3ToColoursClick() { showScreen(shell_.screens.fo2all()); }
void Tfo3Names::bu3HuesClick() { showScreen(shell_.screens.fo4Hues()); }
void Tfo3Names::bu3NetscapeClick() { showScreen(shell_.screens.fo5Netscape()); }

}  // namespace tintora
