// SPDX-License-Identifier: MIT
#include "core/names/namesscreen.h"

#include "colour/colourtext.h"
#include "core/names/colournames.h"

namespace tintora::names {

namespace {
// Keeps one current colour name consistent across the list, the patch grid, the text boxes and the
// preview. A list choice, a click on the grid or focus entering the list each sets the code and
// index, finds the matching patch and redraws. List indexes start at 0, while name numbers and
// grid positions start at 1, hence the many additions and subtractions of one.
std::string CodeOf(int listIndex) { return ColourNameCodes[static_cast<std::size_t>(listIndex)]; }
}  // namespace

NamesState::NamesState() : NamesCode(CodeOf(0)) {
  SplitNamesCode(*this);
  FindPatch(*this, 1);
}

void SplitNamesCode(NamesState& s) {
  const Rgb colour = Rgb::FromPairs(s.NamesCode);
  s.NamesRed = colour.red;
  s.NamesGreen = colour.green;
  s.NamesBlue = colour.blue;
}

void FindPatch(NamesState& s, int n) {
  // PatchOrder maps positions to names, so going from a name to its position takes a search.
  for (int p = 1; p <= kNameCount; ++p)
    if (PatchOrder[static_cast<std::size_t>(p - 1)] == n) {
      s.NamesPatch = p;
      return;
    }
  s.NamesPatch = 1;
}

void HitPatch(NamesState& s, int& index) {
  const auto cell = CellAt(kPatches, s.NamesClickX, s.NamesClickY);
  if (!cell) return;
  // A click at (350, 50) falls in column 1, row 1, which is cell 11 and so grid position 12.
  const int n = PatchOrder[static_cast<std::size_t>(kPatches.indexOf(*cell))];
  index = n - 1;
  s.NamesCode = CodeOf(n - 1);
  SplitNamesCode(s);
}

std::optional<Point> PatchPointOf(const Rgb& colour) {
  for (int n = 1; n <= kNameCount; ++n) {
    if (Rgb::FromPairs(CodeOf(n - 1)) != colour) continue;
    for (int p = 1; p <= kNameCount; ++p)
      if (PatchOrder[static_cast<std::size_t>(p - 1)] == n) {
        const Rect patch = CellRect(kPatches, kPatches.cellOf(p - 1));
        // For position 1 this gives (325, 25), well inside the click area.
        return Point{patch.left + patch.width() / 2, patch.top + patch.height() / 2};
      }
  }
  return std::nullopt;
}

Rect PatchRect(int row, int column) { return CellRect(kPatches, {column, row}); }

Rgb PatchColour(int position) { return Rgb::FromPairs(CodeOf(PatchOrder[static_cast<std::size_t>(position - 1)] - 1)); }

Frame FrameAround(int position) {
  const Rect patch = CellRect(kPatches, kPatches.cellOf(position - 1));
  // Position 1 has its patch at 315 to 335 across, so its frame runs from 313 to 337.
  const int left = patch.left - kFrameWidth, top = patch.top - kFrameWidth;
  const int right = patch.right + kFrameWidth, bottom = patch.bottom + kFrameWidth;
  return {{{left, top}, {right, top}, {right, bottom}, {left, bottom}, {left, top}}};
}

void NamesScreen::ShowNamesPreview() {
  SplitNamesCode(s_);
  controls_.drawPreview();
}

void NamesScreen::ChooseInList() {
  const int selected = controls_.selection();
  // The list always has a selection once it has had the focus; before that a
  // release has nothing to choose.
  if (selected < 0 || selected >= kNameCount) return;
  // Erase the frame before FindPatch changes NamesPatch, because drawFrame works at the position
  // held there.
  DrawPatchFrame(false);
  s_.NamesCode = CodeOf(selected);
  controls_.setHexText(s_.NamesCode);
  s_.NamesIndex = selected;
  FindPatch(s_, s_.NamesIndex + 1);
  controls_.setNameText(controls_.entry(s_.NamesIndex));
  ShowNamesPreview();
  DrawPatchFrame(true);
}

void NamesScreen::FormMouseUp(int x, int y) {
  DrawPatchFrame(false);
  s_.NamesClickX = x;
  s_.NamesClickY = y;
  // NamesIndex is passed by reference and updated on a hit. After a miss the steps below simply
  // show the current name again.
  HitPatch(s_, s_.NamesIndex);
  if (controls_.selection() != s_.NamesIndex) controls_.setSelection(s_.NamesIndex);
  FindPatch(s_, s_.NamesIndex + 1);
  controls_.setHexText(s_.NamesCode);
  controls_.setNameText(controls_.entry(s_.NamesIndex));
  ShowNamesPreview();
  DrawPatchFrame(true);
}

void NamesScreen::li3namesEnter() {
  // Besides the list, the boxes and the preview, the frame and NamesIndex move
  // to the first name too, so that all of them always name one colour.
  DrawPatchFrame(false);
  controls_.setSelection(0);
  controls_.setHexText(CodeOf(0));
  s_.NamesCode = CodeOf(0);
  controls_.setNameText(controls_.entry(0));
  s_.NamesIndex = 0;
  FindPatch(s_, 1);
  ShowNamesPreview();
  DrawPatchFrame(true);
}

}  // namespace tintora::names
