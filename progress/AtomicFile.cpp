#include "AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace {
std::string Reason(const std::string& what, int err) { return what + ": " + std::strerror(err); }

bool WriteAll(int fd, std::string_view content) {
    while (!content.empty()) {
        ssize_t written = ::write(fd, content.data(), content.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// A rename or a link lives in the directory; without this a power cut may still undo it.
std::string SyncDirectory(const std::string& path) {
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    std::string dir = parent.empty() ? std::string(".") : parent.string();
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return Reason("cannot open the directory " + dir + " to flush it", errno);
    std::string error;
    if (::fsync(fd) != 0) error = Reason("cannot flush the directory " + dir, errno);
    ::close(fd);
    return error;
}

void AddWarning(std::string& warnings, const std::string& warning) {
    if (warning.empty()) return;
    if (!warnings.empty()) warnings += "; ";
    warnings += warning;
}

// Whatever an earlier run left at the path (a file, a link, an empty directory) is taken away, so
// that nothing is ever written through it.
bool RemoveStale(int directory, const std::string& path, std::string& error) {
    if (::unlinkat(directory, path.c_str(), 0) == 0 || errno == ENOENT) return true;
    if ((errno == EISDIR || errno == EPERM) && ::unlinkat(directory, path.c_str(), AT_REMOVEDIR) == 0) return true;
    error = Reason("cannot remove the stale " + path, errno);
    return false;
}

// Writes the content to a new file `temp` and flushes it; nothing stays there when that fails.
std::string WriteTemp(int directory, const std::string& temp, std::string_view content) {
    std::string error;
    if (!RemoveStale(directory, temp, error)) return error;
    int fd = ::openat(directory, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return Reason("cannot create " + temp, errno);
    if (!WriteAll(fd, content)) error = Reason("cannot write " + temp, errno);
    else if (::fsync(fd) != 0) error = Reason("cannot flush " + temp, errno);
    if (::close(fd) != 0 && error.empty()) error = Reason("cannot close " + temp, errno);
    if (!error.empty()) ::unlinkat(directory, temp.c_str(), 0);
    return error;
}

// Keeps the current file as the backup: a second name for it when the file system allows, else the
// file itself moves there (said in `note`: some file systems, the web's among them, have no second
// names). True when it moved, so the caller can put it back if the replace fails.
bool KeepBackup(const std::string& path, const std::string& backup, std::string& warning, std::string& note) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
        if (errno != ENOENT) warning = Reason("cannot look at " + path + " to keep it as " + backup, errno);
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        warning = path + " is not a regular file, so it is not kept as " + backup;
        return false;
    }
    std::string error;
    if (!RemoveStale(AT_FDCWD, backup, error)) {
        warning = error;
        return false;
    }
    bool moved = false;
    if (::link(path.c_str(), backup.c_str()) != 0) {
        int linkError = errno;
        if (std::rename(path.c_str(), backup.c_str()) != 0) {
            warning = Reason("cannot keep " + path + " as " + backup, errno);
            return false;
        }
        moved = true;
        // A file system without second names (the browser's) makes this the normal path: no note.
        if (linkError != EMLINK && linkError != EPERM && linkError != ENOTSUP && linkError != ENOSYS)
            note = Reason("moved the old file to " + backup + " as it cannot have a second name", linkError);
    }
    AddWarning(warning, SyncDirectory(backup));
    return moved;
}

// A whole read of `name` in `directory` (AT_FDCWD for a path); `follow`: through a link, as a path
// given by the player may be.
AtomicFile::Text ReadAt(int directory, const std::string& name, std::size_t maxBytes, bool follow) {
    using Text = AtomicFile::Text;
    Text result;
    auto unreadable = [&](std::string error) {
        result.outcome = Text::Outcome::Unreadable;
        result.text.clear();
        result.error = std::move(error);
        return result;
    };
    struct stat st {};
    if (::fstatat(directory, name.c_str(), &st, follow ? 0 : AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? result : unreadable(Reason("cannot look at it", errno));
    // A directory, a pipe or a device is never opened: reading one could block or do anything.
    if (S_ISLNK(st.st_mode)) return unreadable("it is a symbolic link, which is not followed here");
    if (!S_ISREG(st.st_mode)) return unreadable("not a regular file");

    int fd = ::openat(directory, name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | (follow ? 0 : O_NOFOLLOW));
    if (fd < 0) return unreadable(Reason("cannot open it", errno));
    if (::fstat(fd, &st) != 0) {
        int err = errno;
        ::close(fd);
        return unreadable(Reason("cannot look at it once open", err));
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return unreadable("not a regular file");
    }
    auto tooLarge = [&] {
        ::close(fd);
        return unreadable("it is larger than the " + std::to_string(maxBytes) + " bytes such a file can be");
    };
    if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) return tooLarge();
    char buffer[1 << 16];
    for (;;) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            int err = errno;
            ::close(fd);
            return unreadable(Reason("cannot read it", err));
        }
        // The file may grow while it is read.
        if (result.text.size() + static_cast<std::size_t>(got) > maxBytes) return tooLarge();
        result.text.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    result.outcome = Text::Outcome::Read;
    return result;
}
}

AtomicFile::Text AtomicFile::Read(const std::string& path, std::size_t maxBytes) { return ReadAt(AT_FDCWD, path, maxBytes, true); }

AtomicFile::Text AtomicFile::ReadIn(int directory, const std::string& name, std::size_t maxBytes) {
    return ReadAt(directory, name, maxBytes, false);
}

AtomicFile::Outcome AtomicFile::Replace(const std::string& path, std::string_view content, const std::string& backup) {
    Outcome result;
    std::string temp = TempPath(path);
    result.error = WriteTemp(AT_FDCWD, temp, content);
    if (!result.error.empty()) return result;

    bool movedAway = !backup.empty() && KeepBackup(path, backup, result.warning, result.note);
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        result.error = Reason("cannot rename " + temp + " over " + path, errno);
        ::unlink(temp.c_str());
        if (movedAway) std::rename(backup.c_str(), path.c_str());
        return result;
    }
    result.replaced = true;
    AddWarning(result.warning, SyncDirectory(path));
    return result;
}

AtomicFile::Outcome AtomicFile::ReplaceIn(int directory, const std::string& name, std::string_view content) {
    Outcome result;
    const std::string temp = TempPath(name);
    result.error = WriteTemp(directory, temp, content);
    if (!result.error.empty()) return result;
    if (::renameat(directory, temp.c_str(), directory, name.c_str()) != 0) {
        result.error = Reason("cannot rename " + temp + " over " + name, errno);
        ::unlinkat(directory, temp.c_str(), 0);
        return result;
    }
    result.replaced = true;
    if (::fsync(directory) != 0) result.warning = Reason("cannot flush the folder after writing " + name, errno);
    return result;
}
