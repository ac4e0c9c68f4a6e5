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
// #RRGGBB when none is chosen or the chosen one is gone or faulty.
QString ShortcutCopyText(const Rgb& colour, const QString& name);

// Appends to a "Copy as" menu one entry a sound template (its name and the
// text it gives, copied when chosen), then "Copy templates…" when a way to
// edit them has been set.
void AppendTemplateActions(QMenu* copyAs, const Rgb& colour, const QString& name);

// How "Copy templates…" opens the editor, with the menu's window as parent.
void SetTemplateEditorOpener(std::function<void(QWidget* parent)> open);

}  // namespace tintora
