// SPDX-License-Identifier: MIT
// The browser palettes screen: the 216 browser-safe and 40 system-only colours.
//
// Names used here:
//   Tfo5Netscape, fo5Netscape   the browser palettes screen's window class and window
//   ed5Fore, ed5Back      the codes of the foreground and background taken
//   Button2, Button3      buttons to the 24-bit colours and HTML colours screens
//   bu5Hues               the button to the hues screen
//   Button1               the Quit button
#pragma once

#include <memory>

#include "core/palettes/palettes.h"
#include "palettewindow/palettehub.h"
#include "shell/screenwindow.h"

namespace Ui {
class Tfo5Netscape;
}

namespace tintora {

class ContrastStrip;

class Tfo5Netscape : public ScreenWindow, private palettes::NetscapeControls {
  Q_OBJECT

 public:
  Tfo5Netscape(palettes::NetscapeState& state, Shell& shell);
  ~Tfo5Netscape() override;

  Ui::Tfo5Netscape& ui() { return *ui_; }

  // The palette window's button, keys and box entries, and the record of
  // the colours taken here.
  void attachPalette(PaletteHub& hub);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void windowPaint() override;

 private slots:
  void Button2Click();
  void Button3Click();
  void bu5HuesClick();
  void Button1Click();

 private:
  void setForeText(const std::string& text) override;
  void setBackText(const std::string& text) override;
  void drawPreview() override;
  void describePreview();

  std::unique_ptr<Ui::Tfo5Netscape> ui_;
  palettes::NetscapeState& state_;
  palettes::NetscapeScreen logic_;
  QWidget* previewArea_ = nullptr;
  ContrastStrip* strip_ = nullptr;
  ColourWatch watch_{[this](Side s) { return s == Side::Fore ? state_.foreground() : state_.background(); }, true};
};

}  // namespace tintora
