// SPDX-License-Identifier: MIT
// The eyedropper on a Wayland session: it asks the desktop portal's colour
// picker, here a stand-in for the portal on a private session bus of the
// test's own.

#include <QDBusAbstractAdaptor>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QColorDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryFile>
#include <QTimer>

#include <cmath>

#include "core/all/allscreen.h"
#include "fixture.h"
#include "eyedropper/colourdialog.h"
#include "eyedropper/screenpicker.h"

using namespace tintora;
using namespace tintora::test;

namespace {

// Puts the 24-bit screen's eyedropper and the colour dialog in front of a fake desktop portal
// living in this same process, over a private dbus-daemon that initTestCase starts. A test creates
// a Portal, sets its version or answer, then opens a Screen or the dialog, which finds the portal
// through the bus address in the environment. A PickColor call reaches ScreenshotAdaptor, passes
// to Portal::pick and is answered a little later by a Response signal. Both ends share one event
// loop, so waiting for the portal means keeping that loop turning with qWaitFor.
const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");

// A bus that lets anyone own any name and starts nothing on demand.
const char* const kPrivateBus =
    "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
    " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
    "<busconfig>\n"
    "  <type>session</type>\n"
    "  <listen>unix:tmpdir=/tmp</listen>\n"
    "  <auth>EXTERNAL</auth>\n"
    "  <policy context=\"default\">\n"
    "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
    "    <allow eavesdrop=\"true\"/>\n"
    "    <allow own=\"*\"/>\n"
    "  </policy>\n"
    "</busconfig>\n";

// What the stand-in answers to PickColor: the response code and, when it has
// one, a colour as three fractions.
struct Answer {
  // 0 stands for success. With any other code the foreground must stay as it was, even when a
  // colour comes along.
  uint response = 0;
  bool withColour = true;
  double red = 0, green = 0, blue = 0;
};

class Portal;

// Carries the D-Bus interface for Portal, which has no Q_OBJECT of its own: QtDBus exports an
// adaptor's properties and public slots under the name in Q_CLASSINFO. It keeps no state, so a
// version or answer changed on the Portal counts from the next request.
class ScreenshotAdaptor final : public QDBusAbstractAdaptor {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Screenshot")
  Q_PROPERTY(uint version READ version)

 public:
  ScreenshotAdaptor(QObject* parent, Portal& portal) : QDBusAbstractAdaptor(parent), portal_(portal) {}
  uint version() const;

 public slots:
  // QtDBus fills in the trailing QDBusMessage itself; on the bus the method takes only the string
  // and the map.
  QDBusObjectPath PickColor(const QString& parentWindow, const QVariantMap& options, const QDBusMessage& message);

 private:
  Portal& portal_;
};

class Portal final : public QObject {
 public:
  explicit Portal(const QString& address)
      : bus_(QDBusConnection::connectToBus(address, QStringLiteral("stand-in portal"))) {
    // Owned by this object as its parent. ExportAdaptors below publishes an object's adaptors and
    // nothing else of it, so without this one the path would offer no PickColor.
    new ScreenshotAdaptor(this, *this);
    if (!bus_.registerService(kService)) qFatal("cannot own the portal's name");
    bus_.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), this, QDBusConnection::ExportAdaptors);
  }
  ~Portal() override {
    // QtDBus keeps a named connection open after the QDBusConnection objects are gone, so the
    // service name has to be given up here, or later tests would still find a portal on the bus.
    bus_.unregisterObject(QStringLiteral("/org/freedesktop/portal/desktop"));
    bus_.unregisterService(kService);
  }

  uint version = 2;
  Answer answer;
  int calls = 0;
  QString lastParent;

  QDBusObjectPath pick(const QString& parentWindow, const QVariantMap& options, const QDBusMessage& message) {
    ++calls;
    lastParent = parentWindow;
    // The request path is built from the caller's unique name and its token: ":1.7" with token "t"
    // becomes ".../request/1_7/t". The caller can work out the same path beforehand and listen
    // there.
    QString sender = message.service().mid(1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    const QString path = QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2")
                             .arg(sender, options.value(QStringLiteral("handle_token")).toString());
    // The answer comes later, once the user has picked.
    QTimer::singleShot(20, this, [this, path] {
      QDBusMessage response =
          QDBusMessage::createSignal(path, QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Response"));
      QVariantMap results;
      if (answer.withColour) {
        // The colour must travel as one structure of three doubles, (ddd), inside the results map;
        // three loose values would have another signature.
        QDBusArgument colour;
        colour.beginStructure();
        colour << answer.red << answer.green << answer.blue;
        colour.endStructure();
        results.insert(QStringLiteral("color"), QVariant::fromValue(colour));
      }
      response << answer.response << results;
      bus_.send(response);
    });
    // Goes back before the signal is sent, and the delay leaves a test time to see picking() still
    // true.
    return QDBusObjectPath(path);
  }

 private:
  QDBusConnection bus_;
};

uint ScreenshotAdaptor::version() const { return portal_.version; }
QDBusObjectPath ScreenshotAdaptor::PickColor(const QString& parentWindow, const QVariantMap& options,
                                             const QDBusMessage& message) {
  return portal_.pick(parentWindow, options, message);
}

}  // namespace

class TestPortal : public QObject {
  Q_OBJECT

  QTemporaryFile config_;
  QProcess daemon_;
  QString address_;

  struct Screen {
    std::unique_ptr<TestProgram> p = Started();
    QWidget* w = ShowFromStart(*p, 1);
    Tfo2all& all = p->program.fo2all();
    QString code(all::Side s) { return all.box(all::CodeBox(s))->text(); }
    // The picker looks for the portal asynchronously, so its state means nothing until this
    // returns true. That covers both outcomes, found or not; callers check available() afterwards.
    // The text must match the picker's own wording exactly, or the wait ends at once.
    bool settled() {
      return QTest::qWaitFor([this] { return all.picker().unavailableReason() != QLatin1String("Asking the desktop for its colour picker"); }, 5000);
    }
  };

 private slots:
  void initTestCase() {
    // A session bus of the test's own, which nothing else uses, and on which
    // no service is started on demand: a desktop portal installed on this
    // machine must not answer in the stand-in's place.
    QVERIFY(config_.open());
    config_.write(kPrivateBus);
    // The daemon opens the file by name, so the text must have left the write buffer before it
    // starts.
    config_.flush();
    // Without forking, the daemon stays the process QProcess holds, so cleanupTestCase can kill
    // it. It prints its address on standard output, read below as one line.
    daemon_.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--config-file=") + config_.fileName(),
                                                  QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
    QVERIFY2(daemon_.waitForStarted(5000), "dbus-daemon (Debian's dbus-daemon) did not start");
    QVERIFY(daemon_.waitForReadyRead(5000));
    address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
    QVERIFY(!address_.isEmpty());
    // Both variables must be set before the first Screen: Qt connects to the session bus once and
    // keeps that connection.
    qputenv("DBUS_SESSION_BUS_ADDRESS", address_.toUtf8());
    qputenv("XDG_SESSION_TYPE", "wayland");
  }
  void cleanupTestCase() {
    daemon_.kill();
    daemon_.waitForFinished();
  }

  void withoutAPortalPickingIsDisabled() {
    Screen s;
    QVERIFY(s.settled());
    QVERIFY(!s.all.picker().available());
    QVERIFY(!s.all.pickButton(all::Side::Fore)->isEnabled());
    QVERIFY(s.all.pickButton(all::Side::Fore)->toolTip().contains(QStringLiteral("Wayland")));
  }

  void aPortalWithoutAColourPickerIsNoPortal() {
    Portal portal(address_);
    // Set before the Screen exists, so that its picker already meets version 1 when it asks.
    portal.version = 1;
    Screen s;
    QVERIFY(s.settled());
    QVERIFY(!s.all.picker().available());
    QVERIFY(!s.all.pickButton(all::Side::Back)->isEnabled());
  }

  void theColourThePortalAnswers_data() {
    QTest::addColumn<int>("response");
    QTest::addColumn<bool>("withColour");
    QTest::addColumn<double>("red");
    QTest::addColumn<double>("green");
    QTest::addColumn<double>("blue");
    QTest::addColumn<QString>("expected");  // the foreground's code afterwards
    QTest::newRow("picked") << 0 << true << 0.2 << 0.4 << 0.6 << "336699";
    // 0.5 * 255 = 127.5 rounds up to 128, hex 80; 1.2 is held to 1, hex FF; -0.1 is held to 0.
    QTest::newRow("picked, rounded and clamped") << 0 << true << 0.5 << 1.2 << -0.1 << "80FF00";
    QTest::newRow("cancelled by the user") << 1 << true << 0.2 << 0.4 << 0.6 << "FFFFFF";
    QTest::newRow("ended otherwise") << 2 << false << 0.0 << 0.0 << 0.0 << "FFFFFF";
    QTest::newRow("success without a colour") << 0 << false << 0.0 << 0.0 << 0.0 << "FFFFFF";
    // NaN fits no range check, so it has to be refused as a whole, leaving the starting white.
    QTest::newRow("no number") << 0 << true << std::nan("") << 0.0 << 0.0 << "FFFFFF";
  }
  void theColourThePortalAnswers() {
    QFETCH(int, response);
    QFETCH(bool, withColour);
    QFETCH(double, red);
    QFETCH(double, green);
    QFETCH(double, blue);
    QFETCH(QString, expected);
    Portal portal(address_);
    portal.answer = {static_cast<uint>(response), withColour, red, green, blue};
    Screen s;
    QVERIFY(s.settled());
    QVERIFY(s.all.picker().available());
    QVERIFY(s.all.pickButton(all::Side::Fore)->isEnabled());
    QTest::keyClick(s.w->windowHandle(), Qt::Key_F, Qt::AltModifier);
    QVERIFY(QTest::qWaitFor([&] { return portal.calls == 1; }, 2000));
    QVERIFY(s.all.picker().picking());
    QCOMPARE(s.all.picker().magnifier(), nullptr);  // the desktop shows its own
    QVERIFY(QTest::qWaitFor([&] { return !s.all.picker().picking(); }, 2000));
    QCOMPARE(s.code(all::Side::Fore), expected);
    QCOMPARE(QString::fromStdString(s.p->program.allState().ForeCode), expected);
    QCOMPARE(s.code(all::Side::Back), QStringLiteral("000000"));
    QVERIFY(s.all.findChild<QLabel*>(QStringLiteral("pickHelp"))->text().startsWith(QStringLiteral("Takes")));
  }

  // The system colour dialog's own screen picker asks the portal too.
  void theColourDialogPicksThroughThePortal() {
    Portal portal(address_);
    portal.answer = {0, true, 0.2, 0.4, 0.6};
    QtColourDialog dialog;
    bool picked = false;
    // Execute blocks in its own modal loop, so the steps are queued first and run inside that loop
    // once the dialog is up.
    QTimer::singleShot(0, [&] {
      auto* open = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
      if (!open) return;
      QPushButton* pick = nullptr;
      for (QPushButton* b : open->findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("&Pick Screen Color")) pick = b;
      // The button is enabled only once Qt has had its own answer from the portal about colour
      // picking.
      if (pick && QTest::qWaitFor([pick] { return pick->isEnabled(); }, 5000)) {
        pick->click();
        picked = QTest::qWaitFor([open] { return open->currentColor() == QColor(0x33, 0x66, 0x99); }, 5000);
      }
      // Closes the dialog even when picking failed, so that Execute returns and the checks below
      // can report it.
      open->accept();
    });
    const std::uint32_t chosen = dialog.Execute(0x000000);
    QVERIFY(picked);
    QCOMPARE(portal.calls, 1);
    QCOMPARE(chosen, std::uint32_t{0x996633});  // red in the low byte
  }
};

TINTORA_GUI_TEST_MAIN(TestPortal)
#include "portal_test.moc"
