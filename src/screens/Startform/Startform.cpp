// SPDX-License-Identifier: MIT
#include "screens/Startform/Startform.h"

#include "look/look.h"
#include "ui_Startform.h"
#include "widgets/quitbutton.h"

namespace tintora {

// Unlike the screens that take colours, this one has no state or logic object: its buttons only
// switch screens or quit.
Tfo1Start::Tfo1Start(Shell& shell) : ScreenWindow(shell), ui_(std::make_unique<Ui::Tfo1Start>()) {
  ui_->setupUi(this);
  // Every text on this screen is fixed and in characters the fonts hold.
  setUpWindow(ui_->bu124bit, OwnTextFont(ScreenFont()));

  ui_->la1Title->setFont(OwnTextFont(TitleFont()));
  SetTextColour(ui_->la1Title, Qt::darkBlue);
  SetTextColour(ui_->la1version, Qt::darkBlue);
  SetTextColour(ui_->la1Suggestions, Qt::red);
  // Comes after setFont, because the room the title needs depends on its font.
  AutoSizeLabel(ui_->la1Title);

  connect(ui_->bu124bit, &QPushButton::clicked, this, &Tfo1Start::bu124bitClick);
  connect(ui_->bu1Quit, &QPushButton::clicked, this, &Tfo1Start::bu1QuitClick);
  MarkQuitButton(ui_->bu1Quit);
  connect(ui_->bu1names, &QPushButton::clicked, this, &Tfo1Start::bu1namesClick);
  // Button1 leads to the hues screen here, but the same name is the Quit button on the browser
  // palettes screen, so check the window before copying a connection.
  connect(ui_->Button1, &QPushButton::clicked, this, &Tfo1Start::Button1Click);
  connect(ui_->bu1Netscape, &QPushButton::clicked, this, &Tfo1Start::bu1NetscapeClick);
}

// Kept out of the header, where Ui::Tfo1Start is only declared and the unique_ptr could not delete
// it.
Tfo1Start::~Tfo1Start() = default;

void Tfo1Start::bu124bitClick() { showScreen(shell_.screens.fo2all()); }
void Tfo1Start::bu1QuitClick() { quit(); }
void Tfo1Start::bu1namesClick() { showScreen(shell_.screens.fo3Names()); }
void Tfo1Start::Button1Click() { showScreen(shell_.screens.fo4Hues()); }
void Tfo1Start::bu1NetscapeClick() { showScreen(shell_.screens.fo5Netscape()); }

}  // namespace tintora
