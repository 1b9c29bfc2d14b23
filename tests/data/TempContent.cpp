/*
 * Gives each test a folder of its own under the system's temporary directory, with a content tree
 * and a data tree that live as long as the object. WriteTable and WriteOverride put JSON files of
 * the same name into one tree or the other, both through WriteFile, so a test can set a table
 * against its override.
 */
#include "tests/data/TempContent.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>

#include "engine/platform/Resources.h"

namespace data_tests {
namespace fs = std::filesystem;

TempContent::TempContent() {
    // The process id keeps test programs that run side by side apart, and the counter does the
    // same for objects within one process. The folder is cleared first because an earlier process
    // may have had the same id.
    static std::atomic<int> counter{0};
    m_root = fs::temp_directory_path() /
             ("caramora-data-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(m_root);
    m_content = m_root / "content";
    m_data = m_root / "data";
    fs::create_directories(m_content / "JsonData");
    fs::create_directories(m_data);
}

TempContent::~TempContent() {
    std::error_code ec;
    // Passing an error code keeps a failed removal from throwing out of the destructor.
    fs::remove_all(m_root, ec);
}

// The path starts at the root folder, so it has to begin with content or data to land in one of
// the trees.
void TempContent::WriteFile(const fs::path& relative, const std::string& text) const {
    const fs::path path = m_root / relative;
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

void TempContent::WriteTable(const std::string& name, const std::string& text) const {
    WriteFile(fs::path("content") / "JsonData" / (name + ".json"), text);
}

void TempContent::WriteOverride(const std::string& name, const std::string& text) const {
    WriteFile(fs::path("data") / "JsonData" / (name + ".json"), text);
}

fs::path TempContent::ShippedContentDir() {
    return eng::Resources::DefaultContentRoot();
}

void TempContent::CopyShippedContent() const {
    // Files of the same name are overwritten, so a test that wants its own version of a shipped
    // table has to write it after this copy.
    fs::copy(ShippedContentDir(), m_content,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

}  // namespace data_tests
