// SPDX-License-Identifier: MIT
// Reading and replacing the user's files safely: what the palette store, the
// exports and the command line share.
//
//  - Only a regular file is read (a FIFO or device never blocks the reader:
//    it is opened without waiting and refused), and only whole.
//  - A file is replaced atomically: the new bytes go to a new file beside it,
//    which must reach the disk whole (written, flushed and synced, each
//    checked) before it takes the old one's place; on any failure the old
//    file stays as it was, byte for byte, and the reason is returned.
//    Permissions, owner and group are kept; a symbolic link stays a link
//    and its target is replaced.
//  - The lock of a file is found from the file's real path alone (symbolic
//    links resolved), whatever the environment, so every writer of the same
//    file takes the same lock.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace tintora::saved {

// Files larger than this are not read (a palette is never near it).
inline constexpr qint64 kMaxReadBytes = 64 * 1024 * 1024;

struct FileRead {
  enum class Status { Read, Missing, Failed };
  Status status = Status::Missing;
  QByteArray bytes;  // when Read: the whole file
  QString error;     // when Failed: why, for the user ("Cannot read /x.gpl: not a regular file")
};
FileRead ReadWholeFile(const QString& path);

// The path with every symbolic link resolved, also when the file itself does
// not exist yet (its folder's real path and its name).
QString RealPath(const QString& path);

// The lock file of `path`: beside the file's real path, hidden.
QString LockPathFor(const QString& path);

// Replaces the file's content with `bytes`. With `expected`, only when the
// file still holds exactly those bytes (an empty optional inside: only when
// it does not exist), checked just before the replacement. Nothing when it is
// on disk; otherwise the reason for the user.
std::optional<QString> ReplaceFile(const QString& path, const QByteArray& bytes,
                                   const std::optional<std::optional<QByteArray>>& expected = std::nullopt);

}  // namespace tintora::saved
