// SPDX-License-Identifier: MIT
// The user's saved palettes and recent colours on disk: one GIMP palette file
// per palette in $XDG_DATA_HOME/tintora/palettes/ (default
// ~/.local/share/tintora/palettes/), the recent colours in
// $XDG_STATE_HOME/tintora/recent.gpl (default ~/.local/state/tintora/).
//
// What the store promises:
//  - Start-up reads no palette file: open() lists the folder; a palette is
//    read the first time palette() asks for it, the recent colours the first
//    time recent() does. Only regular files are read, never waiting.
//  - Every change (one edit, or many as one step: an import) is written at
//    once, in one atomic replacement (see palettestore/files.h): a crash at
//    any moment leaves the old file or the new one, whole, and a write that
//    did not reach the disk leaves the old file as it was.
//  - Every write is a read-merge-write under a lock (QLockFile beside the
//    file's real path, whatever the environment): the changes not yet on
//    disk are replayed onto the file as it is now (see palette/edit.h for the
//    merge rule; the entries keep their identities across the reading), so
//    two instances, or an editor and an instance, never lose each other's
//    changes. Lines no change touched stay byte for byte.
//  - A change made on disk by someone else shows within two seconds
//    (QFileSystemWatcher on the files and their folders): paletteChanged.
//  - A file that cannot be read whole (a broken line, no header, no read
//    permission) or that is write-protected is read-only: edits are refused
//    with the reason (naming the file and line), and the file is never
//    written or deleted.
//  - A palette may be a link to a web project's file (a stylesheet or design
//    tokens): a small file "NAME.link" in the folder names that file, and
//    the palette's colours are the file's (its light theme's), read from it
//    whenever it changes (watched like the palettes). Its changes are
//    written into that file at once, on the calling thread: a colour set
//    anew, added or taken out changes that value or declaration alone (see
//    project/paletteedits.h), by an atomic replacement over the bytes last
//    read. A file changed since then is read again and the change refused,
//    never merged on a guess. Undoing the last change (its Inverse) puts
//    back the very bytes it replaced. Renames, moves and a new palette name
//    are refused with the reason. Removing the palette removes the link
//    alone, never the file it names.
//  - When a write fails (folder read-only, disk full, lock held), the edit
//    stays in memory and is shown, the outcome says "not saved" with the
//    reason, and the store tries again every few seconds and on retry().
//    Nothing is reported as saved that is not on disk.
//  - A window's store writes in the background (Writing::InBackground): an
//    edit is shown at once and its write (the lock, the reading, the merge,
//    the replacement) runs on a thread of the store's own, one write at a
//    time, so the GUI thread never waits on the disk or a lock. flush()
//    finishes every write before the program ends. The commands write at
//    once (Writing::Now) and report what reached the disk.
// The store lives in one thread (the GUI thread); signals are delivered from
// the event loop, so a window must let it run.
#pragma once

#include <QByteArray>
#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QThreadPool>
#include <QTimer>

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "palette/edit.h"
#include "palette/palette.h"

namespace tintora::saved {

// $XDG_DATA_HOME/tintora/palettes (an unset, empty or relative XDG_DATA_HOME
// means ~/.local/share), without a trailing slash.
QString PalettesFolder();
// $XDG_STATE_HOME/tintora/recent.gpl (likewise, default ~/.local/state).
QString RecentFilePath();

// The name of the palette the store makes when the folder holds none.
inline constexpr const char* kFirstPaletteName = "My colours";

// Whether what the user sees is on disk.
struct SaveResult {
  bool saved = false;
  QString reason;  // why not, for the user: "Cannot write /path/x.gpl: Permission denied"
  bool writing = false;  // not yet: on its way to disk in the background
};

struct PaletteStatus {
  bool known = false;     // the id names a palette of the list
  bool loaded = false;    // its file has been read
  bool readOnly = false;  // edits are refused; the file is never written
  QString readOnlyReason; // "Brand.gpl, line 7: colour numbers must be from 0 to 255"
  bool saved = true;      // no edit waits to be written
  QString saveError;      // the last failed write's reason while !saved
  bool writing = false;   // a write of it runs in the background
};

struct EditOutcome {
  bool accepted = false;  // false: read-only or unknown palette; nothing changed
  Applied applied;        // what the edit did to the palette in memory
  SaveResult save;        // whether it is on disk; the reason when not accepted or not saved
};

class PaletteStore : public QObject {
  Q_OBJECT

 public:
  // Whether changes that others make on disk are watched for (the windows);
  // a command that reads or writes once and ends does without.
  enum class Watching { Watch, DontWatch };

  // Whether a change is written before apply() and the others return (the
  // commands), or on the store's own thread while the caller goes on (the
  // windows).
  enum class Writing { Now, InBackground };

  explicit PaletteStore(QObject* parent = nullptr, Watching watching = Watching::Watch,
                        Writing writing = Writing::Now);
  ~PaletteStore() override;

  // Whether open() makes "My colours" in an empty folder (the window's first
  // start) or leaves the disk as it is (commands that only read).
  enum class FirstPalette { Make, DontMake };

  // Lists the palettes folder (file names only), creates "My colours" when it
  // holds no palette and `first` says so, and starts watching. Deletes
  // nothing. Call once.
  void open(FirstPalette first = FirstPalette::Make);

  // The palettes as ids (their file names, "My colours.gpl"), sorted by id
  // ignoring case. Ids stay valid while the file exists.
  QStringList palettes() const;
  // The name to show: the palette's Name: once it is loaded (and not empty),
  // before that its file name without ".gpl". Reads nothing.
  QString title(const QString& id) const;
  // The full path of a palette's file.
  QString filePath(const QString& id) const;
  // The palette, read from disk the first time (lazy); nullptr for an unknown
  // id. A read-only palette holds the lines that could be read. The pointer
  // is valid until the next call into the store or the next event-loop turn.
  const Palette* palette(const QString& id);
  PaletteStatus status(const QString& id) const;

  // Applies a change (from PlanAdd, PlanRemove, ... or Inverse for undo) and
  // writes it at once, all its edits in one write. Loads the palette first
  // if needed. A change that changes nothing writes nothing.
  EditOutcome apply(const QString& id, const Change& change);
  EditOutcome apply(const QString& id, const Edit& edit) { return apply(id, Change{edit}); }

  // Makes a new palette with a file name made from `name` (unique, see
  // palette/filename.h) and a name no other palette has ("Brand 2" when
  // "Brand" is taken), holding `entries` (added as PlanAddAll does), and
  // writes it in one write. Returns its id; `result` (if given) says whether
  // it is on disk.
  QString create(const QString& name, SaveResult* result = nullptr, const std::vector<Swatch>& entries = {});

  // Deletes a palette's file (the user's explicit act, after asking). A
  // read-only palette is refused with its reason and its file stays; so is a
  // file that cannot be removed. Edits of it not yet written are dropped.
  // For a linked palette only the link goes; the file it names stays.
  SaveResult remove(const QString& id);

  // Makes a palette that is a link to a web project's file, named `name`
  // (or after the file; made unique as create() does). The file must be
  // readable whole and give colours; `result` says why not (the id is then
  // empty) or whether the link is on disk. A file with a dark theme gets a
  // second link, "NAME (dark)", whose colours are the dark theme's values;
  // its id goes to `darkId` (empty when there is none, or when it could not
  // be made: then `result` has the reason while saying the first is saved).
  QString link(const QString& file, const QString& name, SaveResult* result = nullptr, QString* darkId = nullptr);
  // The file a linked palette is; empty for a palette of its own.
  QString linkedFile(const QString& id) const;
  // Whether a linked palette is its file's dark theme.
  bool linksDarkTheme(const QString& id) const;

  // Why apply() would refuse the change as far as can be told before trying
  // it (a read-only palette, a rename in a linked file); empty when none.
  QString refusal(const QString& id, const Change& change) const;

  // Tries every waiting write now (in the background: starts them); true
  // when nothing waits any more.
  bool retry();
  // Waits for the writes running in the background and makes every waiting
  // one now, on this thread; true when all of them reached the disk. For the
  // end of the program, and for tests.
  bool flush();

  // The recent colours, newest first (read from disk the first time).
  std::vector<Rgb> recent();
  PaletteStatus recentStatus() const;
  // Puts a colour first in the recent colours and writes them.
  SaveResult pushRecent(const Rgb& colour);
  // Empties the recent colours ("Clear recent") and writes them.
  SaveResult clearRecent();

 signals:
  // The list of palettes changed (a file appeared or went away).
  void listChanged();
  // A palette's content changed: by apply() or by another program on disk.
  void paletteChanged(const QString& id);
  // A palette's PaletteStatus changed (saved now, became read-only, ...).
  void statusChanged(const QString& id);
  void recentChanged();
  void recentStatusChanged();

 public:
  using Replay = std::function<void(Palette&)>;
  // A file as last read or written.
  struct Disk {
    QString linked;        // a link: the file it names (absolute), else empty
    bool linkedDark = false;  // a link to the file's dark theme
    bool loaded = false;
    Palette base;          // as on disk
    QByteArray diskBytes;  // the file's bytes
    bool onDisk = false;   // diskBytes came from an existing file
    bool readOnly = false;
    QString readOnlyReason;
  };
  // What a write did: the file as it is now, and how many of the changes
  // handed to it are on disk (all or none), or why not.
  struct Written {
    Disk disk;
    std::size_t count = 0;
    QString error;
  };

 private:
  // A change written into a linked file, with the bytes it replaced.
  struct LinkedWrite {
    Change change;
    QByteArray before, after;
  };
  struct Document : Disk {
    QString path;
    std::vector<LinkedWrite> linkedHistory;  // a link's changes, the last last
    std::vector<LinkedWrite> linkedRedo;     // and those undone, the last undone last
    Palette shown;  // base with the pending changes replayed
    std::vector<Replay> pending;
    QString saveError;
    bool writing = false;       // a background write of it runs
    bool writeAgain = false;    // changes came while it ran
    bool refreshAfter = false;  // the disk changed while it ran
  };

  Document* find(const QString& id);
  EditOutcome applyLinked(const QString& id, Document& doc, const Change& edits);
  const Document* find(const QString& id) const;
  PaletteStatus statusOf(const Document& doc) const;
  // Reads the file; true when the bytes differ from the last known ones.
  bool readFromDisk(Document& doc);
  void load(Document& doc);
  SaveResult save(Document& doc);
  // Starts a background write of the document's pending changes (key: its
  // id, empty for the recent colours).
  void startWrite(Document& doc, const QString& key);
  void written(const QString& key, Written result);
  // Takes in what a write did.
  void finish(Document& doc, Written result);
  // Emits what changed since `before` (key as for startWrite).
  void tell(const QString& key, const PaletteStatus& before, bool contentChanged);
  Document* documentOf(const QString& key) { return key.isEmpty() ? &recent_ : find(key); }
  SaveResult change(Document& doc, const Replay& replay);
  void watch(const Document& doc);
  void scheduleRefresh();
  void refresh();
  void refreshDocument(Document& doc, const QString& id);
  void rescanFolder();
  void armRetry();

  QString folder_;
  std::map<QString, Document> palettes_;
  Document recent_;
  // Adds a file or folder to the watch, when watching.
  void watchPath(const QString& path);
  void unwatchPath(const QString& path);

  Writing writing_;
  bool flushing_ = false;
  std::unique_ptr<QThreadPool> writer_;  // one thread, for background writes
  std::unique_ptr<QFileSystemWatcher> watcher_;  // none when not watching
  QTimer refreshTimer_;
  QTimer retryTimer_;
};

}  // namespace tintora::saved
