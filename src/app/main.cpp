// SPDX-License-Identifier: MIT
// Tintora: a colour picker for people who write HTML and CSS by hand.

#include <QApplication>

#include <cstdio>
#include <string>
#include <vector>

#include "app/commandline.h"
#include "app/displaycheck.h"
#include "app/keyrepeat.h"
#include "app/pick.h"
#include "app/program.h"
#include "eyedropper/colourdialog.h"

int main(int argc, char* argv[]) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  if (tintora::IsPickCommand(arguments)) return tintora::RunPick(argc, argv, arguments);
  if (const auto answer = tintora::AnswerCommandLine(arguments)) {
    std::fputs(answer->text.c_str(), stdout);
    std::fputs(answer->error.c_str(), stderr);
    return answer->status;
  }
  const tintora::PlatformChoice choice = tintora::ChoosePlatform();
  if (choice.problem) {
    std::fprintf(stderr, "tintora: %s\n", choice.problem->c_str());
    return 1;
  }
  if (!choice.platform.empty()) qputenv("QT_QPA_PLATFORM", QByteArray::fromStdString(choice.platform));

  QApplication app(argc, argv);
  tintora::SetUpApplication(app);
  tintora::AskForDetectableKeyRepeat();

  tintora::EventLoopExit exit;
  tintora::SystemBeeper beeper;
  tintora::QtColourDialog colourDialog;
  // A Wayland compositor places each window anew: there the screens are pages of one window.
  const auto layout = QGuiApplication::platformName().startsWith(QLatin1String("wayland")) ? tintora::Layout::OneWindow
                                                                                          : tintora::Layout::Windows;
  tintora::Program program(exit, beeper, colourDialog, layout);
  program.start();
  return app.exec();
}
