#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace Caramora::Server {

// A file opened once and read through its descriptor, never by name again: what was checked is what is
// read. Closed with its owner.
class OpenFile {
public:
    explicit OpenFile(int fd);
    ~OpenFile();
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    int Fd() const { return m_fd; }
    // Hands the descriptor to a new owner; this one no longer closes it.
    int Release();
    uint64_t Size() const;
    // Everything from the start (tests and small files only).
    std::string ReadAll() const;

    // A new file in `dir` with no name, readable and writable by this process alone, gone when closed.
    // Throws std::runtime_error when none can be made.
    static std::shared_ptr<OpenFile> Unnamed(const std::filesystem::path& dir);

private:
    int m_fd;
};

// A file's bytes mapped read-only into memory: they are paged in as read and cost no heap.
class FileMapping {
public:
    explicit FileMapping(const OpenFile& file);
    ~FileMapping();
    FileMapping(const FileMapping&) = delete;
    FileMapping& operator=(const FileMapping&) = delete;

    std::string_view View() const { return {static_cast<const char*>(m_data), m_size}; }

private:
    void* m_data = nullptr;
    size_t m_size = 0;
};

}  // namespace Caramora::Server
