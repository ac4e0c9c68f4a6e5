#include "screens/Netscape/Netscape.h"

#include "ui_Netscape.h"

namespace tintora {

Tfo5Netscape::Tfo5Netscape(Shell& shell) : ScreenWindow(shell), ui_(new Ui::Tfo5Netscape) {
  ui_->setupUi(this);
  setUpWindow();
  connect(ui_->Button2, &QPushButton::clicked, this, &Tfo5Netscape::Button2Click);
  connect(ui_->Button3, &QPushButton::clicked, this, &Tfo5Netscape::Button3Click);
  connect(ui_->bu5Hues, &QPushButton::clicked, this, &Tfo5Netscape::bu5HuesClick);
  connect(ui_->Button1, &QPushButton::clicked, this, &Tfo5Netscape::Button1Click);
}

Tfo5Netscape::~Tfo5Netscape() { delete ui_; }

void Tfo5Netscape::Button2Click() { showScreen(shell_.screens.fo2all); }
void Tfo5Netscape::Button3Click() { showScreen(shell_.screens.fo3Names); }
void Tfo5Netscape::bu5HuesClick() { showScreen(shell_.screens.fo4Hues); }
void Tfo5Netscape::Button1Click() { quit(); }

}  // namespace tintora
