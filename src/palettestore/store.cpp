// SPDX-License-Identifier: MIT
#include "palettestore/store.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>

#include <string>

#include "formats/import.h"
#include "project/paletteedits.h"
#include "palette/filename.h"
#include "palettestore/files.h"
#include "palette/gpl.h"
#include "palette/recent.h"

namespace tintora::saved {

namespace {

constexpr int kRefreshDelayMs = 100;   // gathers the burst of signals one replacement gives
constexpr int kRetryIntervalMs = 3000;
// A writer holds the lock for milliseconds. A lock naming a process that is
// gone is taken over at once. One older than kStaleLockMs counts as stale
// too, which matters for a writer killed before it wrote its name into the
// lock; a live writer's lock is still not taken from it, since QLockFile
// removes a stale lock only when it can take the lock's file lock (flock),
// which the live writer holds. So the wait outlasts the staleness.
constexpr int kLockWaitMs = 3000;
constexpr int kStaleLockMs = 1000;

QString XdgHome(const char* variable, const char* fallback) {
  const QString value = qEnvironmentVariable(variable);
  if (!value.isEmpty() && QDir::isAbsolutePath(value)) return QDir::cleanPath(value);
  return QDir::homePath() + QLatin1Char('/') + QLatin1String(fallback);
}

QString FileName(const QString& path) { return QFileInfo(path).fileName(); }

bool StatusEqual(const PaletteStatus& a, const PaletteStatus& b) {
  return a.known == b.known && a.loaded == b.loaded && a.readOnly == b.readOnly &&
         a.readOnlyReason == b.readOnlyReason && a.saved == b.saved && a.saveError == b.saveError &&
         a.writing == b.writing;
}

Palette Parse(const QByteArray& bytes, const QString& path, QString& problem) {
  GplRead read = ReadGpl(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  problem.clear();
  if (!read.ok()) {
    const GplProblem& first = read.problems.front();
    problem = QStringLiteral("%1, line %2: %3")
                  .arg(FileName(path), QString::number(first.line), QString::fromStdString(first.message));
    if (read.problems.size() > 1)
      problem += QStringLiteral(" (and %1 more lines)").arg(QString::number(read.problems.size() - 1));
  }
  return std::move(read.palette);
}

using Disk = PaletteStore::Disk;
using Replay = PaletteStore::Replay;

struct Reading {
  bool failed = false;   // not read: the file is read-only with the reason
  bool differs = false;  // its bytes are not the last known ones
  bool parsed = false;   // the palette was read again from them
};

// Reads the file again into `d`; the entries keep their identities across
// the reading. Touches nothing but `d`, so a write may call it on the
// writing thread.
Reading ReadInto(const QString& path, Disk& d) {
  FileRead read = ReadWholeFile(path);
  if (read.status == FileRead::Status::Failed) {
    d.readOnly = true;
    d.readOnlyReason = read.error;
    return {true, false, false};
  }
  const bool exists = read.status == FileRead::Status::Read;
  Reading r;
  r.differs = exists != d.onDisk || read.bytes != d.diskBytes;
  // The palette to show is worked out again (parsed, where the file exists).
  r.parsed = r.differs || !d.loaded || d.readOnly;
  d.onDisk = exists;
  d.diskBytes = std::move(read.bytes);
  if (exists) {
    QString problem;
    if (r.parsed) {
      Palette parsed = Parse(d.diskBytes, path, problem);
      if (d.loaded) CarryIdentities(d.base, parsed);
      d.base = std::move(parsed);
    }
    if (problem.isEmpty() && !QFileInfo(path).isWritable())
      problem = QStringLiteral("%1 is write-protected").arg(FileName(path));
    d.readOnly = !problem.isEmpty();
    d.readOnlyReason = problem;
  } else {
    d.readOnly = false;
    d.readOnlyReason.clear();
  }
  return r;
}

// What a link file says: the file it names, the palette's name, and whether
// the palette is the file's dark theme ("theme": "dark") or its light one.
struct LinkTarget {
  QString file, name;
  bool dark = false;
};
std::optional<LinkTarget> ReadLink(const QString& linkPath, QString& why) {
  const FileRead read = ReadWholeFile(linkPath);
  if (read.status != FileRead::Status::Read) {
    why = read.status == FileRead::Status::Failed ? read.error : QStringLiteral("%1 is gone").arg(FileName(linkPath));
    return std::nullopt;
  }
  const QJsonObject o = QJsonDocument::fromJson(read.bytes).object();
  LinkTarget target{o.value(QStringLiteral("file")).toString(), o.value(QStringLiteral("name")).toString(),
                    o.value(QStringLiteral("theme")).toString() == QStringLiteral("dark")};
  if (target.file.isEmpty() || !QDir::isAbsolutePath(target.file)) {
    why = QStringLiteral("%1 is not a link Tintora reads").arg(FileName(linkPath));
    return std::nullopt;
  }
  return target;
}

// A linked palette read again from the file it names, into `d`: the
// colours the file gives for its theme (light, or dark for a link to the
// dark one), each keeping its identity, in the file's order. Read-only, with the reason, where the file cannot be
// read whole or written.
Reading ReadLinked(const QString& linkPath, Disk& d) {
  QString why;
  const std::optional<LinkTarget> target = ReadLink(linkPath, why);
  Reading r;
  if (!target) {
    d.readOnly = true;
    d.readOnlyReason = why;
    return {true, false, false};
  }
  d.linked = target->file;
  d.linkedDark = target->dark;
  const FileRead read = ReadWholeFile(target->file);
  const bool exists = read.status == FileRead::Status::Read;
  r.differs = exists != d.onDisk || read.bytes != d.diskBytes;
  r.parsed = r.differs || !d.loaded;
  d.onDisk = exists;
  d.diskBytes = read.bytes;
  QString problem;
  if (read.status == FileRead::Status::Failed) problem = read.error;
  if (read.status == FileRead::Status::Missing) problem = QStringLiteral("%1 is not there").arg(target->file);
  if (r.parsed) {
    Palette parsed;
    parsed.name = target->name.toStdString();
    if (exists) {
      const formats::ImportResult file = formats::ImportPalette(
          std::string_view(read.bytes.constData(), static_cast<std::size_t>(read.bytes.size())));
      if (!file.error.empty()) problem = QStringLiteral("%1: %2").arg(target->file, QString::fromStdString(file.error));
      for (const formats::NamedColour& c : (target->dark ? file.dark : file.palette).colours) parsed.swatches.emplace_back(c.name, c.colour, NewEntryId());
    }
    if (d.loaded) CarryIdentities(d.base, parsed);
    d.base = std::move(parsed);
  }
  if (problem.isEmpty() && exists && !QFileInfo(target->file).isWritable())
    problem = QStringLiteral("%1 is write-protected").arg(target->file);
  d.readOnly = !problem.isEmpty();
  d.readOnlyReason = problem;
  return r;
}

bool IsLink(const QString& path) { return path.endsWith(QStringLiteral(".link")); }

// The read-merge-write of a file's pending changes, under its lock: what is
// on disk now, with the changes replayed onto it, written over the bytes just
// read, so that an editor's save in between is not overwritten. Touches
// nothing but its own copies: it runs on the writing thread in the
// background.
PaletteStore::Written WriteChanges(const QString& path, Disk disk, const std::vector<Replay>& pending) {
  PaletteStore::Written out;
  out.disk = std::move(disk);
  const auto fail = [&](QString reason) {
    out.error = std::move(reason);
    return std::move(out);
  };
  if (out.disk.readOnly) return fail(out.disk.readOnlyReason);
  const QString dir = QFileInfo(path).absolutePath();
  if (!QDir().mkpath(dir)) return fail(QStringLiteral("Cannot make the folder %1").arg(dir));

  QLockFile lock(LockPathFor(path));
  lock.setStaleLockTime(kStaleLockMs);
  if (!lock.tryLock(kLockWaitMs)) {
    if (lock.error() == QLockFile::LockFailedError)
      return fail(QStringLiteral("%1 is being saved by another program").arg(FileName(path)));
    return fail(QStringLiteral("Cannot write in the folder %1").arg(QFileInfo(LockPathFor(path)).absolutePath()));
  }

  ReadInto(path, out.disk);
  out.disk.loaded = true;
  if (out.disk.readOnly) return fail(out.disk.readOnlyReason);
  Palette merged = out.disk.base;
  for (const Replay& replay : pending) replay(merged);
  const std::string text = WriteGpl(merged);
  const QByteArray bytes(text.data(), static_cast<qsizetype>(text.size()));
  const std::optional<QByteArray> was =
      out.disk.onDisk ? std::optional<QByteArray>(out.disk.diskBytes) : std::nullopt;
  if (const auto error = ReplaceFile(path, bytes, was)) return fail(*error);

  // The palette as the file now says, each entry keeping its identity (the
  // file holds the entries in order, one line each).
  GplRead written = ReadGpl(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  if (written.palette.swatches.size() == merged.swatches.size()) {
    for (std::size_t i = 0; i < merged.swatches.size(); ++i) written.palette.swatches[i].id = merged.swatches[i].id;
  } else {
    CarryIdentities(merged, written.palette);
  }
  out.disk.base = std::move(written.palette);
  out.disk.diskBytes = bytes;
  out.disk.onDisk = true;
  out.count = pending.size();
  return out;
}

}  // namespace

QString PalettesFolder() { return XdgHome("XDG_DATA_HOME", ".local/share") + QStringLiteral("/tintora/palettes"); }

QString RecentFilePath() { return XdgHome("XDG_STATE_HOME", ".local/state") + QStringLiteral("/tintora/recent.gpl"); }

namespace {

// Whether a folder or file is watched already (a store that does not watch
// has nothing to add).
bool Watched(const QFileSystemWatcher* watcher, const QString& path, bool folder) {
  if (!watcher) return true;
  return folder ? watcher->directories().contains(path) : watcher->files().contains(path);
}

}  // namespace

PaletteStore::PaletteStore(QObject* parent, Watching watching, Writing writing)
    : QObject(parent), writing_(writing) {
  if (writing_ == Writing::InBackground) {
    writer_ = std::make_unique<QThreadPool>();
    writer_->setMaxThreadCount(1);
    writer_->setExpiryTimeout(-1);
  }
  if (watching == Watching::Watch) {
    watcher_ = std::make_unique<QFileSystemWatcher>();
    connect(watcher_.get(), &QFileSystemWatcher::fileChanged, this, &PaletteStore::scheduleRefresh);
    connect(watcher_.get(), &QFileSystemWatcher::directoryChanged, this, &PaletteStore::scheduleRefresh);
  }
  refreshTimer_.setSingleShot(true);
  refreshTimer_.setInterval(kRefreshDelayMs);
  connect(&refreshTimer_, &QTimer::timeout, this, &PaletteStore::refresh);
  retryTimer_.setSingleShot(true);
  retryTimer_.setInterval(kRetryIntervalMs);
  connect(&retryTimer_, &QTimer::timeout, this, [this] { retry(); });
  recent_.path = RecentFilePath();
}

PaletteStore::~PaletteStore() {
  // Nothing is left half done: the writes still running end, and those
  // waiting are made now.
  if (writer_) flush();
}

void PaletteStore::watchPath(const QString& path) {
  if (watcher_) watcher_->addPath(path);
}

void PaletteStore::unwatchPath(const QString& path) {
  if (watcher_) watcher_->removePath(path);
}

void PaletteStore::open(FirstPalette first) {
  folder_ = PalettesFolder();
  rescanFolder();
  if (palettes_.empty() && first == FirstPalette::Make) {
    QDir().mkpath(folder_);
    create(QString::fromLatin1(kFirstPaletteName));
  }
  if (QFileInfo::exists(folder_)) watchPath(folder_);
  const QString recentFolder = QFileInfo(recent_.path).absolutePath();
  if (QFileInfo::exists(recentFolder)) watchPath(recentFolder);
}

QStringList PaletteStore::palettes() const {
  QStringList ids;
  for (const auto& [id, doc] : palettes_) ids << id;
  std::sort(ids.begin(), ids.end(), [](const QString& a, const QString& b) {
    const int c = a.compare(b, Qt::CaseInsensitive);
    return c != 0 ? c < 0 : a < b;
  });
  return ids;
}

QString PaletteStore::title(const QString& id) const {
  const Document* doc = find(id);
  if (doc && doc->loaded && !doc->shown.name.empty()) return QString::fromStdString(doc->shown.name);
  if (id.endsWith(QStringLiteral(".gpl"))) return id.chopped(4);
  if (id.endsWith(QStringLiteral(".link"))) return id.chopped(5);
  return id;
}

QString PaletteStore::filePath(const QString& id) const { return folder_ + QLatin1Char('/') + id; }

PaletteStore::Document* PaletteStore::find(const QString& id) {
  const auto it = palettes_.find(id);
  return it == palettes_.end() ? nullptr : &it->second;
}

const PaletteStore::Document* PaletteStore::find(const QString& id) const {
  const auto it = palettes_.find(id);
  return it == palettes_.end() ? nullptr : &it->second;
}

const Palette* PaletteStore::palette(const QString& id) {
  Document* doc = find(id);
  if (!doc) return nullptr;
  if (!doc->loaded) load(*doc);
  return &doc->shown;
}

PaletteStatus PaletteStore::statusOf(const Document& doc) const {
  PaletteStatus s;
  s.known = true;
  s.loaded = doc.loaded;
  s.readOnly = doc.readOnly;
  s.readOnlyReason = doc.readOnlyReason;
  s.saved = doc.pending.empty();
  s.saveError = s.saved ? QString() : doc.saveError;
  s.writing = doc.writing;
  return s;
}

PaletteStatus PaletteStore::status(const QString& id) const {
  const Document* doc = find(id);
  return doc ? statusOf(*doc) : PaletteStatus{};
}

bool PaletteStore::readFromDisk(Document& doc) {
  const Reading r = IsLink(doc.path) ? ReadLinked(doc.path, doc) : ReadInto(doc.path, doc);
  if (r.failed) return false;
  if (r.parsed || !doc.pending.empty()) {
    doc.shown = doc.base;
    for (const Replay& replay : doc.pending) replay(doc.shown);
  }
  return r.differs;
}

void PaletteStore::load(Document& doc) {
  readFromDisk(doc);
  doc.loaded = true;
  watch(doc);
}

void PaletteStore::watch(const Document& doc) {
  // Editors and QSaveFile replace a file rather than write into it, which
  // ends a watch on the file: it is added again after every change, and the
  // folder is watched too.
  const QString dir = QFileInfo(doc.path).absolutePath();
  if (QFileInfo::exists(dir) && !Watched(watcher_.get(), dir, true)) watchPath(dir);
  if (QFileInfo::exists(doc.path) && !Watched(watcher_.get(), doc.path, false)) watchPath(doc.path);
  // A link's palette changes with the file it names.
  if (!doc.linked.isEmpty()) {
    const QString linkedDir = QFileInfo(doc.linked).absolutePath();
    if (QFileInfo::exists(linkedDir) && !Watched(watcher_.get(), linkedDir, true)) watchPath(linkedDir);
    if (QFileInfo::exists(doc.linked) && !Watched(watcher_.get(), doc.linked, false)) watchPath(doc.linked);
  }
}

SaveResult PaletteStore::save(Document& doc) {
  if (doc.pending.empty()) return {true, {}};
  if (writing_ == Writing::InBackground && !flushing_) {
    QString key;
    if (&doc != &recent_)
      for (const auto& [id, d] : palettes_)
        if (&d == &doc) key = id;
    startWrite(doc, key);
    return {false, {}, true};
  }
  finish(doc, WriteChanges(doc.path, doc, doc.pending));
  if (!doc.pending.empty()) return {false, doc.saveError};
  return {true, {}};
}

void PaletteStore::finish(Document& doc, Written result) {
  static_cast<Disk&>(doc) = std::move(result.disk);
  doc.pending.erase(doc.pending.begin(),
                    doc.pending.begin() + static_cast<std::ptrdiff_t>(std::min(result.count, doc.pending.size())));
  doc.shown = doc.base;
  for (const Replay& replay : doc.pending) replay(doc.shown);
  if (!result.error.isEmpty()) {
    doc.saveError = result.error;
    armRetry();
  } else if (doc.pending.empty()) {
    doc.saveError.clear();
  }
  watch(doc);
}

void PaletteStore::startWrite(Document& doc, const QString& key) {
  if (doc.writing) {
    doc.writeAgain = true;
    return;
  }
  doc.writing = true;
  doc.writeAgain = false;
  // The write gets copies: the document goes on changing meanwhile.
  writer_->start([this, key, path = doc.path, disk = static_cast<const Disk&>(doc), pending = doc.pending] {
    Written result = WriteChanges(path, disk, pending);
    // Back on the store's thread; dropped if the store is gone by then.
    QMetaObject::invokeMethod(
        this, [this, key, result = std::move(result)]() mutable { written(key, std::move(result)); },
        Qt::QueuedConnection);
  });
}

void PaletteStore::written(const QString& key, Written result) {
  Document* doc = documentOf(key);
  if (!doc || !doc->writing) return;
  const PaletteStatus before = statusOf(*doc);
  const Palette old = doc->shown;
  doc->writing = false;
  const bool failed = !result.error.isEmpty();
  finish(*doc, std::move(result));
  const bool again = std::exchange(doc->writeAgain, false) && !failed;
  const bool refresh = std::exchange(doc->refreshAfter, false);
  // Changes made while it ran go next (a failed write waits for the retry).
  if (again && !refresh && !doc->pending.empty()) save(*doc);
  tell(key, before, doc->shown != old);
  if (refresh) refreshDocument(*doc, key);
}

void PaletteStore::tell(const QString& key, const PaletteStatus& before, bool contentChanged) {
  const Document* doc = documentOf(key);
  if (!doc) return;
  const bool statusChanged = !StatusEqual(before, statusOf(*doc));
  if (key.isEmpty()) {
    if (contentChanged) emit recentChanged();
    if (statusChanged) emit recentStatusChanged();
  } else {
    if (contentChanged) emit paletteChanged(key);
    if (statusChanged) emit this->statusChanged(key);
  }
}

bool PaletteStore::flush() {
  flushing_ = true;
  if (writer_) {
    writer_->waitForDone();
    // The finished writes' news, taken in before anything else is written.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
  }
  const bool all = retry();
  flushing_ = false;
  return all;
}

SaveResult PaletteStore::change(Document& doc, const Replay& replay) {
  doc.pending.push_back(replay);
  replay(doc.shown);
  return save(doc);
}

EditOutcome PaletteStore::apply(const QString& id, const Change& edits) {
  Document* doc = find(id);
  if (!doc) return {false, {}, {false, QStringLiteral("There is no palette %1").arg(id)}};
  if (!doc->loaded) load(*doc);
  if (doc->readOnly) return {false, {}, {false, doc->readOnlyReason}};
  if (!doc->linked.isEmpty()) return applyLinked(id, *doc, edits);
  const PaletteStatus before = statusOf(*doc);

  // Applied once to learn the outcome; the pending list replays the same
  // change onto the disk's content when writing.
  Palette trial = doc->shown;
  const Applied applied = Apply(trial, edits);
  EditOutcome outcome{true, applied, {true, {}}};
  if (applied.changed) {
    const EntryId entry = applied.index && *applied.index < trial.swatches.size() ? trial.swatches[*applied.index].id : 0;
    doc->pending.push_back([edits](Palette& p) { Apply(p, edits); });
    doc->shown = std::move(trial);
    outcome.save = save(*doc);
    // After a merge with others' changes the entry may sit elsewhere.
    if (entry) outcome.applied.index = FindEntry(doc->shown, entry);
    emit paletteChanged(id);
  } else {
    outcome.save = {doc->pending.empty(), doc->saveError};
  }
  if (!StatusEqual(before, statusOf(*doc))) emit statusChanged(id);
  return outcome;
}

QString PaletteStore::refusal(const QString& id, const Change& change) const {
  const Document* doc = find(id);
  if (!doc) return QStringLiteral("There is no palette %1").arg(id);
  if (doc->readOnly) return doc->readOnlyReason;
  if (!IsLink(doc->path)) return {};
  const QString file = doc->linked;
  for (const Edit& edit : change) {
    const auto* entry = std::get_if<ChangeEntry>(&edit);
    if (entry && entry->from.name != entry->to.name)
      return QStringLiteral("%1 is renamed in %2 alone: a rename would have to rename every use of it there")
          .arg(QString::fromStdString(entry->from.name), file);
    if (std::holds_alternative<MoveEntry>(edit))
      return QStringLiteral("The colours of %1 stay in the file's order").arg(file);
    if (std::holds_alternative<RenamePalette>(edit))
      return QStringLiteral("A linked palette keeps the name it was linked as");
  }
  return {};
}

EditOutcome PaletteStore::applyLinked(const QString& id, Document& doc, const Change& edits) {
  const auto refused = [](QString why) { return EditOutcome{false, {}, {false, std::move(why)}}; };
  if (QString why = refusal(id, edits); !why.isEmpty()) return refused(why);
  const PaletteStatus before = statusOf(doc);
  // Written at once, on this thread: the file is the user's project, and
  // whether the change reached it is told with the change.
  QLockFile lock(LockPathFor(doc.linked));
  lock.setStaleLockTime(kStaleLockMs);
  if (!lock.tryLock(kLockWaitMs)) return refused(QStringLiteral("%1 is being saved by another program").arg(doc.linked));
  const FileRead now = ReadWholeFile(doc.linked);
  if (now.status != FileRead::Status::Read || now.bytes != doc.diskBytes) {
    // Changed since it was read: what it holds now is shown, and the change
    // is not made on a guess.
    const Palette old = doc.shown;
    readFromDisk(doc);
    watch(doc);
    if (doc.shown != old) emit paletteChanged(id);
    if (!StatusEqual(before, statusOf(doc))) emit statusChanged(id);
    return refused(QStringLiteral("%1 changed since Tintora read it: nothing was written, and what it holds now "
                                  "is shown").arg(doc.linked));
  }

  // Undo and redo of the last change give back the very bytes it replaced.
  std::optional<QByteArray> next;
  enum class Step { New, Undo, Redo } step = Step::New;
  if (!doc.linkedHistory.empty() && doc.linkedHistory.back().after == doc.diskBytes &&
      edits == Inverse(doc.linkedHistory.back().change)) {
    next = doc.linkedHistory.back().before;
    step = Step::Undo;
  } else if (!doc.linkedRedo.empty() && doc.linkedRedo.back().before == doc.diskBytes &&
             edits == doc.linkedRedo.back().change) {
    next = doc.linkedRedo.back().after;
    step = Step::Redo;
  }
  std::string added;
  EntryId addedEntry = 0;
  if (!next) {
    std::string text(doc.diskBytes.constData(), static_cast<std::size_t>(doc.diskBytes.size()));
    // An entry is found by its identity, and named as the file names it.
    const auto nameOf = [&doc](const Swatch& s) {
      const std::optional<std::size_t> at = FindEntry(doc.shown, s.id);
      return at ? doc.shown.swatches[*at].name : s.name;
    };
    for (const Edit& edit : edits) {
      project::FileChange c;
      if (const auto* change = std::get_if<ChangeEntry>(&edit)) {
        c = project::SetColour(text, nameOf(change->from), change->to.colour, doc.linkedDark);
      } else if (const auto* insert = std::get_if<InsertEntry>(&edit)) {
        c = project::AddColour(text, insert->swatch.name, insert->swatch.colour, doc.linkedDark);
        added = c.name;
        addedEntry = insert->swatch.id;
      } else if (const auto* remove = std::get_if<RemoveEntry>(&edit)) {
        c = project::RemoveColour(text, nameOf(remove->swatch), doc.linkedDark);
      }
      if (!c.error.empty())
        return refused(QStringLiteral("Not written to %1: %2").arg(doc.linked, QString::fromStdString(c.error)));
      text = std::move(c.text);
    }
    next = QByteArray(text.data(), static_cast<qsizetype>(text.size()));
  }
  EditOutcome outcome{true, {}, {true, {}}};
  if (*next == doc.diskBytes) return outcome;
  if (const auto error = ReplaceFile(doc.linked, *next, std::optional<std::optional<QByteArray>>(doc.diskBytes)))
    return refused(*error);

  const QByteArray was = doc.diskBytes;
  readFromDisk(doc);
  watch(doc);
  // The added colour keeps the identity the change gave it.
  if (addedEntry != 0 && !FindEntry(doc.base, addedEntry))
    for (Palette* p : {&doc.base, &doc.shown})
      for (Swatch& s : p->swatches)
        if (s.name == added) s.id = addedEntry;
  if (step == Step::Undo) {
    doc.linkedRedo.push_back(std::move(doc.linkedHistory.back()));
    doc.linkedHistory.pop_back();
  } else if (step == Step::Redo) {
    doc.linkedHistory.push_back(std::move(doc.linkedRedo.back()));
    doc.linkedRedo.pop_back();
  } else {
    doc.linkedHistory.push_back({edits, was, *next});
    doc.linkedRedo.clear();
    if (doc.linkedHistory.size() > 100) doc.linkedHistory.erase(doc.linkedHistory.begin());
  }

  outcome.applied.changed = true;
  for (const Edit& edit : edits) {
    EntryId entry = 0;
    if (const auto* change = std::get_if<ChangeEntry>(&edit)) entry = change->to.id;
    if (const auto* insert = std::get_if<InsertEntry>(&edit)) entry = insert->swatch.id;
    if (entry) outcome.applied.index = FindEntry(doc.shown, entry);
  }
  emit paletteChanged(id);
  if (!StatusEqual(before, statusOf(doc))) emit statusChanged(id);
  return outcome;
}

QString PaletteStore::create(const QString& name, SaveResult* result, const std::vector<Swatch>& entries) {
  const std::string clean = CleanText(name.toStdString());
  const auto fileTaken = [this](const QString& file) {
    for (const auto& [id, doc] : palettes_)
      if (id.compare(file, Qt::CaseInsensitive) == 0) return true;
    return QFileInfo::exists(folder_ + QLatin1Char('/') + file) || QFileInfo(folder_ + QLatin1Char('/') + file).isSymLink();
  };
  const auto titleTaken = [this](const QString& title) {
    for (const auto& [id, doc] : palettes_)
      if (this->title(id).compare(title, Qt::CaseInsensitive) == 0) return true;
    return false;
  };
  // A name of its own, so that the palette can be found by it: "Brand 2"
  // beside "Brand", in "Brand 2.gpl".
  std::string title = clean;
  QString id;
  for (int n = 1;; ++n) {
    title = n == 1 ? clean : (clean.empty() ? std::string("palette") : clean) + " " + std::to_string(n);
    id = QString::fromStdString(SafeFileStem(title) + ".gpl");
    if (!fileTaken(id) && (clean.empty() || !titleTaken(QString::fromStdString(title)))) break;
  }
  Document& doc = palettes_[id];
  doc.path = filePath(id);
  doc.loaded = true;
  Palette fresh;
  fresh.name = title;
  const Change adds = PlanAddAll(fresh, entries);
  Apply(fresh, adds);
  const SaveResult saved = change(doc, [fresh](Palette& p) {
    p.name = fresh.name;
    for (const Swatch& s : fresh.swatches)
      if (!FindEntry(p, s.id)) InsertSwatch(p, kAtEnd, s);
  });
  if (result) *result = saved;
  emit listChanged();
  return id;
}

SaveResult PaletteStore::remove(const QString& id) {
  if (const Document* writing = find(id); writing && writing->writing) flush();
  Document* doc = find(id);
  if (!doc) return {false, QStringLiteral("There is no palette %1").arg(id)};
  // Read afresh: a file that became unreadable or write-protected meanwhile
  // is kept. A link is always read-only, and only the link goes.
  readFromDisk(*doc);
  doc->loaded = true;
  if (doc->readOnly && !IsLink(doc->path)) return {false, doc->readOnlyReason};
  QLockFile lock(LockPathFor(doc->path));
  lock.setStaleLockTime(kStaleLockMs);
  if (!lock.tryLock(kLockWaitMs)) return {false, QStringLiteral("%1 is being saved by another program").arg(FileName(doc->path))};
  QFile file(doc->path);
  if (file.exists() && !file.remove())
    return {false, QStringLiteral("Cannot delete %1: %2").arg(doc->path, file.errorString())};
  unwatchPath(doc->path);
  if (!doc->linked.isEmpty()) unwatchPath(doc->linked);
  palettes_.erase(id);
  emit listChanged();
  return {true, {}};
}

QString PaletteStore::link(const QString& file, const QString& name, SaveResult* result, QString* darkId) {
  const auto fail = [result](QString why) {
    if (result) *result = {false, std::move(why)};
    return QString();
  };
  // The file must be what a link can show: read whole, with colours.
  const QString absolute = QFileInfo(file).absoluteFilePath();
  const FileRead read = ReadWholeFile(absolute);
  if (read.status == FileRead::Status::Missing) return fail(QStringLiteral("%1 is not there").arg(absolute));
  if (read.status == FileRead::Status::Failed) return fail(read.error);
  const formats::ImportResult colours = formats::ImportPalette(
      std::string_view(read.bytes.constData(), static_cast<std::size_t>(read.bytes.size())));
  if (!colours.error.empty()) return fail(QStringLiteral("%1: %2").arg(absolute, QString::fromStdString(colours.error)));
  if (colours.kind == formats::ImportKind::GimpPalette)
    return fail(QStringLiteral("%1 is a GIMP palette: import it instead").arg(absolute));
  if (colours.palette.colours.empty()) return fail(QStringLiteral("%1 gives no colours").arg(absolute));

  QString wanted = QString::fromStdString(CleanText(name.toStdString()));
  if (wanted.isEmpty()) wanted = QFileInfo(absolute).fileName().section(QLatin1Char('.'), 0, 0);
  if (wanted.isEmpty()) wanted = QStringLiteral("Linked colours");
  if (!QDir().mkpath(folder_)) return fail(QStringLiteral("Cannot make the folder %1").arg(folder_));
  // A link file of a name no other palette has; its id, or empty with `why`.
  const auto makeLink = [this, &absolute](const QString& wantedTitle, bool dark, QString& why) {
    QString title, id;
    for (int n = 1;; ++n) {
      title = n == 1 ? wantedTitle : wantedTitle + QStringLiteral(" ") + QString::number(n);
      id = QString::fromStdString(SafeFileStem(title.toStdString())) + QStringLiteral(".link");
      bool taken = QFileInfo::exists(filePath(id)) || QFileInfo(filePath(id)).isSymLink();
      for (const auto& [other, doc] : palettes_)
        taken = taken || other.compare(id, Qt::CaseInsensitive) == 0 ||
                this->title(other).compare(title, Qt::CaseInsensitive) == 0;
      if (!taken) break;
    }
    QJsonObject o;
    o.insert(QStringLiteral("file"), absolute);
    o.insert(QStringLiteral("name"), title);
    if (dark) o.insert(QStringLiteral("theme"), QStringLiteral("dark"));
    if (const auto error = ReplaceFile(filePath(id), QJsonDocument(o).toJson(QJsonDocument::Indented),
                                       std::optional<std::optional<QByteArray>>(std::optional<QByteArray>()))) {
      why = *error;
      return QString();
    }
    Document& doc = palettes_[id];
    doc.path = filePath(id);
    load(doc);
    return id;
  };
  QString why;
  const QString id = makeLink(wanted, false, why);
  if (id.isEmpty()) return fail(why);
  // The dark theme's colours are a palette of their own, named as an import
  // names them.
  QString dark;
  if (!colours.dark.colours.empty()) dark = makeLink(title(id) + QStringLiteral(" (dark)"), true, why);
  if (darkId) *darkId = dark;
  if (result) *result = {true, colours.dark.colours.empty() || !dark.isEmpty() ? QString() : why};
  emit listChanged();
  return id;
}

bool PaletteStore::linksDarkTheme(const QString& id) const {
  const Document* doc = find(id);
  if (!doc || !IsLink(doc->path)) return false;
  if (doc->loaded) return doc->linkedDark;
  QString why;
  const std::optional<LinkTarget> target = ReadLink(doc->path, why);
  return target && target->dark;
}

QString PaletteStore::linkedFile(const QString& id) const {
  const Document* doc = find(id);
  if (!doc || !IsLink(doc->path)) return {};
  if (!doc->linked.isEmpty()) return doc->linked;
  QString why;
  const std::optional<LinkTarget> target = ReadLink(doc->path, why);
  return target ? target->file : QString();
}

bool PaletteStore::retry() {
  bool all = true;
  const auto attempt = [&](Document& doc, const std::function<void()>& changed) {
    if (doc.pending.empty()) return;
    if (doc.writing) {
      all = false;
      return;
    }
    const PaletteStatus before = statusOf(doc);
    const Palette old = doc.shown;
    all = save(doc).saved && all;
    if (doc.shown != old || !StatusEqual(before, statusOf(doc))) changed();
  };
  for (auto& [id, doc] : palettes_) {
    const QString key = id;
    attempt(doc, [&] {
      emit paletteChanged(key);
      emit statusChanged(key);
    });
  }
  attempt(recent_, [&] {
    emit recentChanged();
    emit recentStatusChanged();
  });
  return all;
}

void PaletteStore::armRetry() {
  if (!retryTimer_.isActive()) retryTimer_.start();
}

std::vector<Rgb> PaletteStore::recent() {
  if (!recent_.loaded) load(recent_);
  return RecentColours(recent_.shown);
}

PaletteStatus PaletteStore::recentStatus() const { return statusOf(recent_); }

SaveResult PaletteStore::pushRecent(const Rgb& colour) {
  if (!recent_.loaded) load(recent_);
  if (recent_.readOnly) return {false, recent_.readOnlyReason};
  const std::vector<Rgb> before = RecentColours(recent_.shown);
  const PaletteStatus status = statusOf(recent_);
  if (!before.empty() && before.front() == colour && recent_.pending.empty()) return {true, {}};
  const SaveResult result = change(recent_, [colour](Palette& p) {
    if (p.name.empty()) p.name = "Recent colours";
    PushRecent(p, colour);
  });
  if (RecentColours(recent_.shown) != before) emit recentChanged();
  if (!StatusEqual(status, statusOf(recent_))) emit recentStatusChanged();
  return result;
}

SaveResult PaletteStore::clearRecent() {
  if (!recent_.loaded) load(recent_);
  if (recent_.readOnly) return {false, recent_.readOnlyReason};
  const std::vector<Rgb> before = RecentColours(recent_.shown);
  const PaletteStatus status = statusOf(recent_);
  const SaveResult result = change(recent_, [](Palette& p) { ClearRecent(p); });
  if (!before.empty()) emit recentChanged();
  if (!StatusEqual(status, statusOf(recent_))) emit recentStatusChanged();
  return result;
}

void PaletteStore::scheduleRefresh() { refreshTimer_.start(); }

void PaletteStore::rescanFolder() {
  const QDir dir(folder_);
  const QStringList files = dir.entryList({QStringLiteral("*.gpl"), QStringLiteral("*.link")}, QDir::Files);
  bool changed = false;
  for (const QString& file : files) {
    if (palettes_.count(file)) continue;
    palettes_[file].path = filePath(file);
    changed = true;
  }
  for (auto it = palettes_.begin(); it != palettes_.end();) {
    // A palette whose file went away leaves the list, unless edits of ours
    // wait to be written: they will make the file again.
    if (!files.contains(it->first) && it->second.pending.empty()) {
      if (!it->second.path.isEmpty()) unwatchPath(it->second.path);
      it = palettes_.erase(it);
      changed = true;
    } else {
      ++it;
    }
  }
  if (changed) emit listChanged();
}

void PaletteStore::refreshDocument(Document& doc, const QString& id) {
  if (!doc.loaded) return;
  // Our own write may be what changed the file: read it when that is done.
  if (doc.writing) {
    doc.refreshAfter = true;
    return;
  }
  const PaletteStatus before = statusOf(doc);
  const Palette old = doc.shown;
  readFromDisk(doc);
  watch(doc);
  if (!doc.pending.empty() && !doc.readOnly) save(doc);
  const bool contentChanged = doc.shown != old;
  const bool statusChanged = !StatusEqual(before, statusOf(doc));
  if (id.isEmpty()) {
    if (contentChanged) emit recentChanged();
    if (statusChanged) emit recentStatusChanged();
  } else {
    if (contentChanged) emit paletteChanged(id);
    if (statusChanged) emit this->statusChanged(id);
  }
}

void PaletteStore::refresh() {
  if (QFileInfo::exists(folder_) && !Watched(watcher_.get(), folder_, true)) watchPath(folder_);
  const QString recentFolder = QFileInfo(recent_.path).absolutePath();
  if (QFileInfo::exists(recentFolder) && !Watched(watcher_.get(), recentFolder, true)) watchPath(recentFolder);
  rescanFolder();
  std::vector<QString> ids;
  for (const auto& [id, doc] : palettes_) ids.push_back(id);
  for (const QString& id : ids)
    if (Document* doc = find(id)) refreshDocument(*doc, id);
  refreshDocument(recent_, QString());
}

}  // namespace tintora::saved
