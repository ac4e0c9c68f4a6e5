// SPDX-License-Identifier: MIT
#include "core/names/namesscreen.h"

#include "colour/colourtext.h"
#include "core/names/colournames.h"

namespace tintora::names {

namespace {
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
  for (int p = 1; p <= kNameCount; ++p)
    if (PatchOrder[static_cast<std::size_t>(p - 1)] == n) {
      s.NamesPatch = p;
      return;
    }
  s.NamesPatch = 1;
}

void HitPatch(NamesState& s, int& index) {
  const int x = s.NamesClickX;
  const int y = s.NamesClickY;
  if (x < 315 || y < 15) return;
  const int c = (x - 315) / 30;
  if (x - 315 - 30 * c > 20) return;
  const int r = (y - 15) / 29;
  if (y - 15 - 29 * r > 20) return;
  if (c > 9 || r > 13) return;
  const int n = PatchOrder[static_cast<std::size_t>(10 * r + c)];
  index = n - 1;
  s.NamesCode = CodeOf(n - 1);
  SplitNamesCode(s);
}

Rect PatchRect(int row, int column) { return {315 + 30 * column, 15 + 29 * row, 335 + 30 * column, 35 + 29 * row}; }

Rgb PatchColour(int position) { return Rgb::FromPairs(CodeOf(PatchOrder[static_cast<std::size_t>(position - 1)] - 1)); }

Frame FrameAround(int position) {
  const int r = (position - 1) / 10;
  const int c = position - 1 - 10 * r;
  const int left = 313 + 30 * c, top = 13 + 29 * r, right = 337 + 30 * c, bottom = 37 + 29 * r;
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
