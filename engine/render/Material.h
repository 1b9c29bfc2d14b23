#pragma once
// A surface description shared by mesh renderers: named float, colour and vector properties that the
// game sets ("_Color" is the surface colour the renderer draws with; "_CutoffHeight", when set, is the
// world height above which the surface is not drawn).

#include <map>
#include <memory>
#include <string>

#include "engine/math/Vec3.h"

namespace eng {

class Material {
public:
    static constexpr const char* kColor = "_Color";
    static constexpr const char* kCutoffHeight = "_CutoffHeight";

    explicit Material(std::string name = "Material", Color color = {}) : m_name(std::move(name)) {
        SetColor(kColor, color);
    }
    static std::shared_ptr<Material> Create(std::string name, Color color) {
        return std::make_shared<Material>(std::move(name), color);
    }

    const std::string& Name() const { return m_name; }
    Color GetColor(const std::string& property = kColor) const;
    void SetColor(const std::string& property, Color value) { m_colors[property] = value; }
    void SetColor(Color value) { SetColor(kColor, value); }
    float GetFloat(const std::string& property) const;
    void SetFloat(const std::string& property, float value) { m_floats[property] = value; }
    Vec3 GetVector(const std::string& property) const;
    void SetVector(const std::string& property, Vec3 value) { m_vectors[property] = value; }
    bool HasProperty(const std::string& property) const;

private:
    std::string m_name;
    std::map<std::string, Color> m_colors;
    std::map<std::string, float> m_floats;
    std::map<std::string, Vec3> m_vectors;
};

}  // namespace eng
