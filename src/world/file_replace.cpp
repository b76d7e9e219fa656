#include "world/file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

namespace {

// Creates a fresh temporary file beside `target`; -1 when none can be made.
int createTemporary(const std::string& target, mode_t mode, std::string& name) {
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = target + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
        int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

void syncDirectoryOf(const std::string& path) {
    std::string directory = std::filesystem::path(path).parent_path().string();
    if (directory.empty()) directory = ".";
    int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);  // some file systems refuse this; the file itself is already on disk
    ::close(fd);
}

int errorOr(int fallback) { return errno != 0 ? errno : fallback; }

}  // namespace

bool writeAll(int fd, const uint8_t* data, std::size_t size) {
    while (size > 0) {
        ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (written == 0) return false;
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

int replaceFile(const std::string& target, const std::function<bool(int fd)>& fill) {
    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    std::string temporary;
    const int fd = createTemporary(target, exists ? (old.st_mode & 07777) : 0666, temporary);
    if (fd < 0) return errorOr(-1);
    int error = 0;
    if (exists) {
        // Best effort: a user who may not give the file away keeps it under their own name.
        if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
            // not allowed to: the file stays the writer's own
        }
        if (::fchmod(fd, old.st_mode & 07777) != 0) error = errorOr(-1);
    }
    errno = 0;
    if (error == 0 && !fill(fd)) error = errorOr(-1);
    if (error == 0 && ::fsync(fd) != 0) error = errorOr(-1);
    if (::close(fd) != 0 && error == 0) error = errorOr(-1);
    if (error == 0 && std::rename(temporary.c_str(), target.c_str()) != 0) error = errorOr(-1);
    if (error != 0) {
        ::unlink(temporary.c_str());
        return error;
    }
    syncDirectoryOf(target);
    return 0;
}
