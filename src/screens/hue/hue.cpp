#include "screens/hue/hue.h"

#include "ui_hue.h"

namespace tintora {

Tfo4Hues::Tfo4Hues(Shell& shell) : ScreenWindow(shell), ui_(new Ui::Tfo4Hues) {
  ui_->setupUi(this);
  setUpWindow(ui_->bu4Quit);
  connect(ui_->bu424bit, &QPushButton::clicked, this, &Tfo4Hues::bu424bitClick);
  connect(ui_->bu4Html, &QPushButton::clicked, this, &Tfo4Hues::bu4HtmlClick);
  connect(ui_->Button1, &QPushButton::clicked, this, &Tfo4Hues::Button1Click);
  connect(ui_->bu4Quit, &QPushButton::clicked, this, &Tfo4Hues::bu4QuitClick);
}

Tfo4Hues::~Tfo4Hues() { delete ui_; }

void Tfo4Hues::bu424bitClick() { showScreen(shell_.screens.fo2all); }
void Tfo4Hues::bu4HtmlClick() { showScreen(shell_.screens.fo3Names); }
void Tfo4Hues::Button1Click() { showScreen(shell_.screens.fo5Netscape); }
void Tfo4Hues::bu4QuitClick() { quit(); }

}  // namespace tintora
