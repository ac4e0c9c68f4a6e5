// SPDX-License-Identifier: MIT
#include "screens/hue/hue.h"

#include <QPainter>
#include <QShowEvent>

#include "widgets/accessiblepanel.h"
#include "widgets/contraststrip.h"
#include "widgets/csscopy.h"
#include "widgets/pairscreen.h"
#include "widgets/quitbutton.h"
#include "look/look.h"
#include "look/painting.h"
#include "ui_hue.h"

namespace tintora {

Tfo4Hues::Tfo4Hues(hue::HueState& state, Shell& shell)
    : ScreenWindow(shell), ui_(std::make_unique<Ui::Tfo4Hues>()), state_(state), logic_(state, *this, *shell.colourDialog) {
  ui_->setupUi(this);
  QFont captionFont = ScreenFont();
  captionFont.setPixelSize(13);
  for (QLabel* caption : {ui_->la4Foreground, ui_->la4Background}) caption->setFont(captionFont);
  NamePanel(ui_->pa4Fore, ui_->la4Foreground->text());
  NamePanel(ui_->pa4Back, ui_->la4Background->text());
  setUpWindow(ui_->bu4Quit);
  previewArea_ = AddAccessibleArea(this, hue::kPreviewField, QStringLiteral("Preview"), QString());
  // A fix is taken as an OK from the colour dialog with that colour.
  strip_ = AddPairScreenParts(
      this, {.colour = [this](Side s) { return s == Side::Fore ? state_.foreground() : state_.background(); },
             .take = [this](Side s, const Rgb& c) { logic_.Take(s, ScreenColourOf(c)); },
             .foreBox = ui_->ed4ForeHex,
             .backBox = ui_->ed4BackHex});
  describePreview();

  connect(ui_->bu424bit, &QPushButton::clicked, this, &Tfo4Hues::bu424bitClick);
  connect(ui_->bu4Html, &QPushButton::clicked, this, &Tfo4Hues::bu4HtmlClick);
  connect(ui_->Button1, &QPushButton::clicked, this, &Tfo4Hues::Button1Click);
  connect(ui_->bu4Quit, &QPushButton::clicked, this, &Tfo4Hues::bu4QuitClick);
  MarkQuitButton(ui_->bu4Quit);
  connect(ui_->bu4Fore, &QPushButton::clicked, this, &Tfo4Hues::bu4ForeClick);
  connect(ui_->bu4Back, &QPushButton::clicked, this, &Tfo4Hues::bu4BackClick);
}

Tfo4Hues::~Tfo4Hues() = default;

void Tfo4Hues::attachPalette(PaletteHub& hub) {
  watch_.attach(&hub);
  AttachInRow(hub, {.window = this,
                    .colour = [this](Side s) { return s == Side::Fore ? state_.foreground() : state_.background(); },
                    .name = {},
                    // As an OK from the colour dialog with that colour.
                    .take = [this](Side s, const Rgb& c) {
                      logic_.Take(s, ScreenColourOf(c));
                      return QString();
                    }});
  hub.addBoxAction(ui_->ed4ForeHex, this, Side::Fore);
  hub.addBoxAction(ui_->ed4BackHex, this, Side::Back);
}

void Tfo4Hues::showEvent(QShowEvent* event) {
  ScreenWindow::showEvent(event);
  // The screen starts again at white on black each time the program switches
  // to it. Only that showing is the program's own (not spontaneous): closing
  // the colour dialog or coming back from another application activates the
  // window, but does not show it again.
  if (!event->spontaneous()) {
    // The program's own reset: no colour the user took.
    watch_.hold();
    logic_.FormActivate();
    describePreview();
    watch_.resync();
    watch_.release();
  }
}

void Tfo4Hues::setText(hue::Box box, const std::string& text) {
  QLineEdit* const boxes[] = {ui_->ed4ForeHex, ui_->ed4ForeRed, ui_->ed4Foregreen, ui_->ed4ForeBlue,
                              ui_->ed4BackHex, ui_->ed4BackRed, ui_->ed4BackGreen, ui_->ed4BackBlue};
  boxes[static_cast<int>(box)]->setText(QString::fromStdString(text));
}

void Tfo4Hues::drawPreview() {
  describePreview();
  watch_.changed();
  repaint(ToQRect(hue::kPreviewField).adjusted(-1, -1, 0, 0));
}

void Tfo4Hues::describePreview() {
  previewArea_->setAccessibleDescription(PreviewDescription(state_.HueForeCode, state_.HueBackCode));
  strip_->showPair(state_.foreground(), state_.background());
}

void Tfo4Hues::paintEvent(QPaintEvent*) {
  QPainter p(this);
  DrawWideOutlinedRect(p, hue::kPreviewField, Qt::white, ToQColor(state_.background()));
  FillRect(p, hue::kPreviewBlock, ToQColor(state_.foreground()));
}

void Tfo4Hues::bu424bitClick() { showScreen(shell_.screens.fo2all()); }
void Tfo4Hues::bu4HtmlClick() { showScreen(shell_.screens.fo3Names()); }
void Tfo4Hues::Button1Click() { showScreen(shell_.screens.fo5Netscape()); }
void Tfo4Hues::bu4QuitClick() { quit(); }
void Tfo4Hues::bu4ForeClick() { logic_.bu4ForeClick(); }
void Tfo4Hues::bu4BackClick() { logic_.bu4BackClick(); }

}  // namespace tintora
