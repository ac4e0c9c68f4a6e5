// SPDX-License-Identifier: MIT
// Opens the program's colour dialog as the screens do and reports its
// "Pick Screen Color" button: whether it is shown, enabled, and its tooltip.
// With "portal", a stand-in for the desktop portal's colour picker answers on
// the session bus (a private one the caller starts), the button is clicked
// and the dialog accepted; without, the dialog is cancelled. Each fact is one
// line on standard output, for the caller to check.
// usage: dialog_probe portal|none
#include <QApplication>
#include <QColorDialog>
#include <QDBusAbstractAdaptor>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDeadlineTimer>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "eyedropper/colourdialog.h"

namespace {

// The colour the stand-in's user picks: rgb(51 102 153).
constexpr double kPicked[3] = {0.2, 0.4, 0.6};

class StandInPortal final : public QDBusAbstractAdaptor {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Screenshot")
  Q_PROPERTY(uint version READ version)

 public:
  explicit StandInPortal(QObject* owner, QDBusConnection bus) : QDBusAbstractAdaptor(owner), bus_(bus) {}
  uint version() const { return 2; }

 public slots:
  QDBusObjectPath PickColor(const QString&, const QVariantMap& options, const QDBusMessage& message) {
    QString sender = message.service().mid(1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    const QString path = QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2")
                             .arg(sender, options.value(QStringLiteral("handle_token")).toString());
    QTimer::singleShot(50, this, [this, path] {
      QDBusMessage response =
          QDBusMessage::createSignal(path, QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Response"));
      QDBusArgument colour;
      colour.beginStructure();
      colour << kPicked[0] << kPicked[1] << kPicked[2];
      colour.endStructure();
      response << 0u << QVariantMap{{QStringLiteral("color"), QVariant::fromValue(colour)}};
      bus_.send(response);
    });
    std::printf("portal asked to pick\n");
    return QDBusObjectPath(path);
  }

 private:
  QDBusConnection bus_;
};

QPushButton* PickButton(QColorDialog& dialog) {
  for (QPushButton* b : dialog.findChildren<QPushButton*>())
    if (b->text() == QColorDialog::tr("&Pick Screen Color")) return b;
  return nullptr;
}

template <typename F>
bool WaitFor(F done, int ms) {
  const QDeadlineTimer deadline(ms);
  while (!done()) {
    if (deadline.hasExpired()) return false;
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);  // every line out, even if it hangs
  QApplication app(argc, argv);
  const bool withPortal = argc > 1 && QByteArray(argv[1]) == "portal";
  std::printf("platform %s\n", qPrintable(QGuiApplication::platformName()));

  QObject portalObject;
  if (withPortal) {
    const QString address = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
    QDBusConnection bus = QDBusConnection::connectToBus(address, QStringLiteral("stand-in portal"));
    new StandInPortal(&portalObject, bus);
    if (!bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop")) ||
        !bus.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), &portalObject,
                            QDBusConnection::ExportAdaptors)) {
      std::printf("the stand-in portal could not take its name\n");
      return 2;
    }
  }

  // Once the dialog is up and the desktop has answered, report and go on.
  QTimer::singleShot(0, [withPortal] {
    QColorDialog* dialog = nullptr;
    WaitFor([&] { return (dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget())) &&
                         dialog->isVisible(); }, 10000);
    if (!dialog) {
      std::printf("no dialog\n");
      QApplication::exit(3);
      return;
    }
    QPushButton* pick = PickButton(*dialog);
    if (!pick) {
      std::printf("no pick button\n");
      dialog->reject();
      return;
    }
    // Asking the portal takes a moment; the answer enables the button or
    // gives the reason it is not.
    WaitFor([pick] { return pick->isEnabled() || !pick->toolTip().startsWith(QLatin1String("Asking")); }, 5000);
    std::printf("pick button visible=%d enabled=%d tooltip=\"%s\"\n", pick->isVisible(), pick->isEnabled(),
                qPrintable(pick->toolTip()));
    if (withPortal && pick->isEnabled()) {
      pick->click();
      WaitFor([dialog] { return dialog->currentColor() == QColor(51, 102, 153); }, 5000);
      dialog->accept();
    } else {
      dialog->reject();
    }
  });
  tintora::QtColourDialog colourDialog;
  const tintora::Rgb chosen =
      tintora::RgbOfScreenColour(colourDialog.Execute(tintora::ScreenColourOf(tintora::Rgb{255, 128, 0})));
  std::printf("chosen rgb(%d %d %d)\n", chosen.red, chosen.green, chosen.blue);
  if (withPortal) QDBusConnection::disconnectFromBus(QStringLiteral("stand-in portal"));
  // Everything is reported. Qt 6.4's Wayland plugin can hang now and then in
  // its teardown (the display waits for its event thread, which waits for a
  // read the main thread will never do); that is not what the probe is about.
  std::fflush(stdout);
  std::_Exit(0);
}

#include "dialog_probe.moc"
