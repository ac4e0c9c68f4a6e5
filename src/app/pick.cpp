// SPDX-License-Identifier: MIT
#include "app/pick.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <variant>

#include "app/displaycheck.h"
#include "cli/cli.h"
#include "eyedropper/screenpicker.h"
#include "shell/shell.h"

namespace tintora {

namespace {

// How long a Wayland desktop may take to say whether it has a colour picker.
constexpr int kAvailabilityWaitMs = 5000;

int Print(const cli::Outcome& outcome) {
  std::fputs(outcome.out.c_str(), stdout);
  std::fputs(outcome.err.c_str(), stderr);
  std::fflush(stdout);
  return outcome.status;
}

int Unavailable(const QString& reason) {
  std::fprintf(stderr, "tintora pick: %s\n", reason.toUtf8().constData());
  return 1;
}

}  // namespace

bool IsPickCommand(const std::vector<std::string>& arguments) { return !arguments.empty() && arguments[0] == "pick"; }

int RunPick(int& argc, char** argv, const std::vector<std::string>& arguments) {
  const auto parsed = cli::ParsePick(arguments);
  if (const auto* answer = std::get_if<cli::Outcome>(&parsed)) return Print(*answer);
  const cli::PickRequest request = std::get<cli::PickRequest>(parsed);

  const PlatformChoice choice = ChoosePlatform();
  if (choice.problem) {
    std::fprintf(stderr, "tintora pick: %s\n", choice.problem->c_str());
    return 1;
  }
  if (!choice.platform.empty()) qputenv("QT_QPA_PLATFORM", QByteArray::fromStdString(choice.platform));

  QApplication app(argc, argv);
  SetUpApplication(app);
  // The magnifier is the only window: its closing after the pick must not end
  // the program before the colour is printed.
  app.setQuitOnLastWindowClosed(false);

  ScreenPicker picker;
  int status = 1;
  QObject::connect(&picker, &ScreenPicker::picked, &app, [&](const Rgb& colour) {
    status = Print(cli::Picked(colour, request));
    app.exit(status);
  });
  QObject::connect(&picker, &ScreenPicker::cancelled, &app, [&] { app.exit(1); });

  bool started = false;
  const auto startOrFail = [&] {
    if (started) return;
    if (!picker.available()) {
      // On Wayland the portal's answer may still be on its way.
      if (picker.asking()) return;
      started = true;
      app.exit(Unavailable(picker.unavailableReason().isEmpty() ? QStringLiteral("picking is not available here")
                                                                : picker.unavailableReason()));
      return;
    }
    started = true;
    picker.start();
  };
  QObject::connect(&picker, &ScreenPicker::availabilityChanged, &app, startOrFail);
  QTimer::singleShot(0, &app, startOrFail);
  QTimer::singleShot(kAvailabilityWaitMs, &app, [&] {
    if (started) return;
    started = true;
    app.exit(Unavailable(QStringLiteral("the desktop did not answer whether it can pick a colour")));
  });
  return app.exec();
}

}  // namespace tintora
