#include "server/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>

#include <fmt/format.h>

#include <cerrno>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "server/Crypto.h"

namespace Caramora::Server {

namespace {

void SyncDirectory(const std::filesystem::path& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::string AtomicFile::Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(fmt::format("cannot read {}", path.string()));
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::filesystem::path AtomicFile::WriteTemporary(const std::filesystem::path& path, std::string_view text,
                                                 bool secret) {
    std::filesystem::create_directories(path.parent_path());
    // A random suffix keeps two writers of the same name from sharing a temporary file.
    const std::filesystem::path temporary = path.string() + "." + Crypto::RandomHex(4) + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, secret ? 0600 : 0644);
    if (fd < 0) throw std::system_error(errno, std::generic_category(), "cannot write " + temporary.string());
    size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n <= 0) break;
        written += static_cast<size_t>(n);
    }
    const bool ok = written == text.size() && ::fsync(fd) == 0;
    const int cause = ok ? 0 : (errno ? errno : EIO);
    ::close(fd);
    if (!ok) {
        std::filesystem::remove(temporary);
        throw std::system_error(cause, std::generic_category(), "cannot write " + path.string());
    }
    return temporary;
}

void AtomicFile::Write(const std::filesystem::path& path, std::string_view text, bool secret) {
    const std::filesystem::path temporary = WriteTemporary(path, text, secret);
    std::filesystem::rename(temporary, path);
    SyncDirectory(path.parent_path());
}

bool AtomicFile::WriteNew(const std::filesystem::path& path, std::string_view text, bool secret) {
    const std::filesystem::path temporary = WriteTemporary(path, text, secret);
    // link() refuses an existing name in one step, where checking first and renaming after would race.
    const bool linked = ::link(temporary.c_str(), path.c_str()) == 0;
    const int error = errno;
    std::filesystem::remove(temporary);
    if (!linked && error != EEXIST)
        throw std::system_error(error, std::generic_category(), "cannot write " + path.string());
    if (linked) SyncDirectory(path.parent_path());
    return linked;
}

}  // namespace Caramora::Server
