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
    void SetColor(const std::string& property, Color value);
    void SetColor(Color value) { SetColor(kColor, value); }
    float GetFloat(const std::string& property) const;
    void SetFloat(const std::string& property, float value);
    Vec3 GetVector(const std::string& property) const;
    void SetVector(const std::string& property, Vec3 value);
    bool HasProperty(const std::string& property) const;
    // What every drawn mesh asks for, answered without a look-up: the "_Color" property, and whether
    // "_CutoffHeight" is set under any kind.
    Color MainColor() const { return m_mainColor; }
    bool HasCutoffHeight() const { return m_hasCutoffHeight; }

private:
    void Noted(const std::string& property);

    Color m_mainColor{};
    bool m_hasCutoffHeight = false;
    std::string m_name;
    std::map<std::string, Color> m_colors;
    std::map<std::string, float> m_floats;
    std::map<std::string, Vec3> m_vectors;
};

}  // namespace eng
