/*
 * Renders meshes, UI and blurs with OpenGL into a screen-sized texture, then copies that to the
 * window. Create opens the window and Build makes the programs; after that a frame runs
 * BeginFrame, SetTarget, Clear, SetView, the draws and Present. GPU objects are made on first use
 * and kept in the GpuSlot of each texture or mesh, which is rebuilt when its backend id or version
 * no longer matches. _boundFramebuffer remembers the current target so that helpers can restore
 * it, and _state caches blend, cull and winding, so code that changes these behind its back resets
 * it to unknown.
 */
#include "platform/render/gl/GlBackend.h"

#include <algorithm>
#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

#include "platform/core/Debug.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/GlShaderSources.h"

namespace Engine {
namespace {

// Fills the texture bound to the active unit, so the caller binds it first. The pixel-store
// settings belong to the whole context and are set here rather than assumed: rows follow each
// other without gaps, width * 4 bytes each.
void Upload(const Texture2D& texture) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture.pixels().data());
}

// Applies to the bound texture. The minifying filter has to be set because OpenGL's default
// expects mipmaps, and with only level 0 uploaded the texture would count as incomplete.
void SetSampling(const Texture& texture) {
    const GLint filter = texture.filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    const GLint wrap = texture.wrapMode == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

void Uniform(GLint location, Color color) {
    glUniform4f(location, color.r, color.g, color.b, color.a);
}

// Drops alpha, for the shader's vec3 colours; glUniform4f on a vec3 uniform would be an error.
void Uniform3(GLint location, Color color) {
    glUniform3f(location, color.r, color.g, color.b);
}

} // namespace

// The window comes first because the version query needs a current context. Every failure returns
// null, and the unique_ptrs then close what was opened.
std::unique_ptr<GlBackend> GlBackend::Create(int width, int height, const std::string& title) {
    std::unique_ptr<Window> window = Window::Open(width, height, title);
    if (!window) return nullptr;
    // epoxy packs the version as major * 10 + minor: 3.3 is 33, and a driver giving 21 is reported
    // as 2.1.
    if (epoxy_gl_version() < 33) {
        Debug::LogError("GlBackend: OpenGL 3.3 is needed, the driver gives " +
                        std::to_string(epoxy_gl_version() / 10) + "." +
                        std::to_string(epoxy_gl_version() % 10));
        return nullptr;
    }
    // The constructor is private, which make_unique could not call.
    std::unique_ptr<GlBackend> backend(new GlBackend(std::move(window)));
    if (!backend->Build()) return nullptr;
    return backend;
}

GlBackend::GlBackend(std::unique_ptr<Window> window) : _window(std::move(window)) {}

bool GlBackend::Build() {
    _meshProgram = Gl::BuildProgram("Mesh", Gl::kMeshVertex, Gl::kMeshFragment);
    _uiProgram = Gl::BuildProgram("UI", Gl::kUIVertex, Gl::kUIFragment);
    _copyProgram = Gl::BuildProgram("Copy", Gl::kFullScreenVertex, Gl::kCopyFragment);
    _blurProgram = Gl::BuildProgram("Blur", Gl::kFullScreenVertex, Gl::kBlurFragment);
    // Checked after all four builds, so one run logs every program that fails.
    if (!_meshProgram || !_uiProgram || !_copyProgram || !_blurProgram) return false;
    auto at = [this](const char* name) { return glGetUniformLocation(_meshProgram, name); };
    // Filled by position: the names must stay in the order in which MeshUniforms declares its
    // fields. A uniform the GLSL compiler dropped gives -1, which glUniform calls silently ignore.
    _mesh = {
        at("uModel"),   at("uViewProjection"), at("uNormalMatrix"), at("uColor"),   at("uMainTex"),
        at("uLit"),     at("uLightDirection"), at("uLightColor"),   at("uAmbient"), at("uCameraPosition"),
        at("uFogMode"), at("uFogSource"),      at("uFogColor"),     at("uFogTex"),  at("uFogStart"),
        at("uFogEnd"),  at("uFogDensity"),     at("uTargetHeight")};
    // Sampler units are stored in the program, so setting them once is enough, but glUniform only
    // reaches the program in use. The other programs keep the default unit 0, which is where
    // DrawUI and FullScreenPass bind their textures.
    glUseProgram(_meshProgram);
    glUniform1i(_mesh.mainTex, 0);
    glUniform1i(_mesh.fogTex, 1);
    _uiTargetSize = glGetUniformLocation(_uiProgram, "uTargetSize");
    _blurStep = glGetUniformLocation(_blurProgram, "uStep");

    glGenVertexArrays(1, &_uiArray);
    glGenBuffers(1, &_uiBuffer);
    // The vertex array records the layout together with the buffer bound at each
    // glVertexAttribPointer call. DrawUI can therefore replace the buffer's contents without
    // describing the layout again.
    glBindVertexArray(_uiArray);
    glBindBuffer(GL_ARRAY_BUFFER, _uiBuffer);
    const auto stride = static_cast<GLsizei>(sizeof(UIVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(UIVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UIVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(UIVertex, color)));
    // The core profile refuses to draw without a vertex array, even when the shader reads no
    // attributes, as in FullScreenPass.
    glGenVertexArrays(1, &_emptyArray);
    glBindVertexArray(0);
    return true;
}

GlBackend::~GlBackend() {
    // The context goes with the window; objects are freed with it.
    _window.reset();
}

// Frees what the target held, then builds it anew. The new framebuffer and texture stay bound, so
// callers must bind the framebuffer they want afterwards. An incomplete target is logged but still
// kept.
void GlBackend::MakeTarget(Target& target, int width, int height, bool depth) {
    FreeTarget(target);
    target.width = width;
    target.height = height;
    glGenFramebuffers(1, &target.framebuffer);
    glGenTextures(1, &target.color);
    glBindTexture(GL_TEXTURE_2D, target.color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Linear filtering is needed by the blur, whose taps fall between texels; clamping keeps those
    // near an edge from wrapping to the opposite side.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.color, 0);
    if (depth) {
        glGenRenderbuffers(1, &target.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, target.depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target.depth);
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Debug::LogError("GlBackend: a " + std::to_string(width) + " x " + std::to_string(height) +
                        " render target is incomplete.");
}

// Clearing the struct makes a second call harmless and sets the size to 0, so a later size
// comparison sees the target as missing.
void GlBackend::FreeTarget(Target& target) {
    if (target.framebuffer) glDeleteFramebuffers(1, &target.framebuffer);
    if (target.color) glDeleteTextures(1, &target.color);
    if (target.depth) glDeleteRenderbuffers(1, &target.depth);
    target = {};
}

// The slot holds framebuffer, colour and depth names in that order, the order FreeTexture relies
// on.
GlBackend::Target GlBackend::TargetOf(const RenderTexture& texture) {
    GpuSlot& slot = texture.gpu();
    Target target{slot.names[0], slot.names[1], slot.names[2], texture.width(), texture.height()};
    if (slot.backend == id() && slot.version == texture.version()) return target;
    // Names made by another backend mean nothing in this context. They are forgotten here, or
    // MakeTarget would delete unrelated objects that happen to have the same numbers. With a
    // matching id but an old version they are kept, so that MakeTarget frees them.
    if (slot.backend != id()) target = {};
    MakeTarget(target, texture.width(), texture.height(), texture.depth() > 0);
    slot = {id(), {target.framebuffer, target.color, target.depth}, texture.version()};
    // MakeTarget left the new framebuffer bound. Without this, sampling a render texture for the
    // first time in the middle of a frame would send the following draws into it.
    glBindFramebuffer(GL_FRAMEBUFFER, _boundFramebuffer);
    return target;
}

// Returns a name ready to sample, uploading first if needed. An upload binds the texture to the
// active unit, so callers select the unit before calling.
GLuint GlBackend::TextureName(const Texture* texture) {
    // Null is drawn as the white texture, so the shaders need no untextured case.
    if (!texture) texture = Texture2D::white();
    if (const auto* rt = dynamic_cast<const RenderTexture*>(texture)) return TargetOf(*rt).color;
    // Whatever is not a RenderTexture is taken to be a Texture2D; another kind of Texture would
    // need its own branch before this cast.
    const auto& image = static_cast<const Texture2D&>(*texture);
    GpuSlot& slot = image.gpu();
    if (slot.backend == id() && slot.version == image.version()) return slot.names[0];
    // A new name is generated only for a slot this backend has not filled; a changed image is
    // uploaded again under its old name.
    if (slot.backend != id()) {
        slot = {id(), {0, 0, 0}, 0};
        glGenTextures(1, &slot.names[0]);
    }
    glBindTexture(GL_TEXTURE_2D, slot.names[0]);
    Upload(image);
    SetSampling(image);
    slot.version = image.version();
    return slot.names[0];
}

void GlBackend::FreeTexture(GpuSlot& slot) {
    // An image fills only names[0], so a nonzero names[1] marks a render texture. The test matters
    // because names[0] is a framebuffer in one case and a texture in the other.
    if (slot.names[0] && slot.names[1]) { // a render texture: framebuffer, colour, depth
        Target target{slot.names[0], slot.names[1], slot.names[2], 0, 0};
        FreeTarget(target);
    } else if (slot.names[0]) {
        glDeleteTextures(1, &slot.names[0]);
    }
}

// Both ways out leave the mesh's vertex array bound, which DrawMesh needs for glDrawElements. The
// slot holds the vertex array, the vertex buffer and the index buffer.
void GlBackend::UploadMesh(const Mesh& mesh) {
    GpuSlot& slot = mesh.gpu();
    if (slot.backend == id() && slot.version == mesh.version()) {
        glBindVertexArray(slot.names[0]);
        return;
    }
    if (slot.backend != id()) {
        slot = {id(), {0, 0, 0}, 0};
        glGenVertexArrays(1, &slot.names[0]);
        glGenBuffers(2, &slot.names[1]);
        glBindVertexArray(slot.names[0]);
        glBindBuffer(GL_ARRAY_BUFFER, slot.names[1]);
        // The index buffer binding is stored in the vertex array, so the array has to be bound
        // before it.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, slot.names[2]);
        const auto stride = static_cast<GLsizei>(sizeof(Vertex));
        const std::size_t offsets[4] = {offsetof(Vertex, position), offsetof(Vertex, normal),
                                        offsetof(Vertex, uv), offsetof(Vertex, color)};
        // Floats per attribute; the index is the location in kMeshVertex: position, normal, uv,
        // colour.
        const GLint sizes[4] = {3, 3, 2, 4};
        for (GLuint i = 0; i < 4; ++i) {
            glEnableVertexAttribArray(i);
            glVertexAttribPointer(i, sizes[i], GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(offsets[i]));
        }
    }
    glBindVertexArray(slot.names[0]);
    // Unlike the index buffer, the GL_ARRAY_BUFFER binding is not part of the vertex array and may
    // still name another mesh's buffer or the UI's.
    glBindBuffer(GL_ARRAY_BUFFER, slot.names[1]);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(Vertex)),
                 mesh.vertices.data(), GL_DYNAMIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)), mesh.indices.data(),
                 GL_DYNAMIC_DRAW);
    slot.version = mesh.version();
}

void GlBackend::FreeMesh(GpuSlot& slot) {
    glDeleteVertexArrays(1, &slot.names[0]);
    glDeleteBuffers(2, &slot.names[1]);
}

// Records the target as current, besides binding it. The height is at least 1 because the fog
// shader divides by it.
void GlBackend::Bind(const Target& target) {
    _boundFramebuffer = target.framebuffer;
    _targetHeight = std::max(target.height, 1);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glViewport(0, 0, target.width, target.height);
}

// The screen texture is remade only when the size changes, so its contents carry over between
// frames until Clear is called.
void GlBackend::BeginFrame(int screenWidth, int screenHeight) {
    _drawCalls = 0;
    if (_screen.width != screenWidth || _screen.height != screenHeight)
        MakeTarget(_screen, screenWidth, screenHeight, true);
    Bind(_screen);
}

// Null selects the screen. It has to precede SetView, which passes on the height of the target
// bound at that moment.
void GlBackend::SetTarget(const RenderTexture* target) {
    Bind(target ? TargetOf(*target) : _screen);
}

void GlBackend::Clear(bool color, bool depth, Color clearColor) {
    glClearColor(clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    // glClear obeys the depth mask, and a blended draw or the UI leaves it off; the depth buffer
    // would then keep its old values. Since this changes the mask behind SetDrawState, the cached
    // state is forgotten too.
    glDepthMask(GL_TRUE);
    _state = {};
    glClear((color ? GL_COLOR_BUFFER_BIT : 0u) | (depth ? GL_DEPTH_BUFFER_BIT : 0u));
}

void GlBackend::SetView(const ViewState& view) {
    glUseProgram(_meshProgram);
    // Applied right to left: world to camera, then camera to clip space.
    const glm::mat4 viewProjection = view.projection * view.view;
    glUniformMatrix4fv(_mesh.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(_mesh.lightDirection, 1, glm::value_ptr(view.lightDirection));
    Uniform3(_mesh.lightColor, view.lightColor);
    Uniform3(_mesh.ambient, view.ambient);
    glUniform3fv(_mesh.cameraPosition, 1, glm::value_ptr(view.cameraPosition));
    glUniform1i(_mesh.fogMode, view.fogMode);
    glUniform1i(_mesh.fogSource, static_cast<int>(view.fogSource));
    Uniform3(_mesh.fogColor, view.fogColor);
    glUniform1f(_mesh.fogStart, view.fogStart);
    glUniform1f(_mesh.fogEnd, view.fogEnd);
    glUniform1f(_mesh.fogDensity, view.fogDensity);
    glUniform1f(_mesh.targetHeight, static_cast<float>(_targetHeight));
    // Unit 1 is selected before TextureName so that a possible upload binds there. Unit 0 is made
    // active again because DrawMesh binds its texture without choosing a unit.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, TextureName(view.fogGradient));
    glActiveTexture(GL_TEXTURE0);
    // DrawUI and FullScreenPass turn the depth test off and only this turns it on again, so meshes
    // drawn after them need a new SetView.
    glEnable(GL_DEPTH_TEST);
    // Fragments of equal depth pass, so a surface drawn a second time in the same place still
    // shows.
    glDepthFunc(GL_LEQUAL);
    _state = {};
}

// The wanted flags are 0 or 1, so they differ from the unknown -1 and everything is set on the
// first draw after a reset.
void GlBackend::SetDrawState(bool blend, bool cull, bool clockwise) {
    // Changing state is costly in the software renderer: only what differs is set.
    const MeshState wanted{blend ? 1 : 0, cull ? 1 : 0, clockwise ? 1 : 0};
    if (wanted.blend != _state.blend) {
        if (blend) {
            glEnable(GL_BLEND);
            // Alpha has its own factors so that the target's coverage adds up: 0.5 over 0.5 gives
            // 0.5 + 0.5 * 0.5 = 0.75. With the colour factors it would be 0.5 * 0.5 + 0.5 * 0.5 =
            // 0.5.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        } else {
            glDisable(GL_BLEND);
        }
        // Blended surfaces are seen through: they do not hide what is drawn after them.
        glDepthMask(blend ? GL_FALSE : GL_TRUE);
    }
    if (wanted.cull != _state.cull) (cull ? glEnable : glDisable)(GL_CULL_FACE);
    if (wanted.clockwise != _state.clockwise) glFrontFace(clockwise ? GL_CW : GL_CCW);
    _state = wanted;
}

void GlBackend::DrawMesh(const MeshDraw& draw) {
    if (!draw.mesh || draw.mesh->indices.empty()) return;
    glUseProgram(_meshProgram);
    glUniformMatrix4fv(_mesh.model, 1, GL_FALSE, glm::value_ptr(draw.model));
    // The inverse transpose keeps normals perpendicular under uneven scale: a model stretched by 2
    // along x halves the normal's x. The shader restores the length.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(draw.model)));
    glUniformMatrix3fv(_mesh.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    Uniform(_mesh.color, draw.surface.color);
    glUniform1i(_mesh.lit, draw.surface.lit ? 1 : 0);
    glBindTexture(GL_TEXTURE_2D, TextureName(draw.surface.mainTexture));
    // A mirroring scale turns the triangles' winding around.
    SetDrawState(draw.surface.transparent, !draw.twoSided, glm::determinant(glm::mat3(draw.model)) < 0.0f);
    UploadMesh(*draw.mesh);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(draw.mesh->indices.size()), GL_UNSIGNED_INT, nullptr);
    ++_drawCalls;
}

// Draws the batches in list order without depth, so later ones cover earlier ones. Positions are
// in pixels of the size given here.
void GlBackend::DrawUI(const UIDrawList& list, int targetWidth, int targetHeight) {
    if (list.vertices.empty()) return;
    _state = {};
    glDisable(GL_CULL_FACE);
    glUseProgram(_uiProgram);
    glUniform2f(_uiTargetSize, static_cast<float>(targetWidth), static_cast<float>(targetHeight));
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(_uiArray);
    glBindBuffer(GL_ARRAY_BUFFER, _uiBuffer);
    // All vertices go up once; each batch is then a range of vertices within this buffer.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(UIVertex)),
                 list.vertices.data(), GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0);
    for (const UIBatch& batch : list.batches) {
        glBindTexture(GL_TEXTURE_2D, TextureName(batch.texture));
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(batch.first), static_cast<GLsizei>(batch.count));
        ++_drawCalls;
    }
}

// Runs a program over the whole bound target, reading source on unit 0. The program's own uniforms
// must be set beforehand.
void GlBackend::FullScreenPass(GLuint program, GLuint source) {
    _state = {};
    glDisable(GL_CULL_FACE);
    glUseProgram(program);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(_emptyArray);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, source);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++_drawCalls;
}

// Each iteration blurs across into the scratch target and then down back into the texture, since a
// pass may not read the texture it draws into. That is two draw calls per iteration.
void GlBackend::Blur(const RenderTexture& texture, float spread, int iterations) {
    const Target target = TargetOf(texture);
    // One scratch target serves every blur and is remade when the size differs from the last one.
    // It needs no depth.
    if (_scratch.width != target.width || _scratch.height != target.height)
        MakeTarget(_scratch, target.width, target.height, false);
    const GLuint previous = _boundFramebuffer;
    glUseProgram(_blurProgram);
    for (int i = 0; i < iterations; ++i) {
        Bind(_scratch);
        glUseProgram(_blurProgram);
        // The step is in texture coordinates: spread 1 on a texture 256 wide gives 1 / 256, one
        // texel.
        glUniform2f(_blurStep, spread / static_cast<float>(target.width), 0.0f);
        FullScreenPass(_blurProgram, target.color);
        Bind(target);
        glUseProgram(_blurProgram);
        glUniform2f(_blurStep, 0.0f, spread / static_cast<float>(target.height));
        FullScreenPass(_blurProgram, _scratch.color);
    }
    _boundFramebuffer = previous;
    glBindFramebuffer(GL_FRAMEBUFFER, previous);
}

// Copies the pixels of a render texture, or of the screen for null, bottom row first as OpenGL
// stores them.
bool GlBackend::ReadPixels(const RenderTexture* source, std::vector<std::uint8_t>& outRgba, int& outWidth,
                           int& outHeight) {
    const Target target = source ? TargetOf(*source) : _screen;
    // The screen has no framebuffer before the first BeginFrame; the outputs are then left
    // untouched.
    if (!target.framebuffer) return false;
    outWidth = target.width;
    outHeight = target.height;
    // Widened before multiplying, so the byte count is not computed in int. A 3 x 2 target takes
    // 24 bytes.
    outRgba.resize(static_cast<std::size_t>(outWidth) * static_cast<std::size_t>(outHeight) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target.framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, outWidth, outHeight, GL_RGBA, GL_UNSIGNED_BYTE, outRgba.data());
    glBindFramebuffer(GL_FRAMEBUFFER, _boundFramebuffer);
    return true;
}

void GlBackend::Present() {
    // Offscreen nobody sees the window: the frame stays in the screen texture for reading.
    if (_window->offscreen()) return;
    int width = 0, height = 0;
    _window->GetDrawableSize(width, height);
    // Framebuffer 0 is the window. Its drawable size may differ from the screen texture's, in
    // which case the blit stretches the picture.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _screen.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, _screen.width, _screen.height, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                      GL_LINEAR);
    _window->Swap();
    // GL_FRAMEBUFFER sets the read and draw bindings together, undoing both changes above.
    glBindFramebuffer(GL_FRAMEBUFFER, _boundFramebuffer);
}

} // namespace Engine
