#include "engine/render/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

#include "engine/platform/GlApi.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneView.h"
#include "engine/ui/UiRenderer.h"

namespace eng {
namespace {

// Loaded when the window made its context current; Create refuses to run before.
const GlApi& Gl() {
    return *GlApi::Current();
}

// One shader body for desktop GL 3.3 and WebGL2; only the version line differs.
#ifdef __EMSCRIPTEN__
constexpr const char* kVersion = "#version 300 es\n";
#else
constexpr const char* kVersion = "#version 330 core\n";
#endif

// Hands the fragment stage the world-space normal for lighting and the world height for the
// cutoff. The height is highp here and in the fragment stage, whose default precision is only
// mediump.
constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uViewProjection;
uniform mat4 uModel;
out vec3 vNormal;
out highp float vWorldHeight;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vNormal = mat3(uModel) * aNormal;
    vWorldHeight = world.y;
    gl_Position = uViewProjection * world;
})";

// The light direction points from the light to the surface, hence the minus sign, and is not
// normalised here. Ambient and diffuse share one budget: with ambient 0.45 and white light, a
// surface at diffuse 0.5 gets 0.45 + 0.5 * 0.55 = 0.725. Haze is zero in the lower 60% of the
// screen and reaches half of uHaze at 80%.
constexpr const char* kMeshFragment = R"(
precision mediump float;
in vec3 vNormal;
in highp float vWorldHeight;
uniform vec4 uColor;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform float uAmbient;
uniform highp float uCutoffHeight;
uniform vec3 uSkyTop;
uniform vec3 uSkyBottom;
uniform float uHaze;
uniform highp float uScreenHeight;
out vec4 fragColor;
void main() {
    if (vWorldHeight > uCutoffHeight) discard;
    float diffuse = max(dot(normalize(vNormal), -uLightDirection), 0.0);
    vec3 light = vec3(uAmbient) + uLightColor * diffuse * (1.0 - uAmbient);
    // Towards the top of the screen (the far side of the world) the sky's colour takes over.
    float height = clamp(gl_FragCoord.y / uScreenHeight, 0.0, 1.0);
    float haze = uHaze * smoothstep(0.6, 1.0, height);
    vec3 sky = mix(uSkyBottom, uSkyTop, height);
    fragColor = vec4(mix(uColor.rgb * light, sky, haze), uColor.a);
})";

// A mesh flattened onto the ground along the light, for its shadow; what lies below the ground casts
// none (the island itself, the water).
constexpr const char* kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uViewProjection;
uniform mat4 uModel;
uniform vec3 uLightDirection;
uniform float uGroundHeight;
out highp float vAboveGround;
out highp float vWorldHeight;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorldHeight = world.y;
    vAboveGround = world.y - uGroundHeight;
    world.xyz += uLightDirection * (vAboveGround / -uLightDirection.y);
    gl_Position = uViewProjection * world;
})";

// Both tests use the height before flattening and run per pixel, so a mesh that crosses the ground
// casts a shadow from its upper part only, and a part hidden by the cutoff casts none.
constexpr const char* kShadowFragment = R"(
precision mediump float;
in highp float vAboveGround;
in highp float vWorldHeight;
uniform vec4 uColor;
uniform highp float uCutoffHeight;
out vec4 fragColor;
void main() {
    if (vAboveGround < 0.05 || vWorldHeight > uCutoffHeight) discard;
    fragColor = uColor;
})";

// Interface positions are pixels with the origin at the bottom left and y upwards. On an 800 pixel
// wide screen x = 200 becomes 200 / 800 * 2 - 1 = -0.5.
constexpr const char* kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
})";

// uMode is the batch's mode number. Mode 2 reads glyph coverage from the red channel, as the
// atlases have no other. Mode 3 darkens by distance from the centre: nothing within 0.35, about
// 0.32 of the colour's alpha at the middle of an edge and about 0.97 in a corner. The texture is
// sampled before the mode is looked at.
constexpr const char* kUiFragment = R"(
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uMode;
out vec4 fragColor;
void main() {
    vec4 t = texture(uTexture, vUv);
    if (uMode == 1) fragColor = vColor * t;
    else if (uMode == 2) fragColor = vec4(vColor.rgb, vColor.a * t.r);
    else if (uMode == 3) fragColor = vec4(vColor.rgb, vColor.a * smoothstep(0.35, 0.75, length(vUv - 0.5)));
    else fragColor = vColor;
})";

// The rounded panel's corner radius in texture pixels, kept unstretched when the panel is scaled.
constexpr float kRoundedBorder = 22;
// The island's surface, which the shadows fall on.
constexpr float kGroundHeight = 0;
// Blended over the ground: 28% of this colour and 72% of what is already there.
constexpr Color kShadowColor{0.05f, 0.05f, 0.1f, 0.28f};
// The darkened edges of the picture, over the world and under the interface.
constexpr Color kVignetteColor{0.1f, 0.05f, 0.1f, 0.45f};
// Must match the uMode == 3 branch of kUiFragment.
constexpr int kVignetteMode = 3;

// GL joins the two strings, so the version line comes before the body as GLSL demands. The shader
// is returned even when it did not compile; the caller learns of the failure from the error text
// and from the link that then fails.
unsigned Compile(GLenum type, const char* body, std::string& error) {
    const unsigned shader = Gl().glCreateShader(type);
    const char* sources[2] = {kVersion, body};
    Gl().glShaderSource(shader, 2, sources, nullptr);
    Gl().glCompileShader(shader);
    GLint ok = 0;
    Gl().glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        Gl().glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        error = std::string("shader: ") + log;
    }
    return shader;
}

// Returns 0 on failure. The vertex stage is compiled first, so if both stages fail the fragment
// log is the one that remains in error.
unsigned Program(const char* vertex, const char* fragment, std::string& error) {
    const unsigned vs = Compile(GL_VERTEX_SHADER, vertex, error),
                   fs = Compile(GL_FRAGMENT_SHADER, fragment, error);
    const unsigned program = Gl().glCreateProgram();
    Gl().glAttachShader(program, vs);
    Gl().glAttachShader(program, fs);
    Gl().glLinkProgram(program);
    // Deleting an attached shader only marks it; GL frees it together with the program.
    Gl().glDeleteShader(vs);
    Gl().glDeleteShader(fs);
    GLint ok = 0;
    Gl().glGetProgramiv(program, GL_LINK_STATUS, &ok);
    // A compile log already in error says more than this message, so it is kept.
    if (!ok && error.empty()) error = "shader program did not link";
    return ok ? program : 0;
}

unsigned Texture(int width, int height, GLenum format, const unsigned char* pixels) {
    unsigned texture = 0;
    Gl().glGenTextures(1, &texture);
    Gl().glBindTexture(GL_TEXTURE_2D, texture);
    Gl().glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    Gl().glTexImage2D(GL_TEXTURE_2D, 0, format == GL_RED ? GL_R8 : GL_RGBA8, width, height, 0, format,
                      GL_UNSIGNED_BYTE, pixels);
    Gl().glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    Gl().glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    Gl().glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    Gl().glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

}  // namespace

// The position in this list is the sprite number AddText looks up, so new names belong at the end;
// inserting one earlier would change the picture behind every later number. Each name is also that
// of a PNG under Sprites.
const std::vector<std::string>& GlRenderer::RichTextSprites() {
    static const std::vector<std::string> kNames{"gem",   "coin",        "lock",       "arrow_up",
                                                 "clock", "arrow_right", "arrow_down", "arrow_left"};
    return kNames;
}

std::unique_ptr<GlRenderer> GlRenderer::Create(const std::filesystem::path& contentRoot, std::string& error) {
    if (!GlApi::Current()) {
        error = "no OpenGL context is open";
        return nullptr;
    }
    // The constructor is private, which std::make_unique could not reach. If Init fails, the
    // destructor cleans up whatever had been made by then.
    std::unique_ptr<GlRenderer> renderer(new GlRenderer());
    if (!renderer->Init(contentRoot, error)) return nullptr;
    return renderer;
}

bool GlRenderer::Init(const std::filesystem::path& contentRoot, std::string& error) {
    m_contentRoot = contentRoot;
    m_font = Font::Load(contentRoot / "Fonts" / Font::kInterfaceFile);
    if (!m_font) {
        error = "cannot load the interface font " + (contentRoot / "Fonts" / Font::kInterfaceFile).string();
        return false;
    }
    // Headings in the rounded face when it is there, else in the interface font.
    m_headingFont = Font::Load(contentRoot / "Fonts" / Font::kHeadingFile);
    m_meshProgram = Program(kMeshVertex, kMeshFragment, error);
    m_uiProgram = Program(kUiVertex, kUiFragment, error);
    m_shadowProgram = Program(kShadowVertex, kShadowFragment, error);
    if (!m_meshProgram || !m_uiProgram || !m_shadowProgram) return false;
    for (int shape = 0; shape < static_cast<int>(Primitive::Count); ++shape) {
        const auto& mesh = PrimitiveMesh::Get(static_cast<Primitive>(shape));
        Gl().glGenVertexArrays(1, &m_meshVao[shape]);
        Gl().glGenBuffers(1, &m_meshVbo[shape]);
        Gl().glBindVertexArray(m_meshVao[shape]);
        Gl().glBindBuffer(GL_ARRAY_BUFFER, m_meshVbo[shape]);
        Gl().glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.size() * sizeof(MeshVertex)),
                          mesh.data(), GL_STATIC_DRAW);
        Gl().glEnableVertexAttribArray(0);
        Gl().glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), nullptr);
        Gl().glEnableVertexAttribArray(1);
        Gl().glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                                   reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
        m_meshCounts[shape] = static_cast<int>(mesh.size());
    }
    Gl().glGenVertexArrays(1, &m_uiVao);
    Gl().glGenBuffers(1, &m_uiVbo);
    Gl().glBindVertexArray(m_uiVao);
    Gl().glBindBuffer(GL_ARRAY_BUFFER, m_uiVbo);
    Gl().glEnableVertexAttribArray(0);
    Gl().glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
    Gl().glEnableVertexAttribArray(1);
    Gl().glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                               reinterpret_cast<void*>(offsetof(Vertex, u)));
    Gl().glEnableVertexAttribArray(2);
    Gl().glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                               reinterpret_cast<void*>(offsetof(Vertex, r)));
    m_fontTexture = Texture(Font::kAtlasSize, Font::kAtlasSize, GL_RED, m_font->Atlas().data());
    if (m_headingFont)
        m_headingTexture = Texture(Font::kAtlasSize, Font::kAtlasSize, GL_RED, m_headingFont->Atlas().data());
    Gl().glBindVertexArray(0);
    return true;
}

// Needs the context to be current still. After a failed Init some handles are 0, which the GL
// delete calls ignore. The 8s are the sizes of the mesh arrays.
GlRenderer::~GlRenderer() {
    Gl().glDeleteProgram(m_meshProgram);
    Gl().glDeleteProgram(m_uiProgram);
    Gl().glDeleteProgram(m_shadowProgram);
    Gl().glDeleteVertexArrays(8, m_meshVao);
    Gl().glDeleteBuffers(8, m_meshVbo);
    Gl().glDeleteVertexArrays(1, &m_uiVao);
    Gl().glDeleteBuffers(1, &m_uiVbo);
    Gl().glDeleteTextures(1, &m_fontTexture);
    if (m_headingTexture) Gl().glDeleteTextures(1, &m_headingTexture);
    for (auto& [name, texture] : m_sprites) Gl().glDeleteTextures(1, &texture);
}

// Loads a sprite the first time it is asked for and keeps it until the renderer is destroyed.
// Returns 0 when the file cannot be read, and since that is stored too, the disk is not tried
// again each frame.
unsigned GlRenderer::Sprite(const std::string& name) {
    if (const auto it = m_sprites.find(name); it != m_sprites.end()) return it->second;
    unsigned texture = 0;
    int w = 0, h = 0, channels = 0;
    const auto file = m_contentRoot / "Sprites" / (ui::Image::SpriteName(name) + ".png");
    // The last argument makes stb_image deliver four channels whatever the file holds, to match
    // GL_RGBA below.
    if (unsigned char* pixels = stbi_load(file.c_str(), &w, &h, &channels, 4)) {
        texture = Texture(w, h, GL_RGBA, pixels);
        stbi_image_free(pixels);
    }
    m_sprites[name] = texture;  // a missing sprite is remembered as none and drawn as a plain rectangle
    return texture;
}

void GlRenderer::Render(const Runtime& runtime) {
    // Only the address is kept, for Screenshot to draw the frame again, so the runtime must still
    // exist when a screenshot is taken.
    m_lastRuntime = &runtime;
    // Set each frame so that a change of the screen's size is followed.
    Gl().glViewport(0, 0, Screen::Width(), Screen::Height());
    DrawWorld(runtime);
    DrawInterface(runtime);
}

void GlRenderer::DrawWorld(const Runtime& runtime) {
    const SceneView view = SceneView::Build(runtime, Camera::Main());
    Gl().glDisable(GL_SCISSOR_TEST);
    Gl().glClearColor(view.background.r, view.background.g, view.background.b, 1);
    Gl().glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    Gl().glEnable(GL_DEPTH_TEST);
    Gl().glDisable(GL_BLEND);
    Gl().glUseProgram(m_meshProgram);
    Gl().glUniformMatrix4fv(Gl().glGetUniformLocation(m_meshProgram, "uViewProjection"), 1, GL_FALSE,
                            view.viewProjection.m.data());
    Gl().glUniform3f(Gl().glGetUniformLocation(m_meshProgram, "uLightDirection"), view.lightDirection.x,
                     view.lightDirection.y, view.lightDirection.z);
    Gl().glUniform3f(Gl().glGetUniformLocation(m_meshProgram, "uLightColor"), view.lightColor.r,
                     view.lightColor.g, view.lightColor.b);
    Gl().glUniform1f(Gl().glGetUniformLocation(m_meshProgram, "uAmbient"), view.ambient);
    Gl().glUniform3f(Gl().glGetUniformLocation(m_meshProgram, "uSkyTop"), view.background.r,
                     view.background.g, view.background.b);
    Gl().glUniform3f(Gl().glGetUniformLocation(m_meshProgram, "uSkyBottom"), view.skyBottom.r,
                     view.skyBottom.g, view.skyBottom.b);
    Gl().glUniform1f(Gl().glGetUniformLocation(m_meshProgram, "uHaze"), view.haze);
    Gl().glUniform1f(Gl().glGetUniformLocation(m_meshProgram, "uScreenHeight"),
                     static_cast<float>(Screen::Height()));
    const GLint model = Gl().glGetUniformLocation(m_meshProgram, "uModel");
    const GLint color = Gl().glGetUniformLocation(m_meshProgram, "uColor");
    const GLint cutoff = Gl().glGetUniformLocation(m_meshProgram, "uCutoffHeight");
    for (const MeshDraw& draw : view.meshes) {
        const int shape = static_cast<int>(draw.mesh);
        Gl().glUniformMatrix4fv(model, 1, GL_FALSE, draw.model.m.data());
        Gl().glUniform4f(color, draw.color.r, draw.color.g, draw.color.b, draw.color.a);
        Gl().glUniform1f(cutoff, draw.cutoffHeight);
        Gl().glBindVertexArray(m_meshVao[shape]);
        Gl().glDrawArrays(GL_TRIANGLES, 0, m_meshCounts[shape]);
    }
    if (m_effects.shadows) DrawShadows(view);
}

// Each pixel of ground is darkened once however many shadows cover it: the first shadow there takes
// the depth, and the others at the same depth fail the test.
void GlRenderer::DrawShadows(const SceneView& view) {
    Gl().glUseProgram(m_shadowProgram);
    Gl().glUniformMatrix4fv(Gl().glGetUniformLocation(m_shadowProgram, "uViewProjection"), 1, GL_FALSE,
                            view.viewProjection.m.data());
    const Vec3 light = view.lightDirection.y < -0.1f ? view.lightDirection : Vec3{0, -1, 0};
    Gl().glUniform3f(Gl().glGetUniformLocation(m_shadowProgram, "uLightDirection"), light.x, light.y,
                     light.z);
    Gl().glUniform1f(Gl().glGetUniformLocation(m_shadowProgram, "uGroundHeight"), kGroundHeight);
    Gl().glUniform4f(Gl().glGetUniformLocation(m_shadowProgram, "uColor"), kShadowColor.r, kShadowColor.g,
                     kShadowColor.b, kShadowColor.a);
    const GLint model = Gl().glGetUniformLocation(m_shadowProgram, "uModel");
    const GLint cutoff = Gl().glGetUniformLocation(m_shadowProgram, "uCutoffHeight");
    Gl().glEnable(GL_BLEND);
    Gl().glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    Gl().glEnable(GL_POLYGON_OFFSET_FILL);
    Gl().glPolygonOffset(-1, -1);
    for (const MeshDraw& draw : view.meshes) {
        const int shape = static_cast<int>(draw.mesh);
        Gl().glUniformMatrix4fv(model, 1, GL_FALSE, draw.model.m.data());
        Gl().glUniform1f(cutoff, draw.cutoffHeight);
        Gl().glBindVertexArray(m_meshVao[shape]);
        Gl().glDrawArrays(GL_TRIANGLES, 0, m_meshCounts[shape]);
    }
    Gl().glDisable(GL_POLYGON_OFFSET_FILL);
}

// Collects the whole interface into batches before anything is drawn. Commands are taken in the
// order Build gives them, and later ones cover earlier ones.
void GlRenderer::DrawInterface(const Runtime& runtime) {
    m_batches.clear();
    if (m_effects.postFx) {
        const ui::Rect screen{0, 0, static_cast<float>(Screen::Width()),
                              static_cast<float>(Screen::Height())};
        // Emitted first so that every interface element is painted over it. The texture
        // coordinates run from 0 to 1 across the screen, which mode 3 needs to measure the
        // distance from the centre.
        Emit(0, kVignetteMode, screen, screen, 0, 0, 1, 1, kVignetteColor);
    }
    for (const ui::UiDrawCommand& cmd : ui::UiRenderer::Build(runtime)) {
        if (cmd.kind == ui::UiDrawCommand::Kind::Quad)
            AddQuad(cmd);
        else
            AddText(cmd);
    }
    FlushBatches();
}

// Adds one rectangle as two triangles. It joins the last batch only if texture, mode and clip all
// agree; looking further back would save draws but break the paint order. Text, a coin and more
// text therefore make three batches.
void GlRenderer::Emit(unsigned texture, int mode, const ui::Rect& clip, const ui::Rect& r, float u0, float v0,
                      float u1, float v1, Color c) {
    if (m_batches.empty() || m_batches.back().texture != texture || m_batches.back().mode != mode ||
        !(m_batches.back().clip == clip))
        m_batches.push_back({texture, mode, clip, {}});
    auto& v = m_batches.back().vertices;
    // Screen y grows upwards while image rows start at the top, so the lower corners take v1 and
    // the upper ones v0.
    const Vertex a{r.x, r.y, u0, v1, c.r, c.g, c.b, c.a}, b{r.xMax(), r.y, u1, v1, c.r, c.g, c.b, c.a};
    const Vertex d{r.x, r.yMax(), u0, v0, c.r, c.g, c.b, c.a},
        e{r.xMax(), r.yMax(), u1, v0, c.r, c.g, c.b, c.a};
    v.insert(v.end(), {a, b, e, a, e, d});
}

// Draws the rectangle as a 3 by 3 grid: corners keep their size, edges stretch one way and the
// middle stretches both ways.
void GlRenderer::AddSliced(const ui::Rect& r, Color c, const ui::Rect& clip, unsigned texture, float border) {
    // Limits the corners to half the rectangle so that opposite ones never overlap: a 100 by 30
    // panel with border 22 gets corners of 15.
    const float b = std::min({border, r.width / 2, r.height / 2});
    const float t = kRoundedBorder / 64.0f;  // the border's share of the 64-pixel texture
    const float xs[4] = {r.x, r.x + b, r.xMax() - b, r.xMax()},
                ys[4] = {r.y, r.y + b, r.yMax() - b, r.yMax()};
    // The v values run backwards because ys goes from the bottom up and the image from the top
    // down.
    const float us[4] = {0, t, 1 - t, 1}, vs[4] = {1, 1 - t, t, 0};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            Emit(texture, 1, clip, {xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]}, us[i], vs[j + 1],
                 us[i + 1], vs[j], c);
}

// Builds a fan of triangles around the centre, starting at the top and going clockwise. A full
// turn has 64 segments.
void GlRenderer::AddRadial(const ui::UiDrawCommand& cmd, float fill) {
    constexpr int kSegments = 64;
    const Vec2 centre = cmd.rect.Center();
    const float rx = cmd.rect.width / 2, ry = cmd.rect.height / 2;
    // Rounded up so that a partly covered segment is drawn too: a fill of 0.3 gives 19.2, hence 20
    // segments, and the last one is cut off at 0.3 instead of running on to 20 / 64.
    const int count = static_cast<int>(std::ceil(fill * kSegments));
    if (count <= 0) return;
    // Same joining rule as in Emit, which is bypassed because it can only add rectangles.
    if (m_batches.empty() || m_batches.back().texture != 0 || m_batches.back().mode != 0 ||
        !(m_batches.back().clip == cmd.clip))
        m_batches.push_back({0, 0, cmd.clip, {}});
    auto& v = m_batches.back().vertices;
    const Color c = cmd.color;
    const auto at = [&](float turn) {
        const float a = turn * 2 * 3.14159265f;
        return Vertex{centre.x + rx * std::sin(a), centre.y + ry * std::cos(a), 0, 0, c.r, c.g, c.b, c.a};
    };
    const Vertex middle{centre.x, centre.y, 0, 0, c.r, c.g, c.b, c.a};
    for (int i = 0; i < count; ++i) {
        const float from = static_cast<float>(i) / kSegments;
        const float to = std::min(fill, static_cast<float>(i + 1) / kSegments);
        v.insert(v.end(), {middle, at(to), at(from)});
    }
}

// Chooses the shape for one rectangle: pie, sliced panel or single quad. The fill is limited to
// 0..1 first, and a rectangle left without width or height is dropped.
void GlRenderer::AddQuad(const ui::UiDrawCommand& cmd) {
    const float fill = std::clamp(cmd.fillAmount, 0.0f, 1.0f);
    if (cmd.fillMethod == ui::FillMethod::Radial360) return AddRadial(cmd, fill);
    const unsigned texture = cmd.sprite.empty() ? 0 : Sprite(cmd.sprite);
    ui::Rect r = cmd.rect;
    // Without its texture a rounded panel goes on to the plain rectangle below.
    if (texture && cmd.sprite == "rounded") {
        // A rounded bar fills by getting shorter, keeping its rounded ends.
        (cmd.fillMethod == ui::FillMethod::Horizontal ? r.width : r.height) *= fill;
        if (r.width <= 0 || r.height <= 0) return;
        return AddSliced(r, cmd.color, cmd.clip, texture, kRoundedBorder);
    }
    // Fits the largest square into the rectangle and centres it: 200 by 100 becomes 100 by 100,
    // moved 50 to the right.
    if (cmd.preserveAspect && texture) {
        const float side = std::min(r.width, r.height);
        r = {r.x + (r.width - side) / 2, r.y + (r.height - side) / 2, side, side};
    }
    // The picture is cropped along with the rectangle, not squeezed. Horizontal fill keeps the
    // left part; otherwise the bottom part stays, so a fill of 0.25 shows the lowest quarter with
    // v from 0.75 to 1.
    float u1 = 1, v0 = 0;
    if (cmd.fillMethod == ui::FillMethod::Horizontal) {
        r.width *= fill;
        u1 = fill;
    } else {
        r.height *= fill;
        v0 = 1 - fill;
    }
    if (r.width <= 0 || r.height <= 0) return;
    Emit(texture, texture ? 1 : 0, cmd.clip, r, 0, v0, u1, 1, cmd.color);
}

// Turns a laid-out text into one quad per glyph or inline sprite. The font used for layout and the
// atlas texture must be of the same face, or the glyph coordinates would point at the wrong
// letters.
void GlRenderer::AddText(const ui::UiDrawCommand& cmd) {
    const bool heading = cmd.heading && m_headingFont;
    const Font& font = heading ? *m_headingFont : *m_font;
    const unsigned atlas = heading ? m_headingTexture : m_fontTexture;
    for (const TextQuad& q : TextLayout::Layout(font, cmd)) {
        // A negative sprite number marks an ordinary glyph.
        if (q.sprite < 0) {
            Emit(atlas, 2, cmd.clip, q.rect, q.u0, q.v0, q.u1, q.v1, q.color);
            continue;
        }
        const auto& names = RichTextSprites();
        // Numbers beyond the list are skipped. A sprite whose file is missing leaves a gap as
        // well, unlike in AddQuad.
        if (q.sprite >= static_cast<int>(names.size())) continue;
        // White leaves the sprite's own colours as they are; only the text's alpha is applied, so
        // both fade together.
        if (const unsigned texture = Sprite(names[static_cast<std::size_t>(q.sprite)]))
            Emit(texture, 1, cmd.clip, q.rect, 0, 0, 1, 1, {1, 1, 1, q.color.a});
    }
}

void GlRenderer::FlushBatches() {
    Gl().glDisable(GL_DEPTH_TEST);
    Gl().glEnable(GL_BLEND);
    Gl().glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    Gl().glEnable(GL_SCISSOR_TEST);
    Gl().glUseProgram(m_uiProgram);
    Gl().glUniform2f(Gl().glGetUniformLocation(m_uiProgram, "uScreen"), static_cast<float>(Screen::Width()),
                     static_cast<float>(Screen::Height()));
    Gl().glUniform1i(Gl().glGetUniformLocation(m_uiProgram, "uTexture"), 0);
    const GLint mode = Gl().glGetUniformLocation(m_uiProgram, "uMode");
    Gl().glActiveTexture(GL_TEXTURE0);
    Gl().glBindVertexArray(m_uiVao);
    Gl().glBindBuffer(GL_ARRAY_BUFFER, m_uiVbo);
    for (const Batch& batch : m_batches) {
        Gl().glScissor(static_cast<GLint>(batch.clip.x), static_cast<GLint>(batch.clip.y),
                       static_cast<GLsizei>(batch.clip.width + 0.5f),
                       static_cast<GLsizei>(batch.clip.height + 0.5f));
        Gl().glBindTexture(GL_TEXTURE_2D, batch.texture ? batch.texture : m_fontTexture);
        Gl().glUniform1i(mode, batch.mode);
        Gl().glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.vertices.size() * sizeof(Vertex)),
                          batch.vertices.data(), GL_STREAM_DRAW);
        Gl().glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch.vertices.size()));
    }
    Gl().glDisable(GL_SCISSOR_TEST);
    Gl().glBindVertexArray(0);
}

// Saves the current picture as a PNG, creating the folder if needed. It fails with a reason before
// the first Render or when the file cannot be written.
bool GlRenderer::Screenshot(const std::filesystem::path& file, std::string& error) {
    if (!m_lastRuntime) {
        error = "nothing has been drawn yet";
        return false;
    }
    // The back buffer is undefined after a swap: draw the frame again and read it before the next swap.
    Render(*m_lastRuntime);
    const int w = Screen::Width(), h = Screen::Height();
    std::vector<unsigned char> pixels(static_cast<std::size_t>(w * h * 4));
    Gl().glPixelStorei(GL_PACK_ALIGNMENT, 1);
    Gl().glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // Blending also changes the alpha in the frame buffer; without this the saved picture could be
    // see-through in places.
    for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    // glReadPixels gives the bottom row first, a PNG wants the top row first.
    stbi_flip_vertically_on_write(1);
    if (!file.parent_path().empty()) {
        // With an error code the call does not throw; if the folder could not be made, the write
        // below fails and reports it.
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
    }
    if (!stbi_write_png(file.c_str(), w, h, 4, pixels.data(), w * 4)) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

}  // namespace eng
