#pragma once
// How each stored type is written to and read from the save encoding. Whole numbers, reals, truth
// values, texts, date-times (with their UTC/local marking), optional date-times, enumerations (as
// their number), lists, text-keyed maps and records. A record type describes itself with a
// kSaveName and a SaveFields(self, visit) listing its fields by name; a type that cannot carry
// those (it lives elsewhere) gets a SaveRecord specialisation instead.

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/platform/DateTime.h"
#include "src/persistence/SaveEncoding.h"

namespace Orlu {

template <class T>
struct SaveRecord;

template <class T>
requires requires {
    T::kSaveName;
}
struct SaveRecord<T> {
    static constexpr std::string_view kName = T::kSaveName;
    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& visit) {
        T::SaveFields(self, visit);
    }
};

template <class T>
concept SavedRecord = requires {
    SaveRecord<T>::kName;
};

template <class T>
struct SaveCodec;

template <>
struct SaveCodec<std::int32_t> {
    static constexpr SaveTag kTag = SaveTag::Int32;
    static void Write(SaveWriter& w, std::int32_t v) {
        w.Tag(kTag);
        w.I32(v);
    }
    static bool Read(SaveReader& r, std::int32_t& v) { return r.Expect(kTag) && r.I32(v); }
};

template <>
struct SaveCodec<float> {
    static constexpr SaveTag kTag = SaveTag::Float;
    static void Write(SaveWriter& w, float v) {
        w.Tag(kTag);
        w.F32(v);
    }
    static bool Read(SaveReader& r, float& v) { return r.Expect(kTag) && r.F32(v); }
};

template <>
struct SaveCodec<double> {
    static constexpr SaveTag kTag = SaveTag::Double;
    static void Write(SaveWriter& w, double v) {
        w.Tag(kTag);
        w.F64(v);
    }
    static bool Read(SaveReader& r, double& v) { return r.Expect(kTag) && r.F64(v); }
};

template <>
struct SaveCodec<bool> {
    static constexpr SaveTag kTag = SaveTag::Bool;
    static void Write(SaveWriter& w, bool v) {
        w.Tag(kTag);
        w.U8(v ? 1 : 0);
    }
    static bool Read(SaveReader& r, bool& v) {
        std::uint8_t raw = 0;
        if (!r.Expect(kTag) || !r.U8(raw) || raw > 1) return r.Fail();
        v = raw == 1;
        return true;
    }
};

template <>
struct SaveCodec<std::string> {
    static constexpr SaveTag kTag = SaveTag::Text;
    static void Write(SaveWriter& w, const std::string& v) {
        w.Tag(kTag);
        w.Text(v);
    }
    static bool Read(SaveReader& r, std::string& v) { return r.Expect(kTag) && r.Text(v); }
};

template <>
struct SaveCodec<eng::DateTime> {
    static constexpr SaveTag kTag = SaveTag::DateTime;
    static void Write(SaveWriter& w, const eng::DateTime& v) {
        w.Tag(kTag);
        w.U64(static_cast<std::uint64_t>(v.Ticks()));
        w.U8(static_cast<std::uint8_t>(v.Kind()));
    }
    static bool Read(SaveReader& r, eng::DateTime& v) {
        std::uint64_t ticks = 0;
        std::uint8_t kind = 0;
        if (!r.Expect(kTag) || !r.U64(ticks) || !r.U8(kind) ||
            kind > static_cast<std::uint8_t>(eng::DateTimeKind::Local))
            return r.Fail();
        v = eng::DateTime(static_cast<std::int64_t>(ticks), static_cast<eng::DateTimeKind>(kind));
        return true;
    }
};

// A date-time or nothing (written as a Null tag).
template <>
struct SaveCodec<std::optional<eng::DateTime>> {
    static constexpr SaveTag kTag = SaveTag::DateTime;
    static void Write(SaveWriter& w, const std::optional<eng::DateTime>& v) {
        if (v) return SaveCodec<eng::DateTime>::Write(w, *v);
        w.Tag(SaveTag::Null);
    }
    static bool Read(SaveReader& r, std::optional<eng::DateTime>& v) {
        SaveTag tag{};
        if (r.PeekTag(tag) && tag == SaveTag::Null) {
            v.reset();
            return r.Expect(SaveTag::Null);
        }
        eng::DateTime value;
        if (!SaveCodec<eng::DateTime>::Read(r, value)) return false;
        v = value;
        return true;
    }
};

template <class E>
requires std::is_enum_v<E>
struct SaveCodec<E> {
    static constexpr SaveTag kTag = SaveTag::Int32;
    static void Write(SaveWriter& w, E v) { SaveCodec<std::int32_t>::Write(w, static_cast<std::int32_t>(v)); }
    static bool Read(SaveReader& r, E& v) {
        std::int32_t raw = 0;
        if (!SaveCodec<std::int32_t>::Read(r, raw)) return false;
        v = static_cast<E>(raw);
        return true;
    }
};

// Lists: a vector, or a deque for a list that drops its oldest elements as it grows.
template <class List>
struct ListCodec {
    using T = typename List::value_type;
    static constexpr SaveTag kTag = SaveTag::List;
    static void Write(SaveWriter& w, const List& v) {
        w.Tag(kTag);
        w.Tag(SaveCodec<T>::kTag);
        w.U32(static_cast<std::uint32_t>(v.size()));
        for (const T& item : v) SaveCodec<T>::Write(w, item);
    }
    static bool Read(SaveReader& r, List& v) {
        std::uint32_t count = 0;
        if (!r.Expect(kTag) || !r.Expect(SaveCodec<T>::kTag) || !r.Count(count)) return false;
        v.clear();
        if constexpr (requires { v.reserve(count); }) v.reserve(count);
        for (std::uint32_t i = 0; i < count; ++i)
            if (!SaveCodec<T>::Read(r, v.emplace_back())) return false;
        return true;
    }
};

template <class T>
struct SaveCodec<std::vector<T>> : ListCodec<std::vector<T>> {};

template <class T>
struct SaveCodec<std::deque<T>> : ListCodec<std::deque<T>> {};

// A fixed-size array is a list that must hold exactly N elements.
template <class T, std::size_t N>
struct SaveCodec<std::array<T, N>> {
    static constexpr SaveTag kTag = SaveTag::List;
    static void Write(SaveWriter& w, const std::array<T, N>& v) {
        w.Tag(kTag);
        w.Tag(SaveCodec<T>::kTag);
        w.U32(static_cast<std::uint32_t>(N));
        for (const T& item : v) SaveCodec<T>::Write(w, item);
    }
    static bool Read(SaveReader& r, std::array<T, N>& v) {
        std::uint32_t count = 0;
        if (!r.Expect(kTag) || !r.Expect(SaveCodec<T>::kTag) || !r.Count(count) || count != N)
            return r.Fail();
        for (T& item : v)
            if (!SaveCodec<T>::Read(r, item)) return false;
        return true;
    }
};

template <class T>
struct SaveCodec<std::map<std::string, T>> {
    static constexpr SaveTag kTag = SaveTag::Map;
    static void Write(SaveWriter& w, const std::map<std::string, T>& v) {
        w.Tag(kTag);
        w.Tag(SaveCodec<T>::kTag);
        w.U32(static_cast<std::uint32_t>(v.size()));
        for (const auto& [key, item] : v) {
            w.Text(key);
            SaveCodec<T>::Write(w, item);
        }
    }
    static bool Read(SaveReader& r, std::map<std::string, T>& v) {
        std::uint32_t count = 0;
        if (!r.Expect(kTag) || !r.Expect(SaveCodec<T>::kTag) || !r.Count(count)) return false;
        v.clear();
        std::string key;
        for (std::uint32_t i = 0; i < count; ++i) {
            T item{};
            if (!r.Text(key) || !SaveCodec<T>::Read(r, item)) return false;
            v.insert_or_assign(key, std::move(item));
        }
        return true;
    }
};

template <SavedRecord T>
struct SaveCodec<T> {
    static constexpr SaveTag kTag = SaveTag::Record;

    static void Write(SaveWriter& w, const T& v) {
        std::uint32_t count = 0;
        SaveRecord<T>::Fields(v, [&](std::string_view, const auto&) { ++count; });
        w.Tag(kTag);
        w.Text(SaveRecord<T>::kName);
        w.U32(count);
        SaveRecord<T>::Fields(v, [&](std::string_view name, const auto& field) {
            w.Text(name);
            SaveCodec<std::decay_t<decltype(field)>>::Write(w, field);
        });
    }

    // Fields are matched by name; unknown ones are skipped and missing ones keep their defaults.
    static bool Read(SaveReader& r, T& v) {
        std::string name;
        std::uint32_t count = 0;
        if (!r.Expect(kTag) || !r.Text(name) || name != SaveRecord<T>::kName || !r.Count(count))
            return r.Fail();
        v = T{};
        for (std::uint32_t i = 0; i < count && r.Ok(); ++i) {
            std::string field;
            if (!r.Text(field)) return false;
            bool found = false;
            SaveRecord<T>::Fields(v, [&](std::string_view fieldName, auto& member) {
                if (found || fieldName != field) return;
                found = true;
                SaveCodec<std::decay_t<decltype(member)>>::Read(r, member);
            });
            if (!found) r.Skip();
        }
        return r.Ok();
    }
};

// One value on its own, as the store keeps it: a format byte, then the tagged value.
class SaveValue {
public:
    // The value encoding's byte layout (not what a save means: that is SaveVersions). Bump when the
    // layout changes; older values stay readable only through a conversion.
    static constexpr std::uint8_t kFormat = 1;

    template <class T>
    static std::string Encode(const T& value) {
        SaveWriter w;
        w.U8(kFormat);
        SaveCodec<T>::Write(w, value);
        return w.Take();
    }
    // False when the bytes are not exactly one T.
    template <class T>
    static bool Decode(std::string_view bytes, T& value) {
        SaveReader r(bytes);
        std::uint8_t format = 0;
        return r.U8(format) && format == kFormat && SaveCodec<T>::Read(r, value) && r.AtEnd();
    }
};

}  // namespace Orlu
