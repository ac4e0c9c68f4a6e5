// SPDX-License-Identifier: MIT
// The 24-bit colours screen: foreground and background set channel by channel,
// as a whole code, by sampling swatches, or snapped to a browser colour.
//
// Names used here:
//   Tfo2all, fo2all             the 24-bit colours screen's window class and window
//   sc2ForeRed .. sc2BackBlue   the six channel scroll bars (Fore/Back, Red/Green/Blue)
//   ed2ForeRedDecimal, ..Hex    a channel's decimal and two-digit hexadecimal boxes
//   ed2ForeHexValue, ed2BackHexValue   the whole six-digit code of each side
//   bu2ForeNavigator, bu2BackNavgator  the "Browser" buttons that snap a side to
//                               the nearest browser-safe colour (the second name
//                               is spelt as the window description has it)
//   bu2Navigator, bu2Hues, bu2ToNames  buttons to the browser palettes, hues and names screens
//   bu2Quit                     the Quit button
#pragma once

#include <array>
#include <memory>
#include <optional>

#include "core/all/allscreen.h"
#include "palettewindow/palettehub.h"
#include "shell/screenwindow.h"

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace Ui {
class Tfo2all;
}

namespace tintora {

class ContrastStrip;
class ScreenPicker;

class Tfo2all : public ScreenWindow, private all::AllControls {
  Q_OBJECT

 public:
  Tfo2all(all::AllState& state, Shell& shell);
  ~Tfo2all() override;

  Ui::Tfo2all& ui() { return *ui_; }
  all::AllScreen& logic() { return logic_; }
  QLineEdit* box(all::Box b) const { return boxes_[static_cast<std::size_t>(b)]; }
  QScrollBar* bar(all::Side s, all::Channel c) const;
  ScreenPicker& picker() { return *picker_; }
  QPushButton* pickButton(all::Side s) const { return pickButtons_[static_cast<std::size_t>(s)]; }

  // How often the window system has asked the window to paint itself (each
  // time the controls are brought into line with the state).
  int paintRefreshCount() const { return paintRefreshes_; }

  // The palette window's button, keys and box entries, and the record of
  // the colours taken here.
  void attachPalette(PaletteHub& hub);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private slots:
  void bu2QuitClick();
  void bu2ToNamesClick();
  void bu2HuesClick();
  void bu2NavigatorClick();
  void bu2ForeNavigatorClick();
  void bu2BackNavgatorClick();

 private:
  // AllControls
  int position(all::Side s, all::Channel c) const override;
  void setPosition(all::Side s, all::Channel c, int value) override;
  std::string text(all::Box b) const override;
  void setText(all::Box b, const std::string& text) override;
  void focusBack(all::Box b) override;
  void drawPreview() override;

  // The window system asks for a paint: the controls are brought into line
  // with the state first, then the window paints.
  void windowPaint() override;
  void paintPreview(QPainter& p) const;
  void describePreview();

  bool boxEvent(all::Box b, QEvent* event);
  // Screen readers learn why an entry was refused (the box's description and
  // an announcement); a box left with a good entry loses that description.
  void refused(all::Box b);
  void boxAccepted(all::Box b);
  bool barKey(QScrollBar* bar, QEvent* event);
  bool bu2QuitKeyPress(QEvent* event);

  // The eyedropper: picks a colour from the screen for one side.
  void addPicking();
  void startPick(all::Side side);
  void showPickState();
  // A paste into a code box that was refused, or whose colour was mapped:
  // beeps on a refusal and says why on the help line.
  void notePaste(bool refused, const QString& line);

  std::unique_ptr<Ui::Tfo2all> ui_;
  all::AllState& state_;
  all::AllScreen logic_;
  std::array<QLineEdit*, all::kBoxCount> boxes_{};
  std::array<QScrollBar*, 6> bars_{};
  QWidget* previewArea_ = nullptr;
  ContrastStrip* strip_ = nullptr;
  ScreenPicker* picker_ = nullptr;
  std::array<QPushButton*, 2> pickButtons_{};
  std::array<QAction*, 2> pickActions_{};
  QLabel* pickHelp_ = nullptr;
  std::optional<all::Side> pickingSide_;
  QString pasteNote_;  // the last paste's line, until the next edit of a code box
  std::optional<all::Box> focusBackRequest_;
  bool puttingFocusBack_ = false;
  int paintRefreshes_ = 0;
  ColourWatch watch_{[this](Side s) { return state_.colour(s); }, true};
  PaletteHub* hub_ = nullptr;  // once attached: told of the eyedropper's picks
};

}  // namespace tintora
