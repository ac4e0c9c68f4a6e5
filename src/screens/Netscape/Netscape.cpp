// SPDX-License-Identifier: MIT
#include "screens/Netscape/Netscape.h"

#include <QMouseEvent>
#include <QPainter>

#include "widgets/accessiblepanel.h"
#include "widgets/contraststrip.h"
#include "widgets/csscopy.h"
#include "widgets/pairscreen.h"
#include "widgets/gridpanel.h"
#include "widgets/quitbutton.h"
#include "look/painting.h"
#include "ui_Netscape.h"

namespace tintora {

// The logic gets this window as its NetscapeControls while the widgets do not exist yet, so it may
// only store the reference. The body then keeps an order: setupUi first, since everything after it
// uses the widgets, and the preview area and strip last, once the state they describe is set up.
Tfo5Netscape::Tfo5Netscape(palettes::NetscapeState& state, Shell& shell)
    : ScreenWindow(shell), ui_(std::make_unique<Ui::Tfo5Netscape>()), state_(state), logic_(state, *this) {
  ui_->setupUi(this);
  setUpWindow(ui_->Button1);
  // Each side's panel is a group named by its caption.
  NamePanel(ui_->pa5Fore, ui_->la5Fore->text());
  NamePanel(ui_->pa5Back, ui_->la5Back->text());
  connect(ui_->Button2, &QPushButton::clicked, this, &Tfo5Netscape::Button2Click);
  connect(ui_->Button3, &QPushButton::clicked, this, &Tfo5Netscape::Button3Click);
  connect(ui_->bu5Hues, &QPushButton::clicked, this, &Tfo5Netscape::bu5HuesClick);
  connect(ui_->Button1, &QPushButton::clicked, this, &Tfo5Netscape::Button1Click);
  MarkQuitButton(ui_->Button1);
  // The two text boxes exist by now, so the logic may fill them. It must not ask for drawPreview
  // here: that goes through previewArea_ and strip_, which are still null.
  logic_.FormCreate();
  // As a click on the square: the box and the preview follow.
  const auto click = [this](int x, int y, Side side) {
    // The side is turned back into a mouse button, so a square taken through a grid panel runs the
    // same logic as a real click at that point.
    logic_.FormMouseUp(side == Side::Fore ? MouseButton::Left : MouseButton::Right, x, y);
  };
  const QStringList actions = {QStringLiteral("Take as foreground"), QStringLiteral("Take as background")};
  // The foreground's square in a panel's codes, if it is there.
  const auto foreIn = [this](const auto& codes) -> std::optional<int> {
    // The state is searched at each call, so the answer follows the current foreground. The first
    // match wins if a code occurs twice.
    for (std::size_t i = 0; i < codes.size(); ++i)
      if (codes[i] == state_.PaletteForeCode) return static_cast<int>(i);
    return std::nullopt;
  };
  auto* browserSafe = new GridPanel(
      this, {.grid = palettes::kLeftPanel,
             .area = palettes::kLeftPanel.bounds(),
             .name = QStringLiteral("PC and Macintosh palette"),
             .description = QStringLiteral("The 216 browser-safe colours, 12 to a row; a left click takes a "
                                           "foreground colour, a right click a background colour"),
             .cellName = [this](int index) {
               // The index counts along the rows, as in paintEvent: 25 is row 2, column 1, both
               // from 0, because 12 * 2 + 1 = 25.
               return QString::fromStdString(state_.BrowserSafeCodes[static_cast<std::size_t>(index)]);
             },
             .startCell = [this, foreIn] { return foreIn(state_.BrowserSafeCodes); },
             .take = click,
             .actions = actions});
  auto* systemOnly = new GridPanel(
      this, {.grid = palettes::kRightPanel,
             .area = palettes::kRightPanel.bounds(),
             .name = QStringLiteral("Macintosh palette"),
             .description = QStringLiteral("40 shades of blue, green, red and grey that only some systems show "
                                           "undithered"),
             .cellName = [](int index) {
               // Two squares to a row here, so index 5 is row 2, column 1. The codes are a fixed
               // table, hence no capture of the window.
               return QString::fromLatin1(palettes::SystemOnlyCodes[static_cast<std::size_t>(index)]);
             },
             .startCell = [foreIn] { return foreIn(palettes::SystemOnlyCodes); },
             .take = click,
             .actions = actions});
  AddGridKeys(this, {browserSafe, systemOnly});
  previewArea_ = AddAccessibleArea(this, palettes::kPreviewField, QStringLiteral("Preview"), QString());
  strip_ = AddPairScreenParts(
      this, {.colour = [this](Side s) { return s == Side::Fore ? state_.foreground() : state_.background(); },
             .take = [this](Side s, const Rgb& c) { logic_.Take(s, c.code()); },
             .foreBox = ui_->ed5Fore,
             .backBox = ui_->ed5Back});
  // Gives the area and the strip their first contents; otherwise they would stay without a pair
  // until the first drawPreview.
  describePreview();
}

// Defined here, where ui_Netscape.h has made Ui::Tfo5Netscape complete, as the unique_ptr needs
// for deleting it.
Tfo5Netscape::~Tfo5Netscape() = default;

void Tfo5Netscape::attachPalette(PaletteHub& hub) {
  watch_.attach(&hub);
  AttachInRow(hub, {.window = this,
                    .colour = [this](Side s) { return s == Side::Fore ? state_.foreground() : state_.background(); },
                    .name = {},
                    .take = [this](Side s, const Rgb& c) {
                      // The same entry as for a fix from the contrast strip, so both ways of
                      // taking a colour follow the same rules.
                      logic_.Take(s, c.code());
                      return QString();
                    }});
  hub.addBoxAction(ui_->ed5Fore, this, Side::Fore);
  hub.addBoxAction(ui_->ed5Back, this, Side::Back);
}

void Tfo5Netscape::setForeText(const std::string& text) { ui_->ed5Fore->setText(QString::fromStdString(text)); }
void Tfo5Netscape::setBackText(const std::string& text) { ui_->ed5Back->setText(QString::fromStdString(text)); }

// Brings the spoken description and the contrast strip in line with the state. It needs
// previewArea_ and strip_ to be set.
void Tfo5Netscape::describePreview() {
  previewArea_->setAccessibleDescription(PreviewDescription(state_.PaletteForeCode, state_.PaletteBackCode));
  strip_->showPair(state_.foreground(), state_.background());
}

// Called by the logic through NetscapeControls. The state must already hold the new colours, since
// the description, the strip and the watch all read them from there.
void Tfo5Netscape::drawPreview() {
  describePreview();
  watch_.changed();
  // Redraws at once instead of waiting for the event loop. paintEvent still runs through all its
  // squares, but Qt clips the drawing to this area.
  repaint(ToQRect(palettes::kPreviewField).adjusted(-1, -1, 0, 0));
}

void Tfo5Netscape::windowPaint() { logic_.FormPaintRefresh(); }

void Tfo5Netscape::paintEvent(QPaintEvent*) {
  using namespace palettes;
  QPainter p(this);
  // Each square's colour is read from its code afresh, on every paint.
  for (int r = 0; r < kLeftRows; ++r)
    for (int c = 0; c < kLeftColumns; ++c)
      DrawOutlinedRect(p, LeftSquare(r, c), Qt::black,
                       ToQColor(CodeColour(state_.BrowserSafeCodes[static_cast<std::size_t>(12 * r + c)])));
  // Two columns to a row: row 5, column 1 takes code 2 * 5 + 1 = 11.
  for (int r = 0; r < kRightRows; ++r)
    for (int c = 0; c < kRightColumns; ++c)
      DrawOutlinedRect(p, RightSquare(r, c), Qt::black,
                       ToQColor(CodeColour(SystemOnlyCodes[static_cast<std::size_t>(2 * r + c)])));
  // The field is filled before the block, which would otherwise be painted over. The block has to
  // stay inside the field, because drawPreview repaints no more than that.
  DrawWideOutlinedRect(p, kPreviewField, Qt::white, ToQColor(state_.background()));
  FillRect(p, kPreviewBlock, ToQColor(state_.foreground()));
}

void Tfo5Netscape::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  // Only a press and a release both on the window's own surface make a click
  // on the window; a release over a label belongs to the label.
  if (!pressBeganOnSurface() || childAt(at)) return;
  // The button goes along because it chooses the side: left for the foreground, right for the
  // background.
  logic_.FormMouseUp(ToMouseButton(event->button()), at.x(), at.y());
}

// The target screen is asked for at the click, not when this window is built.
void Tfo5Netscape::Button2Click() { showScreen(shell_.screens.fo2all()); }
void Tfo5Netscape::Button3Click() { showScreen(shell_.screens.fo3Names()); }
void Tfo5Netscape::bu5HuesClick() { showScreen(shell_.screens.fo4Hues()); }
void Tfo5Netscape::Button1Click() { quit(); }

}  // namespace tintora
