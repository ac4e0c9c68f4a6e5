// SPDX-License-Identifier: MIT
// Tintora: a colour picker for people who write HTML and CSS by hand.

#include <QApplication>

#include <cstdio>
#include <string>
#include <vector>

#include "app/commandline.h"
#include "app/displaycheck.h"
#include "app/keyrepeat.h"
#include "app/program.h"
#include "shell/colourdialog.h"

int main(int argc, char* argv[]) {
  if (const auto answer = tintora::AnswerCommandLine(std::vector<std::string>(argv + 1, argv + argc))) {
    std::fputs(answer->text.c_str(), stdout);
    return answer->status;
  }
  if (const auto problem = tintora::DisplayProblem()) {
    std::fprintf(stderr, "tintora: %s\n", problem->c_str());
    return 1;
  }

  QApplication app(argc, argv);
  tintora::SetUpApplication(app);
  tintora::AskForDetectableKeyRepeat();

  tintora::EventLoopExit exit;
  tintora::SystemBeeper beeper;
  tintora::QtColourDialog colourDialog;
  tintora::Program program(exit, beeper, colourDialog);
  program.start();
  return app.exec();
}
