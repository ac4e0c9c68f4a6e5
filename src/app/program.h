// SPDX-License-Identifier: MIT
// The program: each screen unit's state, created in the units' start-up
// order, then the start screen's window, hidden until start(). A colour
// screen's window is made, hidden, the first time anything asks for it.
#pragma once

#include <memory>

#include "core/all/allscreen.h"
#include "core/hue/hue.h"
#include "core/names/namesscreen.h"
#include "core/palettes/palettes.h"
#include "shell/shell.h"

namespace tintora {

class Tfo1Start;
class Tfo2all;
class Tfo3Names;
class Tfo4Hues;
class Tfo5Netscape;
class OneWindow;
class PaletteHub;

// Each screen a window of its own (X11), or all five pages of one window
// (Wayland, where the compositor would place every window anew).
enum class Layout { Windows, OneWindow };

class Program {
 public:
  // exit, beeper and colourDialog must outlive the program.
  Program(ProgramExit& exit, Beeper& beeper, ColourDialog& colourDialog, Layout layout = Layout::Windows);
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;
  ~Program();

  // Shows the start screen, the main window; the others stay hidden.
  void start();

  Shell& shell() { return shell_; }
  all::AllState& allState() { return allState_; }
  palettes::NetscapeState& netscapeState() { return netscapeState_; }
  hue::HueState& hueState() { return hueState_; }
  names::NamesState& namesState() { return namesState_; }

  Tfo1Start& fo1Start() { return *fo1Start_; }
  Tfo2all& fo2all();
  Tfo3Names& fo3Names();
  Tfo4Hues& fo4Hues();
  Tfo5Netscape& fo5Netscape();
  // The one window in that layout, else null.
  OneWindow* oneWindow() { return oneWindow_.get(); }
  // The saved palettes' window and its ties to the colour screens.
  PaletteHub& paletteHub() { return *paletteHub_; }

 private:
  // The screen's window, made (with its palette button) if it is not yet.
  template <typename Screen, typename... State>
  Screen& made(std::unique_ptr<Screen>& screen, State&... state);

  // The units' state, in their start-up order: Namespage, All, hue, Netscape,
  // Startform. Members are initialised in the order they are declared.
  names::NamesState namesState_;
  all::AllState allState_;
  hue::HueState hueState_;
  palettes::NetscapeState netscapeState_;

  // The screens' Quit: first asks whether changes that could not be saved
  // may be lost, then ends the program through the given exit.
  class AskingExit final : public ProgramExit {
   public:
    AskingExit(ProgramExit& exit, Program& program) : exit_(exit), program_(program) {}
    void quit() override;

   private:
    ProgramExit& exit_;
    Program& program_;
  };
  AskingExit askingExit_;

  Shell shell_;
  // Before the screens, which hold it; it builds nothing until it is used.
  std::unique_ptr<PaletteHub> paletteHub_;
  // Before the screens: its pages go before it does.
  std::unique_ptr<OneWindow> oneWindow_;
  std::unique_ptr<Tfo1Start> fo1Start_;
  std::unique_ptr<Tfo2all> fo2all_;
  std::unique_ptr<Tfo3Names> fo3Names_;
  std::unique_ptr<Tfo4Hues> fo4Hues_;
  std::unique_ptr<Tfo5Netscape> fo5Netscape_;
};

}  // namespace tintora
