// SPDX-License-Identifier: MIT
// The user's own copy forms: named templates with placeholders (see
// formats/copytemplate.h), kept in the settings file
// ($XDG_CONFIG_HOME/tintora/tintora.conf) and offered in every "Copy as" menu
// after the built-in forms. One of them may stand in for #RRGGBB as what
// Ctrl+Shift+C copies.
#pragma once

#include <QString>

#include <functional>
#include <vector>

#include "colour/rgb.h"

class QMenu;
class QWidget;

namespace tintora {

struct CopyTemplate {
  QString name;  // shown in the menus
  QString text;  // the template, e.g. "--brand: {HEX};"
  friend bool operator==(const CopyTemplate&, const CopyTemplate&) = default;
};

// The templates as saved, in the user's order.
std::vector<CopyTemplate> LoadCopyTemplates();
void SaveCopyTemplates(const std::vector<CopyTemplate>& templates);

// The name of the template Ctrl+Shift+C copies with; empty for #RRGGBB.
QString ShortcutTemplateName();
void SetShortcutTemplateName(const QString& name);

// What Ctrl+Shift+C copies for a colour: the chosen template filled in, or
// #RRGGBB when none is chosen or the chosen one is gone, faulty or gives an
// empty text. A colour with no name of its own is named by its CSS name, if
// it has one, for {NAME} and {IDENT}.
QString ShortcutCopyText(const Rgb& colour, const QString& name);

// Appends to a "Copy as" menu one entry a sound template (its name and the
// text it gives, copied when chosen), then "Copy templates…" when a way to
// edit them has been set.
void AppendTemplateActions(QMenu* copyAs, const Rgb& colour, const QString& name);

// The text cut to at most `most` characters, its end shown by "…".
QString CutForShow(const QString& text, int most);

// How "Copy templates…" opens the editor, with the menu's window as parent.
void SetTemplateEditorOpener(std::function<void(QWidget* parent)> open);

}  // namespace tintora
