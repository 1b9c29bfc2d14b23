#pragma once
// The self-describing binary form of saved values. Every value starts with a type tag; lists and
// maps also name the tag of their elements, records carry their name and named fields, so a value
// read as another type is caught, unknown record fields can be skipped and missing ones keep their
// defaults. Little-endian, fixed widths, reals copied bit for bit.

#include <cstdint>
#include <string>
#include <string_view>

namespace Orlu {

enum class SaveTag : std::uint8_t {
    Null = 0,
    Int32 = 1,
    Float = 2,
    Double = 3,
    Bool = 4,
    Text = 5,
    DateTime = 6,
    List = 7,
    Map = 8,
    Record = 9,
};

class SaveWriter {
public:
    void Tag(SaveTag tag) { U8(static_cast<std::uint8_t>(tag)); }
    void U8(std::uint8_t value) { m_bytes.push_back(static_cast<char>(value)); }
    void U32(std::uint32_t value);
    void U64(std::uint64_t value);
    void I32(std::int32_t value) { U32(static_cast<std::uint32_t>(value)); }
    void F32(float value);
    void F64(double value);
    // Length-prefixed bytes.
    void Text(std::string_view text);

    const std::string& Bytes() const { return m_bytes; }
    std::string Take() { return std::move(m_bytes); }

private:
    std::string m_bytes;
};

// Reads what SaveWriter wrote. The first failure sticks: every later read fails too.
class SaveReader {
public:
    // Nesting deeper than this is refused rather than followed (a damaged file must not blow the stack).
    static constexpr int kMaxDepth = 64;

    explicit SaveReader(std::string_view bytes) : m_bytes(bytes) {}

    bool Ok() const { return m_ok; }
    bool AtEnd() const { return m_ok && m_pos == m_bytes.size(); }
    std::size_t Remaining() const { return m_bytes.size() - m_pos; }
    bool Fail() { return m_ok = false; }

    bool U8(std::uint8_t& value);
    bool U32(std::uint32_t& value);
    bool U64(std::uint64_t& value);
    bool I32(std::int32_t& value);
    bool F32(float& value);
    bool F64(double& value);
    bool Text(std::string& text);
    // A count of elements that each take at least one byte: larger than what is left means damage.
    bool Count(std::uint32_t& count);

    // Reads a tag and fails unless it is `wanted`.
    bool Expect(SaveTag wanted);
    bool PeekTag(SaveTag& tag) const;
    // Steps over one whole tagged value.
    bool Skip() { return Skip(0); }

private:
    bool Take(std::size_t size, const char*& data);
    bool Skip(int depth);

    std::string_view m_bytes;
    std::size_t m_pos = 0;
    bool m_ok = true;
};

}  // namespace Orlu
