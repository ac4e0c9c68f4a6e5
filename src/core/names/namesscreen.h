// SPDX-License-Identifier: MIT
// The HTML colour names screen's logic: the current name, its code and
// channels, the patch grid with its frame, and the list.
#pragma once

#include <optional>
#include <string>

#include "core/geometry.h"
#include "core/grid/grid.h"

namespace tintora::names {

struct Point {
  int x, y;
};

// The screen's state. Made, it holds the unit's start: aliceblue current, its
// patch (grid position 97) framed.
struct NamesState {
  NamesState();

  std::string NamesCode;
  int NamesRed = 0, NamesGreen = 0, NamesBlue = 0;
  int NamesIndex = 0;
  int NamesClickX = 0, NamesClickY = 0;
  int NamesPatch = 0;

  Rgb colour() const { return {NamesRed, NamesGreen, NamesBlue}; }
};

// Sets the three channels from NamesCode.
void SplitNamesCode(NamesState& s);
// Sets NamesPatch to the grid position of name number n, or to 1 when there is none.
void FindPatch(NamesState& s, int n);
// Tests (NamesClickX, NamesClickY) against the grid; on a hit sets index to the
// clicked name's list index and NamesCode to its code. A miss changes nothing.
void HitPatch(NamesState& s, int& index);

// Geometry, in window client pixels. The 140 patches: 10 columns of 14
// rows, each 20 by 20 pixels, outlined in black, 30 pixels apart across and
// 29 down; a click takes a patch on it or on the pixel column to its right or
// the pixel row below it. Grid position p (1 to 140) is cell p - 1 in reading order.
inline constexpr Grid kPatches{.left = 315, .top = 15, .columns = 10, .rows = 14, .width = 20, .height = 20,
                               .stepX = 30, .stepY = 29, .hitWidth = 21, .hitHeight = 21};
inline constexpr int kGridRows = kPatches.rows, kGridColumns = kPatches.columns;
Rect PatchRect(int row, int column);
Rgb PatchColour(int position);        // grid position 1 to 140
// The closed square of the frame around a grid position, 2 pixels outside its
// patch: five points, the last equal to the first.
struct Frame {
  Point points[5];
};
Frame FrameAround(int position);
inline constexpr int kFrameWidth = 2;
// The middle of the patch of the name whose code is exactly `colour` (the
// first such name in the list when two share it: aqua before cyan), where a
// click chooses that name; nothing when the colour is none of the 140.
std::optional<Point> PatchPointOf(const Rgb& colour);

inline constexpr Rect kPreview{70, 190, 230, 290};

class NamesControls {
 public:
  virtual ~NamesControls() = default;
  virtual int selection() const = 0;                      // the list's selected index, -1 for none
  virtual void setSelection(int index) = 0;               // selects, and scrolls a new selection into view
  virtual std::string entry(int index) const = 0;         // the list's entry
  virtual void setHexText(const std::string& text) = 0;   // ed3Hex
  virtual void setNameText(const std::string& text) = 0;  // ed3Name
  virtual void drawPreview() = 0;                         // the preview in the current colour, at once
  virtual void drawFrame(bool shown) = 0;                 // the frame at NamesPatch, drawn or erased, at once
};

class NamesScreen {
 public:
  NamesScreen(NamesState& state, NamesControls& controls) : s_(state), controls_(controls) {}

  // A key or mouse button released on the list: its selection becomes current.
  void li3namesMouseUp() { ChooseInList(); }
  void li3namesKeyUp() { ChooseInList(); }
  void ChooseInList();
  // A mouse button released over the window's own surface.
  void FormMouseUp(int x, int y);
  // The list receives the focus: the first name becomes current.
  void li3namesEnter();

  void ShowNamesPreview();
  void DrawPatchFrame(bool shown) { controls_.drawFrame(shown); }

 private:
  NamesState& s_;
  NamesControls& controls_;
};

}  // namespace tintora::names
