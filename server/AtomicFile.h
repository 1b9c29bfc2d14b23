#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace Caramora::Server {

// Files written so that a crash leaves either the old or the new content, never half of it, and that are on
// disk before the write is reported done.
class AtomicFile {
public:
    // `secret` files are readable by their owner only.
    static void Write(const std::filesystem::path& path, std::string_view text, bool secret);
    // Like Write, but only when nothing has that name yet: false, and nothing written, when something has.
    // Two writers of one name never both succeed.
    static bool WriteNew(const std::filesystem::path& path, std::string_view text, bool secret);
    static std::string Read(const std::filesystem::path& path);

private:
    // A synced temporary file beside `path` holding `text`.
    static std::filesystem::path WriteTemporary(const std::filesystem::path& path, std::string_view text,
                                                bool secret);
};

}  // namespace Caramora::Server
