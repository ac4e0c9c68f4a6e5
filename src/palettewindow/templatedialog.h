// SPDX-License-Identifier: MIT
// "Copy templates": the user's copy forms edited in a small dialog, a list
// of templates (name and text) with Add and Remove, the text's example for a
// sample colour and its first fault as it is typed, and which template, if
// any, Ctrl+Shift+C copies with.
#pragma once

#include <QDialog>

#include <vector>

#include "widgets/copytemplates.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace tintora {

class TemplateDialog final : public QDialog {
  Q_OBJECT

 public:
  // Shows the templates as saved; OK saves them (and the Ctrl+Shift+C choice).
  explicit TemplateDialog(QWidget* parent = nullptr);

  void accept() override;

 private:
  void select(int row);
  void edited();
  void add();
  void remove();

  std::vector<CopyTemplate> templates_;
  QString shortcut_;
  QListWidget* list_;
  QLineEdit* name_;
  QLineEdit* text_;
  QLabel* example_;
  QLabel* error_;
  QCheckBox* forShortcut_;
  QPushButton* remove_;
  QPushButton* ok_;
  bool filling_ = false;
};

// Opens the dialog over the window and waits for it.
void OpenCopyTemplates(QWidget* parent);

// Makes every "Copy as" menu end with "Copy templates…", which opens it.
void InstallCopyTemplateEditor();

}  // namespace tintora
