/*
 * Reads, lists and replaces files under one root folder. Every name a caller gives goes through
 * PathOf, which answers a refused name with an empty path, and each method turns that into its own
 * failure value. New content is written beside the target and renamed over it, so the order of
 * write, fsync, rename and folder fsync must stay as it is.
 */
#include "engine/platform/DataFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/platform/Log.h"

namespace eng {
namespace fs = std::filesystem;
namespace {

// write() may accept fewer bytes than asked, so the loop goes on from the count already taken: 10
// bytes accepted as 6 and then 4 need two calls. Empty input succeeds without a call.
bool WriteAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// A rename changes the folder's own data, which needs its own fsync to survive a power cut. This
// is best effort: callers are not told when the folder cannot be opened.
void SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

DataFolder::DataFolder(fs::path root) : m_root(std::move(root)) {
    std::error_code ec;
    // A folder that already exists is no error. After a failure the object is still usable, and
    // WriteAtomic tries again to create the folders it needs.
    fs::create_directories(m_root, ec);
    if (ec) Log::Error("Cannot create data folder " + m_root.string() + ": " + ec.message());
}

fs::path DataFolder::DefaultRoot() {
    // A variable that is set but empty counts as unset.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "caramora";
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".local" / "share" / "caramora";
    return fs::current_path() / "caramora-data";
}

fs::path DataFolder::PathOf(const std::string& name) const {
    const fs::path rel(name);
    if (name.empty() || rel.is_absolute()) return {};
    // Whole path components are compared, so "a/../b" is refused although it would stay inside,
    // while "a..b" is accepted.
    for (const auto& part : rel)
        if (part == "..") return {};
    return m_root / rel;
}

bool DataFolder::Exists(const std::string& name) const {
    const fs::path p = PathOf(name);
    std::error_code ec;
    return !p.empty() && fs::is_regular_file(p, ec);
}

std::optional<std::string> DataFolder::Read(const std::string& name) const {
    const fs::path p = PathOf(name);
    if (p.empty()) return std::nullopt;
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

bool DataFolder::WriteAtomic(const std::string& name, const std::string& bytes, bool ownerOnly) const {
    const fs::path target = PathOf(name);
    if (target.empty()) {
        Log::Error("Refusing to write outside the data folder: " + name);
        return false;
    }
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    // rename() cannot cross file systems, so the temporary file has to sit beside its target.
    const fs::path temp = target.string() + ".tmp";
    const mode_t mode = ownerOnly ? 0600 : 0644;
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (fd < 0) {
        Log::Error("Cannot write " + temp.string());
        return false;
    }
    ::fchmod(fd, mode);  // a temporary file left by a crash keeps its old mode otherwise
    // The content must be on disk before the rename; otherwise a power cut could leave the new
    // name pointing at missing data.
    const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    ::close(fd);
    if (!written || ::rename(temp.c_str(), target.c_str()) != 0) {
        Log::Error("Cannot write " + target.string());
        ::unlink(temp.c_str());
        return false;
    }
    SyncFolder(target.parent_path());
    return true;
}

bool DataFolder::Rename(const std::string& from, const std::string& to) const {
    const fs::path a = PathOf(from), b = PathOf(to);
    if (a.empty() || b.empty()) return false;
    std::error_code ec;
    fs::rename(a, b, ec);
    if (!ec) SyncFolder(b.parent_path());
    return !ec;
}

bool DataFolder::Remove(const std::string& name) const {
    const fs::path p = PathOf(name);
    std::error_code ec;
    // Also false when there was nothing to remove.
    return !p.empty() && fs::remove(p, ec);
}

std::vector<std::string> DataFolder::List() const {
    std::vector<std::string> names;
    std::error_code ec;
    // Lists the top level only, in whatever order the file system gives; a root that cannot be
    // opened yields an empty list.
    for (const auto& entry : fs::directory_iterator(m_root, ec))
        if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
    return names;
}

}  // namespace eng
