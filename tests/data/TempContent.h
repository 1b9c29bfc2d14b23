#pragma once
// A throwaway content folder (and data folder) for table tests, removed when the test ends.

#include <filesystem>
#include <string>

namespace data_tests {

class TempContent {
public:
    TempContent();
    ~TempContent();
    TempContent(const TempContent&) = delete;
    TempContent& operator=(const TempContent&) = delete;

    const std::filesystem::path& ContentDir() const { return m_content; }
    const std::filesystem::path& DataDir() const { return m_data; }
    std::filesystem::path OverrideDir() const { return m_data / "JsonData"; }

    void WriteTable(const std::string& name, const std::string& text) const;
    void WriteOverride(const std::string& name, const std::string& text) const;
    void WriteFile(const std::filesystem::path& relative, const std::string& text) const;
    // A copy of the shipped content, for checks that start from clean data.
    void CopyShippedContent() const;
    static std::filesystem::path ShippedContentDir();

private:
    std::filesystem::path m_root;
    std::filesystem::path m_content;
    std::filesystem::path m_data;
};

}  // namespace data_tests
