// SPDX-License-Identifier: MIT
#include "palettestore/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tintora::saved {

namespace {

QString ErrnoText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

}  // namespace

FileRead ReadWholeFile(const QString& path) {
  FileRead read;
  const QByteArray name = QFile::encodeName(path);
  // Without waiting: a FIFO opened for reading would block until a writer came.
  const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    const int error = errno;
    if (error == ENOENT) return read;
    read.status = FileRead::Status::Failed;
    read.error = QStringLiteral("Cannot read %1: %2").arg(path, ErrnoText(error));
    return read;
  }
  const auto fail = [&](const QString& why) {
    ::close(fd);
    read.status = FileRead::Status::Failed;
    read.bytes.clear();
    read.error = QStringLiteral("Cannot read %1: %2").arg(path, why);
    return read;
  };
  struct stat info {};
  if (::fstat(fd, &info) != 0) return fail(ErrnoText(errno));
  if (!S_ISREG(info.st_mode)) return fail(QStringLiteral("not a regular file"));
  if (info.st_size > kMaxReadBytes) return fail(QStringLiteral("larger than 64 MiB"));
  // A regular file never blocks; the flag goes so that reads are plain.
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  QByteArray bytes;
  bytes.reserve(static_cast<qsizetype>(info.st_size));
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail(ErrnoText(errno));
    }
    if (n == 0) break;
    if (bytes.size() + n > kMaxReadBytes) return fail(QStringLiteral("larger than 64 MiB"));
    bytes.append(buffer, static_cast<qsizetype>(n));
  }
  ::close(fd);
  read.status = FileRead::Status::Read;
  read.bytes = std::move(bytes);
  return read;
}

QString RealPath(const QString& path) {
  const QFileInfo info(path);
  const QString real = info.canonicalFilePath();
  if (!real.isEmpty()) return real;
  // Not there (yet), or a dangling link: its folder's real path and its name.
  const QString target = info.isSymLink() ? info.symLinkTarget() : info.absoluteFilePath();
  const QFileInfo t(target);
  const QString folder = QFileInfo(t.absolutePath()).canonicalFilePath();
  return (folder.isEmpty() ? t.absolutePath() : folder) + QLatin1Char('/') + t.fileName();
}

QString LockPathFor(const QString& path) {
  const QFileInfo real(RealPath(path));
  return real.absolutePath() + QStringLiteral("/.") + real.fileName() + QStringLiteral(".lock");
}

std::optional<QString> ReplaceFile(const QString& path, const QByteArray& bytes,
                                   const std::optional<std::optional<QByteArray>>& expected) {
  // The link's target is replaced; the link stays.
  const QString target = RealPath(path);
  const auto cannot = [&](const QString& why) { return QStringLiteral("Cannot write %1: %2").arg(path, why); };
  QSaveFile file(target);
  if (!file.open(QIODevice::WriteOnly)) return cannot(file.errorString());
  // QSaveFile buffers: a full disk or a file size limit shows at the flush,
  // and a delayed allocation's failure at the sync. Both are checked before
  // the new file may take the old one's place.
  if (file.write(bytes) != bytes.size() || !file.flush()) {
    const QString error = file.errorString();
    file.cancelWriting();
    return cannot(error);
  }
  // The new file takes the old one's owner and group where they differ (a
  // file of another user written by root); a file that cannot keep them is
  // not replaced.
  struct stat old {}, made {};
  if (::stat(QFile::encodeName(target).constData(), &old) == 0 && ::fstat(file.handle(), &made) == 0 &&
      (old.st_uid != made.st_uid || old.st_gid != made.st_gid)) {
    if (::fchown(file.handle(), old.st_uid, old.st_gid) != 0 ||
        ::fchmod(file.handle(), old.st_mode & 07777) != 0) {
      const QString error = ErrnoText(errno);
      file.cancelWriting();
      return cannot(QStringLiteral("cannot keep its owner (%1)").arg(error));
    }
  }
  if (::fdatasync(file.handle()) != 0) {
    const QString error = ErrnoText(errno);
    file.cancelWriting();
    return cannot(error);
  }
  if (expected) {
    const FileRead now = ReadWholeFile(target);
    const bool same = *expected ? now.status == FileRead::Status::Read && now.bytes == **expected
                                : now.status == FileRead::Status::Missing;
    if (!same) {
      file.cancelWriting();
      return cannot(QStringLiteral("the file changed on disk while it was being saved"));
    }
  }
  if (!file.commit()) return cannot(file.errorString());
  return std::nullopt;
}

}  // namespace tintora::saved
