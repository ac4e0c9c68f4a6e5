// SPDX-License-Identifier: MIT
// The HTML colour names screen: the 140 names, their codes, a preview and the
// patch grid with a frame around the current name's patch.
//
// Names used here:
//   Tfo3Names, fo3Names   the HTML colour names screen's window class and window
//   li3names              the list of the 140 names
//   ed3Name, ed3Hex       the current name and its code
//   bu3ToColours, bu3Hues, bu3Netscape   buttons to the 24-bit, hues and browser palettes screens
//   bu3Quit               the Quit button
#pragma once

#include <memory>

#include "core/names/namesscreen.h"
#include "palettewindow/palettehub.h"
#include "shell/screenwindow.h"

namespace Ui {
class Tfo3Names;
}

namespace tintora {

class ContrastStrip;

class Tfo3Names : public ScreenWindow, private names::NamesControls {
  Q_OBJECT

 public:
  Tfo3Names(names::NamesState& state, Shell& shell);
  ~Tfo3Names() override;

  Ui::Tfo3Names& ui() { return *ui_; }

  // How often the list's focus handler has run.
  int listEnterCount() const { return listEnters_; }

  // The palette window's button, keys and box entries, and the record of
  // the colours taken here.
  void attachPalette(PaletteHub& hub);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private slots:
  void bu3QuitClick();
  void bu3ToColoursClick();
  void bu3HuesClick();
  void bu3NetscapeClick();

 private:
  int selection() const override;
  void setSelection(int index) override;
  std::string entry(int index) const override;
  void setHexText(const std::string& text) override;
  void setNameText(const std::string& text) override;
  void drawPreview() override;
  void drawFrame(bool shown) override;

  QRect frameArea() const;

  std::unique_ptr<Ui::Tfo3Names> ui_;
  names::NamesState& state_;
  names::NamesScreen logic_;
  QWidget* previewArea_ = nullptr;
  ContrastStrip* strip_ = nullptr;
  bool frameShown_ = true;
  bool listHadFocus_ = false;
  int listEnters_ = 0;
  ColourWatch watch_{[this](Side) { return state_.colour(); }, false};
};

}  // namespace tintora
