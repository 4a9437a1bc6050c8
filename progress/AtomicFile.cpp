#include "AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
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

// The rename itself lives in the directory; without this a power cut may still undo it.
void SyncDirectory(const std::string& path) {
    std::string dir = std::filesystem::path(path).parent_path().string();
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}
}

bool AtomicFile::Replace(const std::string& path, std::string_view content, std::string& error) {
    std::string temp = path + ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = Reason("cannot create " + temp, errno);
        return false;
    }
    bool ok = true;
    if (!WriteAll(fd, content)) {
        ok = false;
        error = Reason("cannot write " + temp, errno);
    } else if (::fsync(fd) != 0) {
        ok = false;
        error = Reason("cannot flush " + temp, errno);
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = Reason("cannot close " + temp, errno);
    }
    if (ok && std::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        error = Reason("cannot rename " + temp + " over " + path, errno);
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    SyncDirectory(path);
    return true;
}
