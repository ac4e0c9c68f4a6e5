// SPDX-License-Identifier: MIT
// The palette store on real files in temporary XDG folders: the first start,
// lazy reading, atomic writes, read-only files, an unwritable folder, changes
// made by others, two processes at once and a writer killed mid-save.

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <csignal>
#include <functional>
#include <memory>

#include "palette/gpl.h"
#include "palettestore/files.h"
#include "palettestore/store.h"

using namespace tintora;
using namespace tintora::saved;

namespace {

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteAll(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  QCOMPARE(f.write(bytes), bytes.size());
}

// Replaces a file the way text editors save: a new file renamed over the old.
void ReplaceLikeAnEditor(const QString& path, const QByteArray& bytes) {
  WriteAll(path + ".new", bytes);
  QVERIFY(::rename(QFile::encodeName(path + ".new").constData(), QFile::encodeName(path).constData()) == 0);
}

GplRead ReadFile(const QString& path) {
  const QByteArray bytes = ReadAll(path);
  return ReadGpl(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

ino_t Inode(const QString& path) {
  struct stat st {};
  return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

bool Holds(const Palette& p, const Rgb& c) { return FindColour(p, c).has_value(); }

// What a reader sees of the entries: their names and colours.
std::vector<std::pair<std::string, Rgb>> Seen(const std::vector<Swatch>& swatches) {
  std::vector<std::pair<std::string, Rgb>> seen;
  for (const Swatch& s : swatches) seen.emplace_back(s.name, s.colour);
  return seen;
}

}  // namespace

class StoreTest : public QObject {
  Q_OBJECT

  std::unique_ptr<QTemporaryDir> home_;
  QString folder_;

  QString helper() const { return QCoreApplication::applicationDirPath() + "/palette_store_helper"; }

  QProcess* startHelper(const QStringList& args) {
    auto* p = new QProcess(this);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_DATA_HOME", home_->path() + "/data");
    env.insert("XDG_STATE_HOME", home_->path() + "/state");
    p->setProcessEnvironment(env);
    p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p->start(helper(), args);
    return p;
  }

  // A palette file of the test's own in the palettes folder.
  QString put(const QString& file, const QByteArray& text) {
    QDir().mkpath(folder_);
    const QString path = folder_ + "/" + file;
    WriteAll(path, text);
    return path;
  }

 private slots:
  void init() {
    home_ = std::make_unique<QTemporaryDir>();
    QVERIFY(home_->isValid());
    qputenv("XDG_DATA_HOME", QFile::encodeName(home_->path() + "/data"));
    qputenv("XDG_STATE_HOME", QFile::encodeName(home_->path() + "/state"));
    QDir().mkpath(home_->path() + "/runtime");  // the locks go here, but for the killed writer's
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(home_->path() + "/runtime"));
    folder_ = home_->path() + "/data/tintora/palettes";
  }
  void cleanup() {
    QFile::setPermissions(folder_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    home_.reset();
  }

  void followsTheXdgVariables() {
    QCOMPARE(PalettesFolder(), folder_);
    QCOMPARE(RecentFilePath(), home_->path() + "/state/tintora/recent.gpl");
    qputenv("XDG_DATA_HOME", "relative/path");  // ignored, as the XDG rules say
    QCOMPARE(PalettesFolder(), QDir::homePath() + "/.local/share/tintora/palettes");
  }

  void firstStartMakesMyColours() {
    {
      PaletteStore store;
      store.open();
      QCOMPARE(store.palettes(), QStringList{"My colours.gpl"});
      QVERIFY(store.status("My colours.gpl").saved);
    }
    const GplRead onDisk = ReadFile(folder_ + "/My colours.gpl");
    QVERIFY(onDisk.ok());
    QCOMPARE(onDisk.palette.name, std::string("My colours"));
    QVERIFY(onDisk.palette.swatches.empty());

    PaletteStore again;  // the second start finds it and makes no other
    again.open();
    QCOMPARE(again.palettes(), QStringList{"My colours.gpl"});
  }

  void readsPalettesOnlyWhenAskedFor() {
    put("Web.gpl", "GIMP Palette\nName: Web site\n255 0 0\tred\n");
    put("broken.gpl", "GIMP Palette\n1 2\n");
    PaletteStore store;
    store.open();
    QCOMPARE(store.palettes(), (QStringList{"broken.gpl", "Web.gpl"}));
    for (const QString& id : store.palettes()) {
      QVERIFY(!store.status(id).loaded);
      QVERIFY(!store.status(id).readOnly);  // nobody looked inside yet
    }
    QCOMPARE(store.title("Web.gpl"), QString("Web"));
    QVERIFY(!store.recentStatus().loaded);

    const Palette* web = store.palette("Web.gpl");
    QVERIFY(web);
    QCOMPARE(web->swatches.size(), std::size_t(1));
    QVERIFY(store.status("Web.gpl").loaded);
    QCOMPARE(store.title("Web.gpl"), QString("Web site"));
    QVERIFY(!store.status("broken.gpl").loaded);
    QVERIFY(!store.palette("nothing.gpl"));
  }

  void writesEachEditAtOnceByReplacingTheFile() {
    const QString path = put("Web.gpl", "GIMP Palette\nName: Web\n255 0 0\tred\n");
    PaletteStore store;
    store.open();
    const ino_t before = Inode(path);  // the old file stays whole until the new one replaces it
    const AddPlan plan = PlanAdd(*store.palette("Web.gpl"), {0, 0, 255});
    const EditOutcome out = store.apply("Web.gpl", *plan.edit);
    QVERIFY(out.accepted);
    QVERIFY(out.save.saved);
    QCOMPARE(out.applied.index, std::optional<std::size_t>(1));
    QCOMPARE(ReadAll(path), QByteArray("GIMP Palette\nName: Web\n255 0 0\tred\n0 0 255\tblue\n"));
    QVERIFY(Inode(path) != before);
    QCOMPARE(QDir(folder_).entryList(QDir::Files | QDir::Hidden), QStringList{"Web.gpl"});  // no temporary file, no lock

    // Undo is the inverse edit, written the same way: the first bytes again.
    QVERIFY(store.apply("Web.gpl", Inverse(*plan.edit)).save.saved);
    QCOMPARE(ReadAll(path), QByteArray("GIMP Palette\nName: Web\n255 0 0\tred\n"));

    // A rename of a name in Latin-1, written and read again, and its undoing:
    // the old bytes come back.
    const QByteArray latin1 = "GIMP Palette\nName: Web\n007 8 9\tCaf\xE9\n";
    WriteAll(path, latin1);
    PaletteStore again;
    again.open();
    const Edit rename = *PlanRename(*again.palette("Web.gpl"), 0, "coffee");
    QVERIFY(again.apply("Web.gpl", rename).save.saved);
    QCOMPARE(ReadAll(path), QByteArray("GIMP Palette\nName: Web\n007 8 9\tcoffee\n"));
    QVERIFY(again.apply("Web.gpl", Inverse(rename)).save.saved);
    QCOMPARE(ReadAll(path), latin1);
  }

  void neverRewritesAFileItCannotRead() {
    const QByteArray broken = "GIMP Palette\nName: Old\n0 0 0\tblack\n300 0 0\ttoo red\n";
    const QString brokenPath = put("Old.gpl", broken);
    const QString lockedPath = put("Locked.gpl", "GIMP Palette\n0 0 0\tblack\n");
    QFile::setPermissions(lockedPath, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    const QDateTime brokenTime = QFileInfo(brokenPath).lastModified();
    const QDateTime lockedTime = QFileInfo(lockedPath).lastModified();
    QTest::qSleep(20);

    PaletteStore store;
    store.open();
    QCOMPARE(store.palette("Old.gpl")->swatches.size(), std::size_t(1));  // what could be read is shown
    const PaletteStatus status = store.status("Old.gpl");
    QVERIFY(status.readOnly);
    QVERIFY2(status.readOnlyReason.contains("Old.gpl, line 4"), qPrintable(status.readOnlyReason));
    store.palette("Locked.gpl");
    QVERIFY(store.status("Locked.gpl").readOnly);
    QVERIFY(store.status("Locked.gpl").readOnlyReason.contains("write-protected"));

    for (const QString id : {"Old.gpl", "Locked.gpl"}) {
      const Palette before = *store.palette(id);
      const Edit edits[] = {*PlanAdd(before, {1, 2, 3}).edit, *PlanRemove(before, 0), *PlanRename(before, 0, "x"),
                            *PlanRenamePalette(before, "New")};
      for (const Edit& e : edits) {
        const EditOutcome out = store.apply(id, e);
        QVERIFY(!out.accepted);
        QVERIFY(!out.save.saved);
        QVERIFY(!out.save.reason.isEmpty());
      }
      QCOMPARE(*store.palette(id), before);
    }
    QVERIFY(store.retry());  // refused edits do not wait to be written
    QCOMPARE(ReadAll(brokenPath), broken);
    QCOMPARE(QFileInfo(brokenPath).lastModified(), brokenTime);
    QCOMPARE(ReadAll(lockedPath), QByteArray("GIMP Palette\n0 0 0\tblack\n"));
    QCOMPARE(QFileInfo(lockedPath).lastModified(), lockedTime);
    QVERIFY(QFileInfo::exists(brokenPath));

    // Mended by hand, the file is read again and can be edited.
    ReplaceLikeAnEditor(brokenPath, "GIMP Palette\nName: Old\n0 0 0\tblack\n");
    QTRY_VERIFY_WITH_TIMEOUT(!store.status("Old.gpl").readOnly, 2000);
    QVERIFY(store.apply("Old.gpl", *PlanAdd(*store.palette("Old.gpl"), {1, 2, 3}).edit).save.saved);
  }

  void deletesOnlyPalettesItMayWrite() {
    const QString goodPath = put("Spare.gpl", "GIMP Palette\nName: Spare\n1 2 3\tx\n");
    const QByteArray broken = "GIMP Palette\n300 0 0\ttoo red\n";
    const QString brokenPath = put("Broken.gpl", broken);
    const QString lockedPath = put("Locked.gpl", "GIMP Palette\n0 0 0\tblack\n");
    QFile::setPermissions(lockedPath, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);

    PaletteStore store;
    store.open();
    QSignalSpy listed(&store, &PaletteStore::listChanged);
    for (const QString id : {"Broken.gpl", "Locked.gpl"}) {
      const SaveResult refused = store.remove(id);
      QVERIFY(!refused.saved);
      QVERIFY2(refused.reason.contains(id), qPrintable(refused.reason));
      QVERIFY(store.palettes().contains(id));
    }
    QCOMPARE(ReadAll(brokenPath), broken);
    QVERIFY(QFileInfo::exists(lockedPath));
    QCOMPARE(listed.count(), 0);

    QVERIFY(!store.remove("Nothing.gpl").saved);
    const SaveResult removed = store.remove("Spare.gpl");
    QVERIFY2(removed.saved, qPrintable(removed.reason));
    QVERIFY(!QFileInfo::exists(goodPath));
    QVERIFY(!store.palettes().contains("Spare.gpl"));
    QCOMPARE(listed.count(), 1);
    // The watcher's own report of the deletion changes nothing more: a file
    // put there afterwards is reported after it, and alone.
    put("Marker.gpl", "GIMP Palette\nName: Marker\n");
    QTRY_VERIFY_WITH_TIMEOUT(store.palettes().contains("Marker.gpl"), 5000);
    QVERIFY(!store.palettes().contains("Spare.gpl"));
    QCOMPARE(listed.count(), 2);
  }

  void keepsEditsAnUnwritableFolderRefusedAndSavesThemLater() {
    if (geteuid() == 0) QSKIP("permissions do not bind root");
    const QString path = put("Web.gpl", "GIMP Palette\nName: Web\n255 0 0\tred\n");
    const QByteArray original = ReadAll(path);
    PaletteStore store;
    store.open();
    store.palette("Web.gpl");
    QSignalSpy statusSpy(&store, &PaletteStore::statusChanged);
    QVERIFY(QFile::setPermissions(folder_, QFile::ReadOwner | QFile::ExeOwner));

    const EditOutcome out = store.apply("Web.gpl", *PlanAdd(*store.palette("Web.gpl"), {0, 0, 255}).edit);
    QVERIFY(out.accepted);
    QVERIFY(!out.save.saved);
    QVERIFY2(out.save.reason.contains(folder_), qPrintable(out.save.reason));
    QVERIFY(Holds(*store.palette("Web.gpl"), {0, 0, 255}));  // shown, though not saved
    QVERIFY(!store.status("Web.gpl").saved);
    QCOMPARE(store.status("Web.gpl").saveError, out.save.reason);
    QCOMPARE(ReadAll(path), original);
    QVERIFY(!store.retry());
    QCOMPARE(ReadAll(path), original);

    // A second edit waits with the first; both go to disk once the folder can
    // be written, by the store's own retry.
    store.apply("Web.gpl", *PlanAdd(*store.palette("Web.gpl"), {0, 128, 0}).edit);
    QVERIFY(QFile::setPermissions(folder_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QTRY_VERIFY_WITH_TIMEOUT(store.status("Web.gpl").saved, 8000);
    QVERIFY(statusSpy.count() >= 2);
    const GplRead onDisk = ReadFile(path);
    QCOMPARE(onDisk.palette.swatches.size(), std::size_t(3));
    QVERIFY(Holds(onDisk.palette, {0, 0, 255}) && Holds(onDisk.palette, {0, 128, 0}));
  }

  void firstPaletteInAnUnwritableHomeStaysInMemory() {
    if (geteuid() == 0) QSKIP("permissions do not bind root");
    QDir().mkpath(home_->path() + "/data");
    QVERIFY(QFile::setPermissions(home_->path() + "/data", QFile::ReadOwner | QFile::ExeOwner));
    PaletteStore store;
    store.open();
    QCOMPARE(store.palettes(), QStringList{"My colours.gpl"});
    QVERIFY(!store.status("My colours.gpl").saved);
    QVERIFY(!store.status("My colours.gpl").saveError.isEmpty());
    QVERIFY(QFile::setPermissions(home_->path() + "/data", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QVERIFY(store.retry());
    QVERIFY(ReadFile(folder_ + "/My colours.gpl").ok());
  }

  void seesChangesMadeByOthersWithinTwoSeconds() {
    const QString path = put("Web.gpl", "GIMP Palette\nName: Web\n255 0 0\tred\n");
    PaletteStore store;
    store.open();
    store.palette("Web.gpl");
    QSignalSpy changed(&store, &PaletteStore::paletteChanged);
    QSignalSpy list(&store, &PaletteStore::listChanged);

    ReplaceLikeAnEditor(path, "GIMP Palette\nName: Web\n255 0 0\tred\n0 0 255\tblue\n");
    QTRY_VERIFY_WITH_TIMEOUT(Holds(*store.palette("Web.gpl"), {0, 0, 255}), 2000);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toString(), QString("Web.gpl"));

    // Again, now that the first replacement ended the watch on the old file;
    // and written in place.
    ReplaceLikeAnEditor(path, "GIMP Palette\nName: Web\n0 128 0\tgreen\n");
    QTRY_VERIFY_WITH_TIMEOUT(Holds(*store.palette("Web.gpl"), {0, 128, 0}), 2000);
    WriteAll(path, "GIMP Palette\nName: Web\n0 128 0\tgreen\n1 1 1\tnew\n");
    QTRY_VERIFY_WITH_TIMEOUT(Holds(*store.palette("Web.gpl"), {1, 1, 1}), 2000);
    QCOMPARE(store.palette("Web.gpl")->swatches.size(), std::size_t(2));

    put("Print.gpl", "GIMP Palette\n");
    QTRY_VERIFY_WITH_TIMEOUT(store.palettes().contains("Print.gpl"), 2000);
    QFile::remove(folder_ + "/Print.gpl");
    QTRY_VERIFY_WITH_TIMEOUT(!store.palettes().contains("Print.gpl"), 2000);
    QVERIFY(list.count() >= 2);
  }

  void mergesWithWhatIsOnDiskWhenWriting() {
    put("Web.gpl", "GIMP Palette\nName: Web\n255 0 0\tred\n");
    PaletteStore a, b;
    a.open();
    b.open();
    a.palette("Web.gpl");
    b.palette("Web.gpl");  // both read the same file; no event loop runs between the edits
    QVERIFY(a.apply("Web.gpl", *PlanAdd(*a.palette("Web.gpl"), {1, 1, 1}, "a's").edit).save.saved);
    QVERIFY(b.apply("Web.gpl", *PlanAdd(*b.palette("Web.gpl"), {2, 2, 2}, "b's").edit).save.saved);
    QVERIFY(b.apply("Web.gpl", *PlanRename(*b.palette("Web.gpl"), 0, "scarlet")).save.saved);
    const std::vector<std::pair<std::string, Rgb>> expected = {
        {"scarlet", {255, 0, 0}}, {"a's", {1, 1, 1}}, {"b's", {2, 2, 2}}};
    QCOMPARE(Seen(ReadFile(folder_ + "/Web.gpl").palette.swatches), expected);
    QCOMPARE(Seen(b.palette("Web.gpl")->swatches), expected);
    QTRY_COMPARE_WITH_TIMEOUT(Seen(a.palette("Web.gpl")->swatches), expected, 2000);
  }

  void twoProcessesAddingAtOnceBothSurvive() {
    put("Shared.gpl", "GIMP Palette\nName: Shared\n");
    constexpr int kEach = 60;
    QProcess* first = startHelper({"add", "Shared.gpl", QString::number(kEach), "1"});
    QProcess* second = startHelper({"add", "Shared.gpl", QString::number(kEach), "2"});
    for (QProcess* p : {first, second}) {
      QVERIFY(p->waitForFinished(60000));
      QCOMPARE(p->exitStatus(), QProcess::NormalExit);
      QCOMPARE(p->exitCode(), 0);
    }
    const GplRead onDisk = ReadFile(folder_ + "/Shared.gpl");
    QVERIFY(onDisk.ok());
    QCOMPARE(onDisk.palette.swatches.size(), std::size_t(2 * kEach));
    for (int tag = 1; tag <= 2; ++tag)
      for (int i = 0; i < kEach; ++i) QVERIFY(Holds(onDisk.palette, {tag, i / 256, i % 256}));
  }

  void aWriterKilledAtAnyMomentLeavesWholeFiles() {
    qunsetenv("XDG_RUNTIME_DIR");  // the lock beside the file, left behind by each killed writer
    const QString path = put("Busy.gpl", "GIMP Palette\nName: Busy\n");
    QRandomGenerator random(20240824);
    int rewritten = 0;
    QByteArray last = ReadAll(path);
    // At least 40 kills; more while fewer than 10 of them came after a
    // write (a loaded machine starts the helpers slowly).
    for (int round = 0; round < 40 || (rewritten < 10 && round < 400); ++round) {
      QProcess* p = startHelper({"churn", "Busy.gpl"});
      QVERIFY(p->waitForReadyRead(10000));  // started, past its first read
      QTest::qSleep(static_cast<int>(random.bounded(20, 120)));
      p->kill();  // SIGKILL: no chance to finish a write
      QVERIFY(p->waitForFinished(10000));
      QCOMPARE(p->exitStatus(), QProcess::CrashExit);
      const GplRead onDisk = ReadFile(path);
      QVERIFY2(onDisk.ok(), qPrintable(QString("round %1: line %2").arg(round).arg(onDisk.problems.empty() ? 0 : onDisk.problems[0].line)));
      QCOMPARE(onDisk.palette.name, std::string("Busy"));
      const QByteArray bytes = ReadAll(path);
      if (bytes != last) ++rewritten;
      last = bytes;
      delete p;
    }
    QVERIFY2(rewritten >= 10, qPrintable(QString::number(rewritten)));  // the helpers did write between the kills

    // A writer killed mid-write may leave its unfinished new file beside the
    // palette: never a palette of the list, and never deleted by the store,
    // which deletes no file it did not write itself.
    const QRegularExpression temporary("^Busy\\.gpl\\.[A-Za-z0-9]{6}$");
    QStringList left = QDir(folder_).entryList(QDir::Files);
    left.removeOne("Busy.gpl");
    for (const QString& f : left) QVERIFY2(temporary.match(f).hasMatch(), qPrintable(f));
    put("Busy.gpl.notmine", "someone else's");

    // A lock a killed writer left is taken over: at once when it names the
    // dead process, after a second when the writer died before writing its
    // name into it.
    PaletteStore store;
    store.open();
    QVERIFY(store.apply("Busy.gpl", *PlanRenamePalette(*store.palette("Busy.gpl"), "Calm")).save.saved);
    QCOMPARE(ReadFile(path).palette.name, std::string("Calm"));
    QStringList expected{"Busy.gpl", "Busy.gpl.notmine"};
    expected += left;
    expected.sort();
    QStringList found = QDir(folder_).entryList(QDir::Files);
    found.sort();
    QCOMPARE(found, expected);
    QCOMPARE(store.palettes(), QStringList{"Busy.gpl"});
  }

  // An import is one write: killed at any moment, the palette holds all of
  // it or none of it.
  void anImportKilledAtAnyMomentIsAllOrNone() {
    const QByteArray first = "GIMP Palette\nName: Big\n# kept\n1 2 3\tmine\n";
    const QString path = put("Big.gpl", first);
    constexpr int kColours = 1000;
    QRandomGenerator random(20261216);
    int whole = 0;
    for (int round = 0; round < 20 || (whole < 5 && round < 300); ++round) {
      QProcess* p = startHelper({"import", "Big.gpl", QString::number(kColours)});
      QVERIFY(p->waitForReadyRead(10000));
      // Killed at a random moment of an import and its undoing, however long
      // they take on this build: the first import's time sets the range.
      QElapsedTimer took;
      took.start();
      while (!p->readAll().contains("imported")) QVERIFY(p->waitForReadyRead(60000));
      const qint64 cycle = std::max<qint64>(took.elapsed(), 5);
      QTest::qSleep(static_cast<int>(random.bounded(static_cast<int>(2 * cycle))));
      p->kill();
      QVERIFY(p->waitForFinished(10000));
      const QByteArray bytes = ReadAll(path);
      const GplRead onDisk = ReadGpl(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
      QVERIFY(onDisk.ok());
      const std::size_t n = onDisk.palette.swatches.size();
      // A killed writer may leave its import whole; the next one adds its own.
      QVERIFY2((n - 1) % kColours == 0, qPrintable(QString("round %1: %2 colours").arg(round).arg(n)));
      if (n == 1) QCOMPARE(bytes, first);  // all of it taken out again: the first bytes
      else ++whole;
      delete p;
    }
    QVERIFY2(whole >= 5, qPrintable(QString::number(whole)));  // kills did land while the import was on disk
  }

  // Every kind of write past a file size limit (a full disk behaves the
  // same): the old file stays byte for byte, and nothing says it was saved.
  void aWriteThatCannotFinishKeepsTheOldFile() {
    QByteArray big = "GIMP Palette\nName: Big\n";
    for (int i = 0; i < 300; ++i) big += QByteArray::number(i % 256) + " 0 0\tcolour " + QByteArray::number(i) + "\n";
    const QString path = put("Big.gpl", big);
    const QString recentPath = home_->path() + "/state/tintora/recent.gpl";
    QDir().mkpath(QFileInfo(recentPath).absolutePath());
    QByteArray recent = "GIMP Palette\nName: Recent colours\n";
    for (int i = 0; i < 30; ++i) recent += QByteArray::number(i) + " 1 1\ta recent colour\n";
    WriteAll(recentPath, recent);
    PaletteStore store;
    store.open();
    store.palette("Big.gpl");
    store.recent();
    std::vector<Swatch> many;
    for (int i = 0; i < 500; ++i) many.emplace_back("imported", Rgb{i % 256, 5, 5});
    const QString exportPath = home_->path() + "/site.css";
    const QByteArray exported = ":root { --kept: #123456; }\n";
    WriteAll(exportPath, exported);

    struct Case {
      const char* what;
      std::function<SaveResult()> write;
    };
    const Case cases[] = {
        {"an added colour", [&] { return store.apply("Big.gpl", *PlanAdd(*store.palette("Big.gpl"), {1, 2, 3}).edit).save; }},
        {"a rename", [&] { return store.apply("Big.gpl", *PlanRename(*store.palette("Big.gpl"), 0, "renamed")).save; }},
        {"a palette's new name", [&] { return store.apply("Big.gpl", *PlanRenamePalette(*store.palette("Big.gpl"), "Huge")).save; }},
        {"an import", [&] { return store.apply("Big.gpl", PlanAddAll(*store.palette("Big.gpl"), many)).save; }},
        {"a new palette", [&] {
           SaveResult r;
           store.create("Imported", &r, many);
           return r;
         }},
        {"a recent colour", [&] { return store.pushRecent({200, 100, 50}); }},
        {"an export over a file of the user's", [&] {
           const std::optional<QString> error = ReplaceFile(exportPath, big + big);
           return SaveResult{!error, error.value_or(QString())};
         }},
    };
    struct rlimit before {};
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &before), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    for (const Case& c : cases) {
      struct rlimit limit = before;
      limit.rlim_cur = 512;  // smaller than any of the files
      QCOMPARE(::setrlimit(RLIMIT_FSIZE, &limit), 0);
      const SaveResult result = c.write();
      QCOMPARE(::setrlimit(RLIMIT_FSIZE, &before), 0);
      QVERIFY2(!result.saved, c.what);
      QVERIFY2(result.reason.startsWith("Cannot write"), qPrintable(QString(c.what) + ": " + result.reason));
      QCOMPARE(ReadAll(path), big);
      QCOMPARE(ReadAll(recentPath), recent);
      QCOMPARE(ReadAll(exportPath), exported);
      QVERIFY2(!QFileInfo::exists(folder_ + "/Imported.gpl") || QFileInfo(folder_ + "/Imported.gpl").size() == 0 ||
                   ReadFile(folder_ + "/Imported.gpl").ok(),
               c.what);
    }
    std::signal(SIGXFSZ, oldHandler);
    QVERIFY(!store.status("Big.gpl").saved);
    // With room again, what waited is written, whole.
    QVERIFY(store.retry());
    QVERIFY(ReadFile(path).ok());
    QCOMPARE(ReadFile(path).palette.swatches.size(), std::size_t(300 + 1 + 500));
    QCOMPARE(store.recent().front(), (Rgb{200, 100, 50}));
  }

  // Only regular files are read, and reading never waits: a FIFO where a
  // palette or the recent colours should be is refused with its reason.
  void aFifoIsNoPalette() {
    QDir().mkpath(folder_);
    const QString fifo = home_->path() + "/pipe";
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QVERIFY(QFile::link(fifo, folder_ + "/Pipe.gpl"));
    QDir().mkpath(home_->path() + "/state/tintora");
    QCOMPARE(::mkfifo(QFile::encodeName(home_->path() + "/state/tintora/recent.gpl").constData(), 0600), 0);
    PaletteStore store(nullptr, PaletteStore::Watching::DontWatch);
    store.open();
    QVERIFY(store.palettes().contains("Pipe.gpl"));
    QVERIFY(store.palette("Pipe.gpl"));
    QVERIFY(store.status("Pipe.gpl").readOnly);
    QVERIFY2(store.status("Pipe.gpl").readOnlyReason.contains("not a regular file"),
             qPrintable(store.status("Pipe.gpl").readOnlyReason));
    QVERIFY(store.recent().empty());
    QVERIFY(store.recentStatus().readOnly);
    QVERIFY(!store.pushRecent({1, 2, 3}).saved);
  }

  // Commands that only read open the store without making anything.
  void aStoreThatOnlyReadsMakesNothing() {
    PaletteStore store(nullptr, PaletteStore::Watching::DontWatch);
    store.open(PaletteStore::FirstPalette::DontMake);
    QVERIFY(store.palettes().isEmpty());
    QVERIFY(store.recent().empty());
    QVERIFY(!QFileInfo::exists(home_->path() + "/data"));
    QVERIFY(!QFileInfo::exists(home_->path() + "/state"));
  }

  // A second palette made from the same name gets a name of its own, by
  // which it can be found.
  void aNewPaletteNeverSharesAName() {
    PaletteStore store;
    store.open(PaletteStore::FirstPalette::DontMake);
    const QString first = store.create("brand");
    const QString second = store.create("Brand");
    QCOMPARE(first, QString("brand.gpl"));
    QCOMPARE(second, QString("Brand 2.gpl"));
    QCOMPARE(store.title(second), QString("Brand 2"));
    QCOMPARE(ReadFile(folder_ + "/Brand 2.gpl").palette.name, std::string("Brand 2"));
  }

  // Writers that reach the same file by other paths and in other
  // environments take the same lock: two processes, one through a symbolic
  // link to the folder and without a runtime folder, lose nothing.
  void oneLockWhateverThePathAndEnvironment() {
    put("Shared.gpl", "GIMP Palette\nName: Shared\n");
    QVERIFY(QFile::link(home_->path() + "/data", home_->path() + "/linked"));
    constexpr int kEach = 40;
    QProcess* first = startHelper({"add", "Shared.gpl", QString::number(kEach), "1"});
    auto* second = new QProcess(this);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_DATA_HOME", home_->path() + "/linked");
    env.insert("XDG_STATE_HOME", home_->path() + "/state");
    env.remove("XDG_RUNTIME_DIR");
    second->setProcessEnvironment(env);
    second->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    second->start(helper(), {"add", "Shared.gpl", QString::number(kEach), "2"});
    for (QProcess* p : {first, second}) {
      QVERIFY(p->waitForFinished(60000));
      QCOMPARE(p->exitCode(), 0);
    }
    const GplRead onDisk = ReadFile(folder_ + "/Shared.gpl");
    QVERIFY(onDisk.ok());
    QCOMPARE(onDisk.palette.swatches.size(), std::size_t(2 * kEach));
  }

  // The window's store: an edit is shown at once and written on the store's
  // own thread, so a lock held elsewhere keeps the write waiting, not the
  // caller. What comes meanwhile goes in the next write; flush() and the end
  // of the store finish every write.
  void writesInTheBackgroundWithoutWaiting() {
    const QString path = put("Web.gpl", "GIMP Palette\nName: Web\n# kept\n255 0 0\tred\n");
    const QByteArray original = ReadAll(path);
    QDir().mkpath(QFileInfo(RecentFilePath()).absolutePath());
    {
      PaletteStore store(nullptr, PaletteStore::Watching::Watch, PaletteStore::Writing::InBackground);
      store.open();
      store.palette("Web.gpl");
      store.recent();
      QSignalSpy status(&store, &PaletteStore::statusChanged);
      QLockFile held(LockPathFor(path));
      QVERIFY(held.lock());
      QLockFile recentHeld(LockPathFor(RecentFilePath()));
      QVERIFY(recentHeld.lock());

      // Answered while the locks are still held: with a synchronous write
      // these would wait three seconds and fail.
      const EditOutcome out = store.apply("Web.gpl", *PlanAdd(*store.palette("Web.gpl"), {0, 0, 255}).edit);
      QVERIFY(out.accepted);
      QVERIFY(out.save.writing && out.save.reason.isEmpty());
      const SaveResult recent = store.pushRecent({1, 2, 3});
      QVERIFY(recent.writing && recent.reason.isEmpty());
      QCOMPARE(store.recent(), std::vector<Rgb>{Rgb(1, 2, 3)});
      QVERIFY(Holds(*store.palette("Web.gpl"), {0, 0, 255}));
      QVERIFY(store.status("Web.gpl").writing);
      QVERIFY(!store.status("Web.gpl").saved);
      // A second edit while the first is still waiting for the lock.
      store.apply("Web.gpl", *PlanAdd(*store.palette("Web.gpl"), {0, 128, 0}).edit);
      QCoreApplication::processEvents();
      QCOMPARE(ReadAll(path), original);

      held.unlock();
      recentHeld.unlock();
      QTRY_VERIFY_WITH_TIMEOUT(store.status("Web.gpl").saved && store.recentStatus().saved, 8000);
      QVERIFY(!store.status("Web.gpl").writing);
      QVERIFY(store.status("Web.gpl").saveError.isEmpty());
      QVERIFY(status.count() >= 2);
      QCOMPARE(ReadAll(path), original + "0 0 255\tblue\n0 128 0\tgreen\n");
      QCOMPARE(ReadFile(RecentFilePath()).palette.swatches.size(), std::size_t(1));

      // flush() finishes a write that has just started, and one that waits.
      store.apply("Web.gpl", *PlanAdd(*store.palette("Web.gpl"), {255, 255, 0}).edit);
      store.apply("Web.gpl", *PlanAdd(*store.palette("Web.gpl"), {0, 255, 255}).edit);
      QVERIFY(store.flush());
      QVERIFY(store.status("Web.gpl").saved);
      QCOMPARE(ReadFile(path).palette.swatches.size(), std::size_t(5));

      // One left to the end of the store.
      store.apply("Web.gpl", *PlanAdd(*store.palette("Web.gpl"), {128, 0, 128}).edit);
    }
    const GplRead last = ReadFile(path);
    QCOMPARE(last.palette.swatches.size(), std::size_t(6));
    QVERIFY(Holds(last.palette, {128, 0, 128}));
  }

  // A background write that fails says so with the reason, keeps the old file
  // and the edit, and the edit goes to disk once it can.
  void aFailedBackgroundWriteIsReported() {
    if (geteuid() == 0) QSKIP("permissions do not bind root");
    const QString path = put("Web.gpl", "GIMP Palette\nName: Web\n255 0 0\tred\n");
    const QByteArray original = ReadAll(path);
    PaletteStore store(nullptr, PaletteStore::Watching::Watch, PaletteStore::Writing::InBackground);
    store.open();
    store.palette("Web.gpl");
    QVERIFY(QFile::setPermissions(folder_, QFile::ReadOwner | QFile::ExeOwner));
    store.apply("Web.gpl", *PlanAdd(*store.palette("Web.gpl"), {0, 0, 255}).edit);
    QTRY_VERIFY_WITH_TIMEOUT(!store.status("Web.gpl").saveError.isEmpty(), 8000);
    QVERIFY(!store.status("Web.gpl").saved);
    QVERIFY(!store.status("Web.gpl").writing);
    QVERIFY2(store.status("Web.gpl").saveError.contains(folder_), qPrintable(store.status("Web.gpl").saveError));
    QVERIFY(Holds(*store.palette("Web.gpl"), {0, 0, 255}));
    QCOMPARE(ReadAll(path), original);
    QVERIFY(!store.flush());
    QCOMPARE(ReadAll(path), original);
    QVERIFY(QFile::setPermissions(folder_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QTRY_VERIFY_WITH_TIMEOUT(store.status("Web.gpl").saved, 8000);
    QVERIFY(Holds(ReadFile(path).palette, {0, 0, 255}));
  }

  void aLinkedPaletteIsItsFileAndNothingElse() {
    // A project's stylesheet, linked: its colours, as the file is.
    QDir().mkpath(home_->path() + "/site");
    const QString css = home_->path() + "/site/theme.css";
    const QByteArray sheet = ":root {\n  --ink: #123456;\n  --paper: #fff;\n  --gap: 4px;\n}\n";
    WriteAll(css, sheet);
    PaletteStore store;
    store.open(PaletteStore::FirstPalette::DontMake);
    QSignalSpy listed(&store, &PaletteStore::listChanged);
    SaveResult result;
    const QString id = store.link(css, QString(), &result);
    QVERIFY2(result.saved, qPrintable(result.reason));
    QCOMPARE(id, QString("theme.link"));
    QCOMPARE(listed.count(), 1);
    QCOMPARE(store.title(id), QString("theme"));
    QCOMPARE(store.linkedFile(id), css);
    QCOMPARE(Seen(store.palette(id)->swatches),
             (std::vector<std::pair<std::string, Rgb>>{{"ink", {0x12, 0x34, 0x56}}, {"paper", {255, 255, 255}}}));
    QVERIFY(!store.status(id).readOnly);

    // Its changes go into the file, that value or line alone, and undoing
    // them gives back its bytes.
    const Change recolour{*PlanRecolour(*store.palette(id), 0, {0x76, 0x76, 0x76})};
    const EditOutcome set = store.apply(id, recolour);
    QVERIFY2(set.save.saved, qPrintable(set.save.reason));
    QCOMPARE(ReadAll(css), QByteArray(":root {\n  --ink: #767676;\n  --paper: #fff;\n  --gap: 4px;\n}\n"));
    const AddPlan add = PlanAdd(*store.palette(id), {0x87, 0xCE, 0xEB}, "Sky Blue");
    const EditOutcome added = store.apply(id, Change{*add.edit});
    QVERIFY2(added.save.saved, qPrintable(added.save.reason));
    QCOMPARE(ReadAll(css),
             QByteArray(":root {\n  --ink: #767676;\n  --paper: #fff;\n  --sky-blue: #87ceeb;\n  --gap: 4px;\n}\n"));
    QVERIFY(added.applied.index.has_value());
    const Swatch& sky = store.palette(id)->swatches[*added.applied.index];
    QCOMPARE(sky.name, std::string("sky-blue"));
    QCOMPARE(sky.id, std::get<InsertEntry>(*add.edit).swatch.id);
    const EditOutcome renamed = store.apply(id, Change{*PlanRename(*store.palette(id), 0, "text")});
    QVERIFY(!renamed.accepted);
    QVERIFY2(renamed.save.reason.contains("rename every use"), qPrintable(renamed.save.reason));
    QVERIFY(store.apply(id, Inverse(Change{*add.edit})).accepted);
    QVERIFY(store.apply(id, Inverse(recolour)).accepted);
    QCOMPARE(ReadAll(css), sheet);
    // Each entry is found by its identity: a change of the second is its own.
    const Change paper{*PlanRecolour(*store.palette(id), 1, {0xEE, 0xEE, 0xEE})};
    QVERIFY(store.apply(id, paper).save.saved);
    QCOMPARE(ReadAll(css), QByteArray(":root {\n  --ink: #123456;\n  --paper: #eee;\n  --gap: 4px;\n}\n"));
    QVERIFY(store.apply(id, Inverse(paper)).accepted);
    QCOMPARE(ReadAll(css), sheet);

    // A file changed since it was read is read again, and not written.
    const QByteArray outside = ":root {\n  --ink: #000;\n  --paper: #fff;\n}\n";
    ReplaceLikeAnEditor(css, outside);
    const EditOutcome stale = store.apply(id, Change{*PlanRecolour(*store.palette(id), 1, {0xEE, 0xEE, 0xEE})});
    QVERIFY(!stale.accepted);
    QVERIFY2(stale.save.reason.contains("changed since Tintora read it"), qPrintable(stale.save.reason));
    QCOMPARE(ReadAll(css), outside);
    QCOMPARE(store.palette(id)->swatches[0].colour, (Rgb{0, 0, 0}));

    // An edit of the file shows; each colour keeps its identity.
    const EntryId ink = store.palette(id)->swatches[0].id;
    QSignalSpy changed(&store, &PaletteStore::paletteChanged);
    ReplaceLikeAnEditor(css, ":root {\n  --ink: #654321;\n  --paper: #fff;\n  --accent: #f80;\n}\n");
    QTRY_VERIFY_WITH_TIMEOUT(store.palette(id)->swatches.size() == 3, 2000);
    QCOMPARE(store.palette(id)->swatches[0].colour, (Rgb{0x65, 0x43, 0x21}));
    QCOMPARE(store.palette(id)->swatches[0].id, ink);
    QVERIFY(changed.count() >= 1);

    // A second store (another instance, a command) sees the same link.
    {
      PaletteStore other(nullptr, PaletteStore::Watching::DontWatch);
      other.open(PaletteStore::FirstPalette::DontMake);
      QCOMPARE(other.palettes(), QStringList{id});
      QCOMPARE(other.linkedFile(id), css);
      QCOMPARE(other.palette(id)->swatches.size(), std::size_t(3));
    }

    // Removing it forgets the link; the file stays byte for byte.
    const QByteArray now = ReadAll(css);
    const SaveResult removed = store.remove(id);
    QVERIFY2(removed.saved, qPrintable(removed.reason));
    QVERIFY(!store.palettes().contains(id));
    QVERIFY(!QFileInfo::exists(folder_ + "/theme.link"));
    QCOMPARE(ReadAll(css), now);

    // What cannot be a link is refused with the reason, and makes nothing.
    const QString gpl = put("Web.gpl", "GIMP Palette\nName: Web\n255 0 0\tred\n");
    WriteAll(home_->path() + "/site/empty.css", "body { margin: 0 }\n");
    WriteAll(home_->path() + "/site/binary.css", QByteArray("\0\1\2", 3));
    for (const QString& bad : {home_->path() + "/site/none.css", home_->path() + "/site/empty.css",
                               home_->path() + "/site/binary.css", gpl}) {
      SaveResult no;
      QVERIFY(store.link(bad, QString(), &no).isEmpty());
      QVERIFY(!no.saved);
      QVERIFY2(no.reason.contains(bad), qPrintable(no.reason));
    }
    QCOMPARE(QDir(folder_).entryList({"*.link"}, QDir::Files), QStringList());
  }

  void aFileWithADarkThemeLinksBothThemes() {
    QDir().mkpath(home_->path() + "/site");
    const QString css = home_->path() + "/site/site.css";
    const QByteArray sheet =
        ":root {\n  --ink: #333;\n  --page: #fff;\n}\n"
        "[data-theme=dark] {\n  --ink: #eee;\n  --page: #121212;\n}\n";
    WriteAll(css, sheet);
    PaletteStore store;
    store.open(PaletteStore::FirstPalette::DontMake);
    SaveResult result;
    QString darkId;
    const QString id = store.link(css, "Site", &result, &darkId);
    QVERIFY2(result.saved && result.reason.isEmpty(), qPrintable(result.reason));
    QCOMPARE(darkId, QString("Site (dark).link"));
    QCOMPARE(store.title(darkId), QString("Site (dark)"));
    QVERIFY(!store.linksDarkTheme(id));
    QVERIFY(store.linksDarkTheme(darkId));
    QCOMPARE(store.linkedFile(darkId), css);
    QCOMPARE(Seen(store.palette(id)->swatches),
             (std::vector<std::pair<std::string, Rgb>>{{"ink", {0x33, 0x33, 0x33}}, {"page", {255, 255, 255}}}));
    QCOMPARE(Seen(store.palette(darkId)->swatches),
             (std::vector<std::pair<std::string, Rgb>>{{"ink", {0xEE, 0xEE, 0xEE}}, {"page", {0x12, 0x12, 0x12}}}));

    // A change of the dark palette is written where the dark theme declares
    // the colour; the light palette reads the same file and stays as it was.
    const Change recolour{*PlanRecolour(*store.palette(darkId), 1, {0x20, 0x20, 0x20})};
    const EditOutcome set = store.apply(darkId, recolour);
    QVERIFY2(set.save.saved, qPrintable(set.save.reason));
    QCOMPARE(ReadAll(css), QByteArray(":root {\n  --ink: #333;\n  --page: #fff;\n}\n"
                                      "[data-theme=dark] {\n  --ink: #eee;\n  --page: #202020;\n}\n"));
    QTRY_COMPARE_WITH_TIMEOUT(store.palette(id)->swatches[1].colour, (Rgb{255, 255, 255}), 2000);
    const AddPlan add = PlanAdd(*store.palette(darkId), {0x87, 0xCE, 0xEB}, "accent");
    QVERIFY(store.apply(darkId, Change{*add.edit}).save.saved);
    QCOMPARE(ReadAll(css), QByteArray(":root {\n  --ink: #333;\n  --page: #fff;\n}\n"
                                      "[data-theme=dark] {\n  --ink: #eee;\n  --page: #202020;\n  --accent: #87ceeb;\n}\n"));
    QVERIFY(store.apply(darkId, Inverse(Change{*add.edit})).accepted);
    QVERIFY(store.apply(darkId, Inverse(recolour)).accepted);
    QCOMPARE(ReadAll(css), sheet);

    // Another store reads both links; removing one leaves the other and the file.
    {
      PaletteStore other(nullptr, PaletteStore::Watching::DontWatch);
      other.open(PaletteStore::FirstPalette::DontMake);
      QCOMPARE(other.palettes().size(), 2);
      QVERIFY(other.linksDarkTheme(darkId));
      QCOMPARE(other.palette(darkId)->swatches.size(), std::size_t(2));
    }
    QVERIFY(store.remove(darkId).saved);
    QCOMPARE(store.palettes(), QStringList{id});
    QCOMPARE(ReadAll(css), sheet);
  }

  void recentColoursPersistNewestFirst() {
    {
      PaletteStore store;
      store.open();
      QSignalSpy spy(&store, &PaletteStore::recentChanged);
      QVERIFY(store.recent().empty());
      for (const Rgb& c : {Rgb{1, 1, 1}, Rgb{2, 2, 2}, Rgb{3, 3, 3}, Rgb{1, 1, 1}}) QVERIFY(store.pushRecent(c).saved);
      QCOMPARE(spy.count(), 4);
    }
    const QString path = home_->path() + "/state/tintora/recent.gpl";
    QVERIFY(ReadFile(path).ok());
    {
      PaletteStore store;
      store.open();
      QCOMPARE(store.recent(), (std::vector<Rgb>{{1, 1, 1}, {3, 3, 3}, {2, 2, 2}}));
      QVERIFY(store.clearRecent().saved);
    }
    PaletteStore store;
    store.open();
    QVERIFY(store.recent().empty());
    QVERIFY(ReadFile(path).ok());

    // A recent file broken by hand is read-only too.
    const QByteArray broken = "GIMP Palette\nrubbish\n";
    WriteAll(path, broken);
    PaletteStore other;
    other.open();
    other.recent();
    QVERIFY(other.recentStatus().readOnly);
    QVERIFY(!other.pushRecent({9, 9, 9}).saved);
    QCOMPARE(ReadAll(path), broken);
  }
};

int main(int argc, char** argv) {
  // Root ignores file permissions; the tests of unwritable folders need them,
  // so a test started as root runs as "nobody".
  if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0))
    std::perror("dropping root");
  QCoreApplication app(argc, argv);  // sets the user's locale, as the program does
  StoreTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "store_test.moc"
