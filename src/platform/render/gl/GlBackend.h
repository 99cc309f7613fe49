#pragma once
#include <memory>
#include <string>

#include <epoxy/gl.h>

#include "platform/render/RenderBackend.h"
#include "platform/window/Window.h"

namespace Engine {

/// Draws with OpenGL 3.3 core in the SDL window (a real one, or offscreen in software). Frames are
/// drawn into a screen-sized texture, which Present copies to the window (offscreen it is left
/// there): so the screen can be read back at any time, with alpha, and resized freely. Only the
/// front of triangles is drawn, unless a draw asks for both sides.
class GlBackend final : public RenderBackend {
public:
    /// Opens the window and builds the shaders; null after logging why.
    static std::unique_ptr<GlBackend> Create(int width, int height, const std::string& title);
    ~GlBackend() override;

    Window& window() { return *_window; }

    bool drawsPixels() const override { return true; }
    void BeginFrame(int screenWidth, int screenHeight) override;
    void SetTarget(const RenderTexture* target) override;
    void Clear(bool color, bool depth, Color clearColor) override;
    void SetView(const ViewState& view) override;
    void DrawMesh(const MeshDraw& draw) override;
    void DrawUI(const UIDrawList& list, int targetWidth, int targetHeight) override;
    void Blur(const RenderTexture& texture, float spread, int iterations) override;
    bool ReadPixels(const RenderTexture* source, std::vector<std::uint8_t>& outRgba, int& outWidth,
                    int& outHeight) override;
    void Present() override;

protected:
    void FreeTexture(GpuSlot& slot) override;
    void FreeMesh(GpuSlot& slot) override;

private:
    /// A framebuffer with a colour texture and maybe a depth buffer.
    struct Target {
        GLuint framebuffer = 0;
        GLuint color = 0;
        GLuint depth = 0;
        int width = 0;
        int height = 0;
    };
    struct MeshUniforms {
        GLint model, viewProjection, normalMatrix, color, mainTex, lit, lightDirection, lightColor, ambient,
            cameraPosition, fogMode, fogSource, fogColor, fogTex, fogStart, fogEnd, fogDensity, targetHeight;
    };

    /// The fixed-function state of the last mesh draw; -1 unknown.
    struct MeshState {
        int blend = -1;
        int cull = -1;
        int clockwise = -1;
    };

    explicit GlBackend(std::unique_ptr<Window> window);
    void SetDrawState(bool blend, bool cull, bool clockwise);
    bool Build();
    static void MakeTarget(Target& target, int width, int height, bool depth);
    static void FreeTarget(Target& target);
    /// The framebuffer of a render texture, made or remade to its size on demand.
    Target TargetOf(const RenderTexture& texture);
    GLuint TextureName(const Texture* texture);
    void UploadMesh(const Mesh& mesh);
    void Bind(const Target& target);
    void FullScreenPass(GLuint program, GLuint source);

    std::unique_ptr<Window> _window;
    GLuint _meshProgram = 0;
    GLuint _uiProgram = 0;
    GLuint _copyProgram = 0;
    GLuint _blurProgram = 0;
    MeshUniforms _mesh{};
    GLint _uiTargetSize = -1;
    GLint _blurStep = -1;
    GLuint _uiArray = 0;
    GLuint _uiBuffer = 0;
    GLuint _emptyArray = 0;
    Target _screen;
    Target _scratch;
    GLuint _boundFramebuffer = 0;
    int _targetHeight = 1;
    MeshState _state;
};

} // namespace Engine
