// Tintora: a colour picker for people who write HTML and CSS by hand.

#include <QApplication>

#include <cstdio>

#include "app/displaycheck.h"
#include "app/keyrepeat.h"
#include "app/program.h"
#include "shell/colourdialog.h"

int main(int argc, char* argv[]) {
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
