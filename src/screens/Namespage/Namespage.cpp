#include "screens/Namespage/Namespage.h"

#include "ui_Namespage.h"

namespace tintora {

Tfo3Names::Tfo3Names(Shell& shell) : ScreenWindow(shell), ui_(new Ui::Tfo3Names) {
  ui_->setupUi(this);
  setUpWindow(ui_->bu3Quit);
  connect(ui_->bu3Quit, &QPushButton::clicked, this, &Tfo3Names::bu3QuitClick);
  connect(ui_->bu3ToColours, &QPushButton::clicked, this, &Tfo3Names::bu3ToColoursClick);
  connect(ui_->bu3Hues, &QPushButton::clicked, this, &Tfo3Names::bu3HuesClick);
  connect(ui_->bu3Netscape, &QPushButton::clicked, this, &Tfo3Names::bu3NetscapeClick);
}

Tfo3Names::~Tfo3Names() { delete ui_; }

void Tfo3Names::bu3QuitClick() { quit(); }
void Tfo3Names::bu3ToColoursClick() { showScreen(shell_.screens.fo2all); }
void Tfo3Names::bu3HuesClick() { showScreen(shell_.screens.fo4Hues); }
void Tfo3Names::bu3NetscapeClick() { showScreen(shell_.screens.fo5Netscape); }

}  // namespace tintora
