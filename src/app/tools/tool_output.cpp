/*
 * Helps the tools write their results and messages. shownName escapes a name for a message,
 * writeOutputFile refuses unsuitable targets before replacing a file's contents through
 * replaceFile, and writeStream and finishOutput report failures writing to standard output.
 * writeStream keeps the errno of its last failure in file-level state that finishOutput reads and
 * clears, so finishOutput is meant to run after all stream writes.
 */
#include "app/tools/tool_output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "world/file_replace.h"

namespace {

// Byte 0x1B becomes the four characters "\x1b".
void appendHex(std::string& out, unsigned char c) {
    static const char* const kHex = "0123456789abcdef";
    out += "\\x";
    out += kHex[c >> 4];
    out += kHex[c & 0x0F];
}

}  // namespace

// The length of a well-formed UTF-8 sequence starting at `at`, or 0. Lead bytes 0xC0, 0xC1, 0xF5
// to 0xFF and lone continuation bytes give 0, as does a sequence cut short or with a byte outside
// 0x80 to 0xBF; "é" (C3 A9) gives 2.
std::size_t utf8Length(std::string_view text, std::size_t at) {
    const unsigned char c = text[at];
    std::size_t length = c < 0x80                 ? 1
                         : c >= 0xC2 && c <= 0xDF ? 2
                         : (c & 0xF0) == 0xE0     ? 3
                         : c >= 0xF0 && c <= 0xF4 ? 4
                                                  : 0;
    if (length == 0 || at + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k)
        if ((static_cast<unsigned char>(text[at + k]) & 0xC0) != 0x80) return 0;
    return length;
}

namespace {

const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

// The same device and inode; an empty path or a failed stat counts as not the same.
bool sameFile(const struct stat& a, const std::string& path) {
    struct stat b {};
    return !path.empty() && ::stat(path.c_str(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

// Control characters, DEL, the C1 controls (C2 80 to C2 9F) and bytes outside valid UTF-8 become
// \xNN escapes, other text staying as is: "a\nb" is shown as "a\x0ab".
std::string shownName(std::string_view text) {
    std::string out;
    std::size_t at = 0;
    while (at < text.size()) {
        const unsigned char c = text[at];
        const std::size_t length = utf8Length(text, at);
        const bool c1 = length == 2 && c == 0xC2 && static_cast<unsigned char>(text[at + 1]) < 0xA0;
        if (length == 0) {
            appendHex(out, c);
            ++at;
        } else if (c < 0x20 || c == 0x7F || c1) {
            for (std::size_t k = 0; k < length; ++k) appendHex(out, static_cast<unsigned char>(text[at + k]));
            at += length;
        } else {
            out.append(text, at, length);
            at += length;
        }
    }
    return out;
}

// `target` is `out`, or the real path of the file a link leads to. A path that does not exist yet
// passes.
bool resolveOutput(const std::string& out, const std::string& input, std::string& target, std::string& reason) {
    const std::string cannot = "cannot write " + shownName(out) + ": ";
    target = out;
    struct stat info {};
    if (::lstat(out.c_str(), &info) != 0) return true;  // a new file (a missing folder shows when writing)
    if (S_ISLNK(info.st_mode)) {
        // The link stays: the file it leads to is the one replaced.
        char resolved[PATH_MAX];
        if (::realpath(out.c_str(), resolved) == nullptr || ::stat(resolved, &info) != 0) {
            reason = cannot + "it is a link that leads to no file";
            return false;
        }
        if (!S_ISREG(info.st_mode)) {
            reason = cannot + "it is a link to " + kindOf(info.st_mode) + ", not to a regular file";
            return false;
        }
        target = resolved;
    } else if (!S_ISREG(info.st_mode)) {
        reason = cannot + "it is " + kindOf(info.st_mode) + ", not a regular file";
        return false;
    }
    // `info` now describes the final file, after following any link, so a link to the world being
    // read is refused too.
    if (sameFile(info, input)) {
        reason = cannot + "it is the world being read";
        return false;
    }
    return true;
}

bool writeOutputFile(const std::string& out, const std::string& input, const std::vector<uint8_t>& bytes,
                     std::string& reason) {
    std::string target;
    if (!resolveOutput(out, input, target, reason)) return false;
    const int failed = replaceFile(target, [&bytes](int fd) { return writeAll(fd, bytes.data(), bytes.size()); });
    // A positive result is shown as that errno's text, any other failure as EIO's.
    if (failed != 0) reason = "cannot write " + shownName(out) + ": " + std::strerror(failed > 0 ? failed : EIO);
    return failed == 0;
}

namespace {
int streamWriteError = 0;  // why writeStream last failed, for the message that reports it
}  // namespace

bool writeStream(std::FILE* stream, const std::vector<uint8_t>& bytes) {
    // On a short write errno is saved for finishOutput's message.
    if (std::fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size()) return true;
    streamWriteError = errno;
    return false;
}

// Returns `status`, or 2 if flushing either stream fails. The cause shown prefers errno from the
// flush, then the one writeStream saved; a failure on `err` changes the status without a message.
int finishOutput(int status, std::FILE* out, std::FILE* err) {
    errno = 0;
    const bool outFailed = std::fflush(out) != 0 || std::ferror(out) != 0;
    const int cause = errno != 0 ? errno : streamWriteError;
    streamWriteError = 0;
    if (outFailed) {
        std::fprintf(err, "morvane: cannot write to standard output: %s\n",
                     cause != 0 ? std::strerror(cause) : "write error");
        status = 2;
    }
    if (std::fflush(err) != 0 || std::ferror(err) != 0) status = 2;
    return status;
}
