// SPDX-License-Identifier: MIT
// A stand-in for the desktop portal on the session bus the caller names
// (DBUS_SESSION_BUS_ADDRESS): its Screenshot portal, whose PickColor answers
// at once with a colour as if the user had picked it. With "old" it is a
// portal of version 1, which has no colour picker. Prints "ready" once it
// holds the portal's name and "asked to pick" for each request; runs until
// it is ended.
// usage: portal_standin RED GREEN BLUE | old
#include <QCoreApplication>
#include <QDBusAbstractAdaptor>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QTimer>

#include <cstdio>

namespace {

class Screenshot final : public QDBusAbstractAdaptor {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Screenshot")
  Q_PROPERTY(uint version READ version)

 public:
  Screenshot(QObject* owner, QDBusConnection bus, uint version, const double (&colour)[3])
      : QDBusAbstractAdaptor(owner), bus_(bus), version_(version), colour_{colour[0], colour[1], colour[2]} {}
  uint version() const { return version_; }

 public slots:
  QDBusObjectPath PickColor(const QString&, const QVariantMap& options, const QDBusMessage& message) {
    std::printf("asked to pick\n");
    // The request's path is made of the caller's name and its token; the
    // answer comes on it once the call has returned.
    QString sender = message.service().mid(1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    const QString path = QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2")
                             .arg(sender, options.value(QStringLiteral("handle_token")).toString());
    QTimer::singleShot(50, this, [this, path] {
      QDBusMessage response =
          QDBusMessage::createSignal(path, QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Response"));
      QDBusArgument colour;
      colour.beginStructure();
      colour << colour_[0] << colour_[1] << colour_[2];
      colour.endStructure();
      response << 0u << QVariantMap{{QStringLiteral("color"), QVariant::fromValue(colour)}};
      bus_.send(response);
    });
    return QDBusObjectPath(path);
  }

 private:
  QDBusConnection bus_;
  uint version_;
  double colour_[3];
};

}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments().mid(1);
  const bool old = args == QStringList{QStringLiteral("old")};
  double colour[3] = {0, 0, 0};
  if (!old) {
    if (args.size() != 3) {
      std::fprintf(stderr, "usage: portal_standin RED GREEN BLUE | old\n");
      return 2;
    }
    // Each channel 0 to 255, given to the caller as the portal does: 0 to 1.
    for (int i = 0; i < 3; ++i) colour[i] = args[i].toInt() / 255.0;
  }
  QDBusConnection bus = QDBusConnection::sessionBus();
  QObject portal;
  new Screenshot(&portal, bus, old ? 1 : 2, colour);
  if (!bus.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), &portal,
                          QDBusConnection::ExportAdaptors) ||
      !bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop"))) {
    std::fprintf(stderr, "portal_standin: the portal's name is taken or there is no session bus\n");
    return 2;
  }
  std::printf("ready\n");
  return app.exec();
}

#include "portal_standin.moc"
