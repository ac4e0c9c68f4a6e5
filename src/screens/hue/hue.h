// SPDX-License-Identifier: MIT
// The hues screen: foreground and background from the colour dialog.
//
// Names used here:
//   Tfo4Hues, fo4Hues     the hues screen's window class and window
//   bu4Fore, bu4Back      "Select" buttons that open the colour dialog for a side
//   ed4ForeHex, ed4ForeRed, ed4Foregreen, ed4ForeBlue   the foreground's code and
//                         channels (read-only; the green box's name is spelt so)
//   ed4BackHex .. ed4BackBlue   the same for the background
//   la4Foreground, la4Background   the sides' captions
//   bu424bit, bu4Html     buttons to the 24-bit and HTML colours screens
//   Button1               the button to the browser palettes screen
//   bu4Quit               the Quit button
#pragma once

#include <memory>

#include "core/hue/hue.h"
#include "palettewindow/palettehub.h"
#include "shell/screenwindow.h"

class QLineEdit;

namespace Ui {
class Tfo4Hues;
}

namespace tintora {

class ContrastStrip;

class Tfo4Hues : public ScreenWindow, private hue::HueControls {
  Q_OBJECT

 public:
  Tfo4Hues(hue::HueState& state, Shell& shell);
  ~Tfo4Hues() override;

  Ui::Tfo4Hues& ui() { return *ui_; }

  // The palette window's button, keys and box entries, and the record of
  // the colours taken here.
  void attachPalette(PaletteHub& hub);

 protected:
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private slots:
  void bu424bitClick();
  void bu4HtmlClick();
  void Button1Click();
  void bu4QuitClick();
  void bu4ForeClick();
  void bu4BackClick();

 private:
  void setText(hue::Box box, const std::string& text) override;
  void drawPreview() override;
  void describePreview();

  std::unique_ptr<Ui::Tfo4Hues> ui_;
  hue::HueState& state_;
  hue::HueScreen logic_;
  QWidget* previewArea_ = nullptr;
  ContrastStrip* strip_ = nullptr;
  ColourWatch watch_{[this](Side s) { return s == Side::Fore ? state_.foreground() : state_.background(); }, true};
};

}  // namespace tintora
