/*
 * Stores properties in one map per kind and mirrors the two that drawing asks for most in plain
 * members. The setters keep those mirrors current, so writes must go through them.
 */
#include "engine/render/Material.h"

namespace eng {
namespace {

// Leaves the map unchanged on a miss, where operator[] would insert an entry.
template <class Map, class T>
T Lookup(const Map& map, const std::string& key, T fallback) {
    const auto it = map.find(key);
    return it == map.end() ? fallback : it->second;
}

}  // namespace

// Called by all three setters; once set, the flag stays set.
void Material::Noted(const std::string& property) {
    if (property == kCutoffHeight) m_hasCutoffHeight = true;
}

void Material::SetColor(const std::string& property, Color value) {
    m_colors[property] = value;
    if (property == kColor) m_mainColor = value;
    Noted(property);
}

void Material::SetFloat(const std::string& property, float value) {
    m_floats[property] = value;
    Noted(property);
}

void Material::SetVector(const std::string& property, Vec3 value) {
    m_vectors[property] = value;
    Noted(property);
}

// An unset name gives a default Color; the float and vector getters likewise give zero and a
// default Vec3.
Color Material::GetColor(const std::string& property) const {
    return Lookup(m_colors, property, Color{});
}

float Material::GetFloat(const std::string& property) const {
    return Lookup(m_floats, property, 0.0f);
}

Vec3 Material::GetVector(const std::string& property) const {
    return Lookup(m_vectors, property, Vec3{});
}

bool Material::HasProperty(const std::string& property) const {
    return m_colors.count(property) || m_floats.count(property) || m_vectors.count(property);
}

}  // namespace eng
