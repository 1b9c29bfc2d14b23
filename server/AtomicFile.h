#pragma once

#include <filesystem>
#include <string>

namespace Caramora::Server {

// Files written so that a crash leaves either the old or the new content, never half of it, and that are on
// disk before the write is reported done.
class AtomicFile {
public:
    // `secret` files are readable by their owner only.
    static void Write(const std::filesystem::path& path, const std::string& text, bool secret);
    static std::string Read(const std::filesystem::path& path);
};

}  // namespace Caramora::Server
