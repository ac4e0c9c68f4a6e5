// SPDX-License-Identifier: MIT
#include "palettewindow/templatedialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "formats/copytemplate.h"

namespace tintora {

namespace {

// The colour the example is filled in for.
const formats::NamedColour kSample{"Sky Blue", Rgb{0x87, 0xCE, 0xEB}};

}  // namespace

// The dialog edits its own copies, templates_ and shortcut_, so nothing typed here reaches the
// saved settings unless accept writes it. An index means the same template in templates_ and in
// list_, and every method that adds or removes has to keep the two in step.
TemplateDialog::TemplateDialog(QWidget* parent)
    : QDialog(parent), templates_(LoadCopyTemplates()), shortcut_(ShortcutTemplateName()) {
  setObjectName(QStringLiteral("copyTemplates"));
  setWindowTitle(QStringLiteral("Copy templates"));

  list_ = new QListWidget;
  list_->setAccessibleName(QStringLiteral("Templates"));
  auto* addButton = new QPushButton(QStringLiteral("&Add"));
  addButton->setAccessibleName(QStringLiteral("Add template"));
  remove_ = new QPushButton(QStringLiteral("&Remove"));
  remove_->setAccessibleName(QStringLiteral("Remove template"));
  name_ = new QLineEdit;
  name_->setAccessibleName(QStringLiteral("Template name"));
  text_ = new QLineEdit;
  text_->setAccessibleName(QStringLiteral("Template text"));
  text_->setPlaceholderText(QStringLiteral("--{IDENT}: {HEX};"));
  example_ = new QLabel;
  example_->setAccessibleName(QStringLiteral("Example"));
  example_->setTextFormat(Qt::PlainText);
  example_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  error_ = new QLabel;
  error_->setAccessibleName(QStringLiteral("Template error"));
  error_->setTextFormat(Qt::PlainText);
  error_->setWordWrap(true);
  forShortcut_ = new QCheckBox(QStringLiteral("&Use for Ctrl+Shift+C"));
  forShortcut_->setAccessibleName(QStringLiteral("Use for Ctrl+Shift+C"));
  auto* help = new QLabel(QStringLiteral(
      "Placeholders: {HEX} {hex} {R} {G} {B} {H} {S} {L} {OKL} {OKC} {OKH} {RGB} {HSL} {OKLCH} {NAME} {IDENT}; "
      "{{ and }} for braces."));
  help->setWordWrap(true);
  help->setTextFormat(Qt::PlainText);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  ok_ = buttons->button(QDialogButtonBox::Ok);

  auto* side = new QVBoxLayout;
  side->addWidget(addButton);
  side->addWidget(remove_);
  side->addStretch();
  auto* top = new QHBoxLayout;
  top->addWidget(list_);
  top->addLayout(side);
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("&Name:"), name_);
  form->addRow(QStringLiteral("&Template:"), text_);
  form->addRow(QStringLiteral("Example:"), example_);
  form->addRow(QString(), error_);
  form->addRow(QString(), forShortcut_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addLayout(form);
  layout->addWidget(help);
  layout->addWidget(buttons);

  for (const CopyTemplate& t : templates_) list_->addItem(t.name);
  connect(list_, &QListWidget::currentRowChanged, this, &TemplateDialog::select);
  // textEdited fires for typing only, not for setText, but toggled also fires when select sets the
  // box by code. That is why edited has to look at filling_.
  connect(name_, &QLineEdit::textEdited, this, &TemplateDialog::edited);
  connect(text_, &QLineEdit::textEdited, this, &TemplateDialog::edited);
  connect(forShortcut_, &QCheckBox::toggled, this, &TemplateDialog::edited);
  connect(addButton, &QPushButton::clicked, this, &TemplateDialog::add);
  connect(remove_, &QPushButton::clicked, this, &TemplateDialog::remove);
  connect(buttons, &QDialogButtonBox::accepted, this, &TemplateDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &TemplateDialog::reject);
  // An empty list never sends currentRowChanged, so this direct call with -1 is what blanks and
  // disables the fields then.
  select(templates_.empty() ? -1 : 0);
  if (!templates_.empty()) list_->setCurrentRow(0);
}

// Shows one row and judges the whole list again, so it also runs after each edit and removal, not
// only when the current row changes. Any row outside templates_, such as -1, shows blank, disabled
// fields.
void TemplateDialog::select(int row) {
  const bool valid = row >= 0 && row < static_cast<int>(templates_.size());
  // Held while the fields are filled: setChecked can emit toggled, and edited would then write
  // half-filled fields back into the template.
  filling_ = true;
  name_->setEnabled(valid);
  text_->setEnabled(valid);
  forShortcut_->setEnabled(valid);
  remove_->setEnabled(valid);
  const CopyTemplate shown = valid ? templates_[static_cast<std::size_t>(row)] : CopyTemplate{};
  name_->setText(shown.name);
  text_->setText(shown.text);
  // An empty shortcut_ means that no template is chosen; without the isEmpty test a template whose
  // name is still empty would show as the chosen one.
  forShortcut_->setChecked(valid && !shortcut_.isEmpty() && shown.name == shortcut_);
  filling_ = false;
  // The example and the fault of the template shown; a long example is cut
  // so that the dialog keeps its size.
  const std::string text = shown.text.toStdString();
  if (const auto fault = formats::CheckTemplate(text)) {
    example_->clear();
    error_->setText(QString::fromStdString(fault->message));
  } else {
    example_->setText(
        valid ? CutForShow(QString::fromStdString(formats::ExpandTemplate(text, kSample).value_or("")), 80)
              : QString());
    error_->clear();
    if (valid && text.empty()) error_->setText(QStringLiteral("An empty template copies nothing."));
  }
  // Ctrl+Shift+C and the menus find a template by its name: one name, one
  // template.
  QString clash;
  // Names are compared trimmed, so "Hex" and " Hex " clash. The search ends at the first clash, as
  // the message names only one.
  for (std::size_t i = 0; i < templates_.size() && clash.isNull(); ++i)
    for (std::size_t j = i + 1; j < templates_.size(); ++j)
      if (templates_[i].name.trimmed() == templates_[j].name.trimmed()) {
        clash = templates_[i].name.trimmed();
        break;
      }
  // The name checks come after the text's own check and overwrite its message, because they are
  // what disables OK. They cover all rows, so the fault may lie in a template that is not shown.
  bool unnamed = false;
  for (const CopyTemplate& t : templates_) unnamed = unnamed || t.name.trimmed().isEmpty();
  if (unnamed)
    error_->setText(QStringLiteral("Every template needs a name."));
  else if (!clash.isNull())
    error_->setText(QStringLiteral("Two templates are named \u201C%1\u201D: give each a name of its own.")
                        .arg(CutForShow(clash, 40)));
  ok_->setEnabled(!unnamed && clash.isNull());
}

void TemplateDialog::edited() {
  if (filling_) return;
  const int row = list_->currentRow();
  if (row < 0 || row >= static_cast<int>(templates_.size())) return;
  CopyTemplate& t = templates_[static_cast<std::size_t>(row)];
  // Read before the name is overwritten: shortcut_ refers to the template by its old name, and the
  // unticked case below clears the choice only if this template held it.
  const bool wasShortcut = !shortcut_.isEmpty() && t.name == shortcut_;
  t.name = name_->text();
  t.text = text_->text();
  if (forShortcut_->isChecked())
    shortcut_ = t.name;
  else if (wasShortcut)
    shortcut_.clear();
  list_->item(row)->setText(t.name);
  // select fills both fields again and setText puts the cursor at the end, so without saving and
  // restoring the positions, typing in the middle of a text would jump.
  const int name = name_->cursorPosition(), text = text_->cursorPosition();
  select(row);
  name_->setCursorPosition(name);
  text_->setCursorPosition(text);
}

void TemplateDialog::add() {
  // The first name of the form "Template N" that no template has.
  QString name;
  // Counting starts one past the number of templates: with two templates, one of them called
  // "Template 3", 3 is taken and the new one becomes "Template 4".
  for (std::size_t n = templates_.size() + 1;; ++n) {
    name = QStringLiteral("Template %1").arg(n);
    bool taken = false;
    for (const CopyTemplate& t : templates_) taken = taken || t.name.trimmed() == name;
    if (!taken) break;
  }
  // The template goes in before its row becomes current, because setCurrentRow leads to select,
  // which reads templates_ at that row.
  templates_.push_back({name, QStringLiteral("{HEX}")});
  list_->addItem(templates_.back().name);
  list_->setCurrentRow(static_cast<int>(templates_.size()) - 1);
  text_->setFocus();
  text_->selectAll();
}

void TemplateDialog::remove() {
  const int row = list_->currentRow();
  if (row < 0 || row >= static_cast<int>(templates_.size())) return;
  // The choice is kept by name, so it would otherwise go on naming a template that is gone.
  if (templates_[static_cast<std::size_t>(row)].name == shortcut_) shortcut_.clear();
  templates_.erase(templates_.begin() + row);
  // takeItem hands the item over to the caller, so it has to be deleted here.
  delete list_->takeItem(row);
  // The current row can change while the item is being taken, when list and templates are briefly
  // out of step. This call shows the row that is current once they agree, or blank fields when
  // none is left.
  select(list_->currentRow());
}

// The one place where the copies are saved; Cancel goes to reject and drops them.
void TemplateDialog::accept() {
  SaveCopyTemplates(templates_);
  SetShortcutTemplateName(shortcut_);
  QDialog::accept();
}

void OpenCopyTemplates(QWidget* parent) {
  TemplateDialog dialog(parent);
  dialog.exec();
}

void InstallCopyTemplateEditor() { SetTemplateEditorOpener(OpenCopyTemplates); }

}  // namespace tintora
