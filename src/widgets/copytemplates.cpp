// SPDX-License-Identifier: MIT
#include "widgets/copytemplates.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QSettings>

#include <optional>

#include "colour/css.h"
#include "formats/copytemplate.h"
#include "palette/naming.h"

namespace tintora {

namespace {

const QString kGroup = QStringLiteral("copyTemplates");
const QString kShortcutKey = QStringLiteral("copyTemplates/shortcut");

QSettings Settings() { return QSettings(QStringLiteral("tintora"), QStringLiteral("tintora")); }

std::function<void(QWidget*)>& Opener() {
  static std::function<void(QWidget*)> open;
  return open;
}

// The template filled in; nothing for a faulty template or one that gives an
// empty text, which would only empty the clipboard. A colour without a name
// of its own (the 24-bit screen's) goes by its CSS name where it has one.
std::optional<QString> Expand(const CopyTemplate& t, const Rgb& colour, const QString& name) {
  const std::string named = name.isEmpty() ? saved::CssNameOf(colour) : name.toStdString();
  const auto text = formats::ExpandTemplate(t.text.toStdString(), {named, colour});
  if (!text || text->empty()) return std::nullopt;
  return QString::fromStdString(*text);
}

QString ForMenu(QString text) { return text.replace(QLatin1Char('&'), QStringLiteral("&&")); }

}  // namespace

QString CutForShow(const QString& text, int most) {
  if (text.size() <= most) return text;
  qsizetype end = most - 1;
  // Not between the halves of a surrogate pair.
  if (end > 0 && text.at(end).isLowSurrogate()) --end;
  return text.left(end) + QChar(0x2026);
}

namespace {

}  // namespace

std::vector<CopyTemplate> LoadCopyTemplates() {
  QSettings settings = Settings();
  std::vector<CopyTemplate> templates;
  const int count = settings.beginReadArray(kGroup);
  for (int k = 0; k < count; ++k) {
    settings.setArrayIndex(k);
    templates.push_back({settings.value(QStringLiteral("name")).toString(),
                         settings.value(QStringLiteral("text")).toString()});
  }
  settings.endArray();
  return templates;
}

void SaveCopyTemplates(const std::vector<CopyTemplate>& templates) {
  QSettings settings = Settings();
  settings.remove(kGroup);
  settings.beginWriteArray(kGroup, static_cast<int>(templates.size()));
  for (std::size_t k = 0; k < templates.size(); ++k) {
    settings.setArrayIndex(static_cast<int>(k));
    settings.setValue(QStringLiteral("name"), templates[k].name);
    settings.setValue(QStringLiteral("text"), templates[k].text);
  }
  settings.endArray();
  settings.sync();
}

QString ShortcutTemplateName() { return Settings().value(kShortcutKey).toString(); }

void SetShortcutTemplateName(const QString& name) {
  QSettings settings = Settings();
  if (name.isEmpty())
    settings.remove(kShortcutKey);
  else
    settings.setValue(kShortcutKey, name);
  settings.sync();
}

QString ShortcutCopyText(const Rgb& colour, const QString& name) {
  const QString chosen = ShortcutTemplateName();
  if (!chosen.isEmpty())
    for (const CopyTemplate& t : LoadCopyTemplates())
      if (t.name == chosen)
        if (const auto text = Expand(t, colour, name)) return *text;
  return QString::fromStdString(CssHex(colour));
}

void AppendTemplateActions(QMenu* copyAs, const Rgb& colour, const QString& name) {
  bool separated = false;
  for (const CopyTemplate& t : LoadCopyTemplates()) {
    const auto text = Expand(t, colour, name);
    if (!text) continue;
    if (!separated) copyAs->addSeparator();
    separated = true;
    // A long template stays a line of the menu; the whole text is copied.
    QAction* action =
        copyAs->addAction(ForMenu(CutForShow(t.name, 30)) + QStringLiteral(": ") + ForMenu(CutForShow(*text, 60)));
    action->setObjectName(QStringLiteral("copyTemplate"));
    const QString copied = *text;
    QObject::connect(action, &QAction::triggered, [copied] { QGuiApplication::clipboard()->setText(copied); });
  }
  if (Opener()) {
    copyAs->addSeparator();
    QAction* edit = copyAs->addAction(QStringLiteral("Copy &templates…"));
    edit->setObjectName(QStringLiteral("editCopyTemplates"));
    // The window of the box the menu belongs to, not the menu's own popup.
    QWidget* parent = copyAs->parentWidget();
    while (qobject_cast<QMenu*>(parent)) parent = parent->parentWidget();
    if (parent) parent = parent->window();
    QObject::connect(edit, &QAction::triggered, [parent] {
      if (Opener()) Opener()(parent);
    });
  }
}

void SetTemplateEditorOpener(std::function<void(QWidget* parent)> open) { Opener() = std::move(open); }

}  // namespace tintora
