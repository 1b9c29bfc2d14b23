#include "server/OpenFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace Caramora::Server {

OpenFile::OpenFile(int fd) : m_fd(fd) {}

OpenFile::~OpenFile() {
    if (m_fd >= 0) ::close(m_fd);
}

int OpenFile::Release() {
    const int fd = m_fd;
    m_fd = -1;
    return fd;
}

uint64_t OpenFile::Size() const {
    struct stat info {};
    return m_fd >= 0 && ::fstat(m_fd, &info) == 0 ? static_cast<uint64_t>(info.st_size) : 0;
}

std::string OpenFile::ReadAll() const {
    std::string bytes;
    char buffer[16 * 1024];
    for (off_t at = 0;;) {
        const ssize_t got = ::pread(m_fd, buffer, sizeof buffer, at);
        if (got <= 0) return bytes;
        bytes.append(buffer, static_cast<size_t>(got));
        at += got;
    }
}

std::shared_ptr<OpenFile> OpenFile::Unnamed(const std::filesystem::path& dir) {
    int fd = ::open(dir.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR)) {
        // A file system without unnamed files: one with a name, taken away at once.
        std::string pattern = (dir / ".spool-XXXXXX").string();
        fd = ::mkostemp(pattern.data(), O_CLOEXEC);
        if (fd >= 0) ::unlink(pattern.c_str());
    }
    if (fd < 0)
        throw std::runtime_error("cannot make a file in " + dir.string() + ": " + std::strerror(errno));
    return std::make_shared<OpenFile>(fd);
}

FileMapping::FileMapping(const OpenFile& file) : m_size(static_cast<size_t>(file.Size())) {
    if (m_size == 0) return;
    m_data = ::mmap(nullptr, m_size, PROT_READ, MAP_PRIVATE, file.Fd(), 0);
    if (m_data == MAP_FAILED) {
        m_data = nullptr;
        m_size = 0;
        throw std::runtime_error(std::string("cannot map a file: ") + std::strerror(errno));
    }
}

FileMapping::~FileMapping() {
    if (m_data) ::munmap(m_data, m_size);
}

}  // namespace Caramora::Server
