// SPDX-License-Identifier: MIT
#include "app/program.h"

#include "palettewindow/templatedialog.h"

#include "screens/All/All.h"
#include "screens/Namespage/Namespage.h"
#include "screens/Netscape/Netscape.h"
#include "screens/Startform/Startform.h"
#include "screens/hue/hue.h"
#include "shell/onewindow.h"

namespace tintora {

Program::Program(ProgramExit& exit, Beeper& beeper, ColourDialog& colourDialog, Layout layout) {
  shell_.exit = &exit;
  shell_.beeper = &beeper;
  shell_.colourDialog = &colourDialog;
  // "Copy templates…" at the end of every Copy as menu.
  InstallCopyTemplateEditor();

  fo1Start_ = std::make_unique<Tfo1Start>(shell_);
  shell_.screens.fo1Start = fo1Start_.get();
  fo2all_ = std::make_unique<Tfo2all>(allState_, shell_);
  shell_.screens.fo2all = fo2all_.get();
  fo3Names_ = std::make_unique<Tfo3Names>(namesState_, shell_);
  shell_.screens.fo3Names = fo3Names_.get();
  fo4Hues_ = std::make_unique<Tfo4Hues>(hueState_, shell_);
  shell_.screens.fo4Hues = fo4Hues_.get();
  fo5Netscape_ = std::make_unique<Tfo5Netscape>(netscapeState_, shell_);
  shell_.screens.fo5Netscape = fo5Netscape_.get();
  if (layout == Layout::OneWindow) {
    oneWindow_ = std::make_unique<OneWindow>(shell_);
    oneWindow_->adopt({fo1Start_.get(), fo2all_.get(), fo3Names_.get(), fo4Hues_.get(), fo5Netscape_.get()});
  }
}

Program::~Program() = default;

void Program::start() {
  if (oneWindow_) return oneWindow_->switchTo(fo1Start_.get(), nullptr);
  fo1Start_->show();
  fo1Start_->activateWindow();
}

}  // namespace tintora
