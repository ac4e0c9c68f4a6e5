// SPDX-License-Identifier: MIT
#include "app/program.h"

#include "palettewindow/templatedialog.h"

#include "screens/All/All.h"
#include "screens/Namespage/Namespage.h"
#include "screens/Netscape/Netscape.h"
#include "screens/Startform/Startform.h"
#include "screens/hue/hue.h"
#include "palettewindow/palettehub.h"
#include "shell/onewindow.h"

namespace tintora {

// Wires the shell to the screens and owns both. The shell gets callbacks instead of windows, so
// made() builds a colour screen on the first call and returns the same one afterwards. The shell's
// fields and the palette hub are set before the start screen is constructed with that shell. A
// quit through the shell reaches the given exit only if the hub agrees.
Program::Program(ProgramExit& exit, Beeper& beeper, ColourDialog& colourDialog, Layout layout)
    : askingExit_(exit, *this) {
  shell_.exit = &askingExit_;
  shell_.beeper = &beeper;
  shell_.colourDialog = &colourDialog;
  shell_.screens.fo1Start = [this] { return &fo1Start(); };
  shell_.screens.fo2all = [this] { return &fo2all(); };
  shell_.screens.fo3Names = [this] { return &fo3Names(); };
  shell_.screens.fo4Hues = [this] { return &fo4Hues(); };
  shell_.screens.fo5Netscape = [this] { return &fo5Netscape(); };
  paletteHub_ = std::make_unique<PaletteHub>(beeper);
  // "Copy templates…" at the end of every Copy as menu.
  InstallCopyTemplateEditor();

  if (layout == Layout::OneWindow) oneWindow_ = std::make_unique<OneWindow>(shell_);
  fo1Start_ = std::make_unique<Tfo1Start>(shell_);
  if (oneWindow_) oneWindow_->adopt(fo1Start_.get());
}

// Defaulted here, where the included headers complete the types that program.h only declares:
// unique_ptr needs them whole to delete them.
Program::~Program() = default;

template <typename Screen, typename... State>
Screen& Program::made(std::unique_ptr<Screen>& screen, State&... state) {
  if (!screen) {
    screen = std::make_unique<Screen>(state..., shell_);
    screen->attachPalette(*paletteHub_);
    if (oneWindow_) oneWindow_->adopt(screen.get());
  }
  return *screen;
}

Tfo2all& Program::fo2all() { return made(fo2all_, allState_); }
Tfo3Names& Program::fo3Names() { return made(fo3Names_, namesState_); }
Tfo4Hues& Program::fo4Hues() { return made(fo4Hues_, hueState_); }
Tfo5Netscape& Program::fo5Netscape() { return made(fo5Netscape_, netscapeState_); }

void Program::AskingExit::quit() {
  // On a refusal this just returns, and the program runs on.
  if (program_.paletteHub_->mayQuit()) exit_.quit();
}

void Program::start() {
  paletteHub_->restore();
  // Here the start screen is a page, so the one window is told to turn to it.
  if (oneWindow_) return oneWindow_->switchTo(fo1Start_.get(), nullptr);
  fo1Start_->show();
  fo1Start_->activateWindow();
}

}  // namespace tintora
