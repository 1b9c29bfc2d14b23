/*
 * Turns values into bytes and back for the save codecs. The writer appends to one string. The
 * reader walks its bytes through Take, the one place that advances the position, and a failure
 * there or in a tag or count check makes every later read fail as well. Reals and texts are built
 * on the fixed-width whole numbers, so writer and reader must change together.
 */
#include "src/persistence/SaveEncoding.h"

#include <cstring>

namespace Orlu {
namespace {

// std::bit_cast, which the browser build's libc++ 13 lacks.
template <class To, class From>
To BitCast(const From& from) {
    static_assert(sizeof(To) == sizeof(From));
    To to;
    std::memcpy(&to, &from, sizeof to);
    return to;
}

}  // namespace

void SaveWriter::U32(std::uint32_t value) {
    // Lowest byte first, whatever the machine's own order: 0x01020304 is written as 04 03 02 01.
    for (int i = 0; i < 4; ++i) U8(static_cast<std::uint8_t>(value >> (8 * i)));
}

void SaveWriter::U64(std::uint64_t value) {
    for (int i = 0; i < 8; ++i) U8(static_cast<std::uint8_t>(value >> (8 * i)));
}

void SaveWriter::F32(float value) {
    U32(BitCast<std::uint32_t>(value));
}

void SaveWriter::F64(double value) {
    U64(BitCast<std::uint64_t>(value));
}

void SaveWriter::Text(std::string_view text) {
    U32(static_cast<std::uint32_t>(text.size()));
    m_bytes.append(text);
}

bool SaveReader::Take(std::size_t size, const char*& data) {
    // The size is compared with what is left rather than added to the position, a sum that a huge
    // size could overflow.
    if (!m_ok || Remaining() < size) return Fail();
    data = m_bytes.data() + m_pos;
    m_pos += size;
    return true;
}

bool SaveReader::U8(std::uint8_t& value) {
    const char* data = nullptr;
    if (!Take(1, data)) return false;
    value = static_cast<std::uint8_t>(*data);
    return true;
}

bool SaveReader::U32(std::uint32_t& value) {
    const char* data = nullptr;
    if (!Take(4, data)) return false;
    value = 0;
    // Goes through uint8_t first, as a signed char holding 0xFF would widen to all ones and spoil
    // the higher bytes.
    for (int i = 0; i < 4; ++i) value |= std::uint32_t{static_cast<std::uint8_t>(data[i])} << (8 * i);
    return true;
}

bool SaveReader::U64(std::uint64_t& value) {
    const char* data = nullptr;
    if (!Take(8, data)) return false;
    value = 0;
    for (int i = 0; i < 8; ++i) value |= std::uint64_t{static_cast<std::uint8_t>(data[i])} << (8 * i);
    return true;
}

bool SaveReader::I32(std::int32_t& value) {
    std::uint32_t raw = 0;
    if (!U32(raw)) return false;
    value = static_cast<std::int32_t>(raw);
    return true;
}

bool SaveReader::F32(float& value) {
    std::uint32_t raw = 0;
    if (!U32(raw)) return false;
    value = BitCast<float>(raw);
    return true;
}

bool SaveReader::F64(double& value) {
    std::uint64_t raw = 0;
    if (!U64(raw)) return false;
    value = BitCast<double>(raw);
    return true;
}

bool SaveReader::Text(std::string& text) {
    std::uint32_t size = 0;
    const char* data = nullptr;
    if (!U32(size) || !Take(size, data)) return false;
    text.assign(data, size);
    return true;
}

// With 5 bytes left a count of 6 fails here, before a list codec reserves room for it.
bool SaveReader::Count(std::uint32_t& count) {
    return U32(count) && (count <= Remaining() || Fail());
}

bool SaveReader::Expect(SaveTag wanted) {
    std::uint8_t tag = 0;
    return U8(tag) && (tag == static_cast<std::uint8_t>(wanted) || Fail());
}

// Unlike the reads, this neither advances nor marks a failure, so the optional date-time codec can
// look for Null and then read normally.
bool SaveReader::PeekTag(SaveTag& tag) const {
    if (!m_ok || Remaining() == 0) return false;
    tag = static_cast<SaveTag>(static_cast<std::uint8_t>(m_bytes[m_pos]));
    return true;
}

// Each tag tells how much follows, and nested values are skipped one level deeper. The outermost
// value is at depth 0, so depth 64 is still followed and 65 fails.
bool SaveReader::Skip(int depth) {
    if (depth > kMaxDepth) return Fail();
    std::uint8_t raw = 0;
    if (!U8(raw)) return false;
    std::uint32_t u32 = 0;
    std::uint64_t u64 = 0;
    std::uint8_t u8 = 0;
    std::string text;
    switch (static_cast<SaveTag>(raw)) {
        case SaveTag::Null:
            return true;
        case SaveTag::Int32:
        case SaveTag::Float:
            return U32(u32);
        case SaveTag::Double:
            return U64(u64);
        case SaveTag::Bool:
            return U8(u8);
        case SaveTag::Text:
            return Text(text);
        case SaveTag::DateTime:
            return U64(u64) && U8(u8);
        case SaveTag::List: {
            // The element tag is read and dropped, since each element carries its own.
            if (!U8(u8) || !Count(u32)) return false;
            for (std::uint32_t i = 0; i < u32; ++i)
                if (!Skip(depth + 1)) return false;
            return true;
        }
        case SaveTag::Map: {
            if (!U8(u8) || !Count(u32)) return false;
            for (std::uint32_t i = 0; i < u32; ++i)
                if (!Text(text) || !Skip(depth + 1)) return false;
            return true;
        }
        case SaveTag::Record: {
            if (!Text(text) || !Count(u32)) return false;
            for (std::uint32_t i = 0; i < u32; ++i)
                if (!Text(text) || !Skip(depth + 1)) return false;
            return true;
        }
    }
    // An unknown tag gives no length, so the start of the next value cannot be found.
    return Fail();
}

}  // namespace Orlu
