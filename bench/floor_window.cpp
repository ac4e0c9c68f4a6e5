// SPDX-License-Identifier: MIT
// The floor Tintora's start-up is measured against: a bare Qt window with a
// label, a line edit and a button, titled "Tintora".

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("Tintora"));
  window.resize(624, 452);
  auto* label = new QLabel(QStringLiteral("Tintora"), &window);
  label->move(10, 10);
  auto* box = new QLineEdit(QStringLiteral("FF8000"), &window);
  box->move(10, 40);
  auto* button = new QPushButton(QStringLiteral("Quit"), &window);
  button->move(10, 80);
  window.show();
  return app.exec();
}
