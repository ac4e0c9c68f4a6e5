// SPDX-License-Identifier: MIT
// What ties the palette window to the colour screens: F9 and a "Palette"
// button on each screen open and close it, Ctrl+D adds the screen's
// foreground (Ctrl+Shift+D its background) to the palette shown, a code box's
// menu adds its side, a swatch is taken by the colour screen shown last, and
// the colours the user takes are recorded as recent.
//
// Nothing is read or built before it is needed: the store is opened at the
// first add, take or recorded colour, the window is built the first time it
// is shown or added to. Whether the window was open, its place and its size
// are kept in $XDG_CONFIG_HOME/tintora/tintora.ini; a window left open comes
// back with the first colour screen shown, never with the start screen.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "colour/rgb.h"
#include "core/platform.h"
#include "core/side.h"

class QLineEdit;
class QTimer;
class QPushButton;
class QWidget;

namespace tintora {

namespace saved {
class PaletteStore;
}
class PaletteWindow;

// What a colour screen offers the palette window.
struct ColourScreen {
  QWidget* window = nullptr;
  std::function<Rgb(Side)> colour;                 // the colour the screen holds for a side
  std::function<QString()> name;                   // the name its colour has there (names screen), or none
  // Takes a colour for a side through the screen's own path: an empty text,
  // or why the screen cannot take it.
  std::function<QString(Side, const Rgb&)> take;
};

class PaletteHub final : public QObject {
  Q_OBJECT

 public:
  explicit PaletteHub(Beeper& beeper, QObject* parent = nullptr);
  ~PaletteHub() override;

  // Gives a screen F9, Ctrl+D and Ctrl+Shift+D, and makes its "Palette"
  // button in `row` for the screen to place (never a Tab stop).
  QPushButton* attach(const ColourScreen& screen, QWidget* row);
  // "Add to palette" in a code box's context menu, for its side.
  void addBoxAction(QLineEdit* box, QWidget* screen, Side side);

  // A colour became a foreground or background by the user's act.
  void taken(const Rgb& colour);
  // The eyedropper took a colour for a side of its screen.
  void picked(Side side, const Rgb& colour);
  // A side of the screen shown last went from one colour to another by the
  // user's act. A swatch of a linked palette taken for that side follows a
  // fix from the screen's contrast strip or a colour the eyedropper took
  // into its file; any other change ends that bond.
  void sideChanged(Side side, const Rgb& from, const Rgb& to);

  // At start: the first colour screen shown brings the window back when it
  // was open when the program last ended. Reads nothing now.
  void restore();
  // Before the program ends: true when every change is on disk, or when the
  // user, told what could not be saved, chooses to quit all the same.
  bool mayQuit();
  void toggleWindow();
  void showWindow();
  void hideWindow();
  // Adds a screen's colour of a side to the palette shown.
  void add(QWidget* screen, Side side);
  // Takes a colour as a side of the colour screen shown last; an empty text,
  // or why not (after the beep).
  QString take(Side side, const Rgb& colour);

  saved::PaletteStore& store();
  PaletteWindow& window();
  bool hasWindow() const { return window_ != nullptr; }
  bool storeOpen() const { return store_ != nullptr; }
  QWidget* lastScreen() const { return last_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  const ColourScreen* find(const QWidget* screen) const;
  void saveGeometry();
  void restoreNow();

  // A swatch of a linked palette taken for a side of the screen, while the
  // side still holds its colour.
  struct Bond {
    QString palette;
    std::uint64_t entry = 0;
    Rgb colour;
  };
  std::optional<Bond> bonds_[2];
  // A strip's fix or an eyedropper's pick for a side, until its change is recorded.
  std::optional<Rgb> meant_[2];

  Beeper& beeper_;
  std::vector<ColourScreen> screens_;
  QPointer<QWidget> last_;
  bool restorePending_ = false;
  std::unique_ptr<saved::PaletteStore> store_;
  std::unique_ptr<PaletteWindow> window_;
};

// attach() for a screen without a row of its own for the button: the window
// grows by a row below the contrast strip, which holds the button.
QPushButton* AttachInRow(PaletteHub& hub, const ColourScreen& screen);

// Records the colours a screen takes. The screen calls changed() wherever
// its preview is redrawn; once the event that changed it has been handled,
// each side whose colour differs from the one last recorded is recorded (so
// the steps of one act, a channel at a time, count as one colour). Between
// hold() and release() (a scroll bar dragged, an arrow key held on it)
// nothing is recorded until the release, which records the end result once.
class ColourWatch {
 public:
  // colour: the screen's colour of a side; pair: false for a screen of one
  // colour (the names screen), which records only the foreground.
  ColourWatch(std::function<Rgb(Side)> colour, bool pair);
  ~ColourWatch();

  void attach(PaletteHub* hub);
  void changed();
  void hold() { held_ = true; }
  void release();
  // Takes the screen's colours as recorded, recording nothing (a change the
  // program made by itself).
  void resync();

 private:
  void record();

  std::function<Rgb(Side)> colour_;
  bool pair_;
  PaletteHub* hub_ = nullptr;
  bool held_ = false;
  Rgb fore_, back_;
  std::unique_ptr<QTimer> later_;
};

}  // namespace tintora
