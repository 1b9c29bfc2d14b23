#pragma once
// The window's renderer (OpenGL 3.3 core, kept to what OpenGL ES 3.0 also has): the main camera's
// view of the world with flat shading and one directional light, then every canvas through the
// generic interface renderer, with text from the font atlases (the interface face and the rounded
// heading face) and sprites from content/Sprites. Two effects can be switched: shadows cast on the
// ground along the light, and darkened picture edges.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Font.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/UiDrawList.h"

namespace eng {

struct SceneView;

class GlRenderer : public Renderer {
public:
    // The rich-text sprite numbers: 0 the premium gem, 1 the coin, 4 the clock.
    static const std::vector<std::string>& RichTextSprites();

    // Needs a current GL context. Absent, with a reason, when shaders or the font fail.
    static std::unique_ptr<GlRenderer> Create(const std::filesystem::path& contentRoot, std::string& error);
    ~GlRenderer() override;

    struct Effects {
        bool shadows = true;
        bool postFx = true;
    };
    void SetEffects(Effects effects) { m_effects = effects; }
    const Effects& GetEffects() const { return m_effects; }

    void Render(const Runtime& runtime) override;
    bool Screenshot(const std::filesystem::path& file, std::string& error) override;

private:
    struct Vertex {
        float x, y, u, v, r, g, b, a;
    };
    struct Batch {
        unsigned texture;
        int mode;  // 0 plain colour, 1 colour times texture, 2 colour times atlas coverage
        ui::Rect clip;
        std::vector<Vertex> vertices;
    };

    GlRenderer() = default;
    bool Init(const std::filesystem::path& contentRoot, std::string& error);
    void DrawWorld(const Runtime& runtime);
    void DrawShadows(const SceneView& view);
    void DrawInterface(const Runtime& runtime);
    void AddQuad(const ui::UiDrawCommand& cmd);
    void AddText(const ui::UiDrawCommand& cmd);
    // A pie of the rectangle's inscribed ellipse, plain colour.
    void AddRadial(const ui::UiDrawCommand& cmd, float fill);
    void AddSliced(const ui::Rect& r, Color c, const ui::Rect& clip, unsigned texture, float border);
    void Emit(unsigned texture, int mode, const ui::Rect& clip, const ui::Rect& r, float u0, float v0,
              float u1, float v1, Color c);
    void FlushBatches();
    unsigned Sprite(const std::string& name);

    std::filesystem::path m_contentRoot;
    std::unique_ptr<Font> m_font;
    std::unique_ptr<Font> m_headingFont;  // absent: headings use m_font
    unsigned m_meshProgram = 0, m_uiProgram = 0, m_shadowProgram = 0;
    Effects m_effects;
    unsigned m_meshVao[8] = {}, m_meshVbo[8] = {};
    int m_meshCounts[8] = {};
    unsigned m_uiVao = 0, m_uiVbo = 0;
    unsigned m_fontTexture = 0;
    unsigned m_headingTexture = 0;
    std::map<std::string, unsigned> m_sprites;
    std::vector<Batch> m_batches;
    const Runtime* m_lastRuntime = nullptr;
};

}  // namespace eng
