// SPDX-License-Identifier: MIT
// Tintora: a colour picker for people who write HTML and CSS by hand.

#include <QApplication>

#include <fontconfig/fontconfig.h>
#include <malloc.h>

#include <clocale>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "app/commandline.h"
#include "app/displaycheck.h"
#include "app/keyrepeat.h"
#include "app/pick.h"
#include "app/program.h"
#include "app/signals.h"
#include "eyedropper/colourdialog.h"

int main(int argc, char* argv[]) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  if (tintora::IsPickCommand(arguments)) return tintora::RunPick(argc, argv, arguments);
  if (const auto answer = tintora::AnswerCommandLine(arguments)) {
    std::fputs(answer->text.c_str(), stdout);
    if (answer->more) answer->more(stdout);
    std::fputs(answer->error.c_str(), stderr);
    return answer->status;
  }
  // Qt takes a platform named on the command line over QT_QPA_PLATFORM: the
  // display is checked for that one.
  if (const auto platform = tintora::ToolkitOptionValue(arguments, "platform"))
    qputenv("QT_QPA_PLATFORM", QByteArray::fromStdString(*platform));
  const tintora::PlatformChoice choice = tintora::ChoosePlatform();
  if (choice.problem) {
    std::fprintf(stderr, "tintora: %s\n", choice.problem->c_str());
    return 1;
  }
  if (!choice.platform.empty()) qputenv("QT_QPA_PLATFORM", QByteArray::fromStdString(choice.platform));

  // Fontconfig reads its configuration and the list of the system's fonts
  // before the first text can be measured: a third of the time to the first
  // window, and it needs nothing of the toolkit. It is read on another core
  // while the toolkit connects to the display. The toolkit sets the locale
  // from the environment as it starts; set now, the same locale is not
  // changed under fontconfig's reading of numbers.
  std::setlocale(LC_ALL, "");
  // One allocation arena for every thread: the program's threads (this one,
  // the toolkit's event reader and D-Bus) allocate little, and an arena of
  // their own would keep a third of a megabyte for as long as the program runs.
  mallopt(M_ARENA_MAX, 1);
  std::thread fonts([] { FcInit(); });
  QApplication app(argc, argv);
  fonts.join();
  tintora::SetUpApplication(app);
  tintora::AskForDetectableKeyRepeat();

  tintora::EventLoopExit exit;
  tintora::SystemBeeper beeper;
  tintora::QtColourDialog colourDialog;
  // A Wayland compositor places each window anew: there the screens are pages of one window.
  const auto layout = QGuiApplication::platformName().startsWith(QLatin1String("wayland")) ? tintora::Layout::OneWindow
                                                                                          : tintora::Layout::Windows;
  tintora::Program program(exit, beeper, colourDialog, layout);
  tintora::EndOnSignals(exit);
  program.start();
  return app.exec();
}
