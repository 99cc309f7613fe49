/*
 * Holds the GLSL text that GlBackend::Build compiles. Attribute locations must match the vertex
 * layouts set up there and in UploadMesh, and uniform names must match the strings Build looks up.
 * The full-screen vertex stage is shared by the copy and blur fragments, which take vUv from it.
 */
#include "platform/render/gl/GlShaderSources.h"

namespace Engine::Gl {

// The world position is passed on for the fog distance.
const char* const kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * world;
}
)";

// The light direction is negated, so it points from the light to the surface, and it must have
// unit length as only the normal is normalised. Linear fog from 10 to 30 at distance 20 leaves (30
// - 20) / 20 = 0.5 of the surface colour; the 1e-4 floor prevents division by zero when start
// equals end. Light and fog leave alpha alone.
const char* const kMeshFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform vec4 uColor;
uniform sampler2D uMainTex;
uniform int uLit;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform int uFogMode;
uniform int uFogSource;
uniform vec3 uFogColor;
uniform sampler2D uFogTex;
uniform float uFogStart;
uniform float uFogEnd;
uniform float uFogDensity;
uniform float uTargetHeight;
out vec4 fragColor;
void main() {
    vec4 base = uColor * texture(uMainTex, vUv) * vColor;
    vec3 rgb = base.rgb;
    if (uLit == 1) {
        float facing = max(dot(normalize(vNormal), -uLightDirection), 0.0);
        rgb *= uAmbient + uLightColor * facing;
    }
    if (uFogMode != 0) {
        float d = length(vWorld - uCameraPosition);
        float visible;
        if (uFogMode == 1)
            visible = clamp((uFogEnd - d) / max(uFogEnd - uFogStart, 1e-4), 0.0, 1.0);
        else if (uFogMode == 2)
            visible = exp(-uFogDensity * d);
        else
            visible = exp(-(uFogDensity * d) * (uFogDensity * d));
        vec3 fog = uFogSource == 2 ? texture(uFogTex, vec2(0.5, gl_FragCoord.y / uTargetHeight)).rgb : uFogColor;
        rgb = mix(fog, rgb, visible);
    }
    fragColor = vec4(rgb, base.a);
}
)";

// Maps pixels to clip space with y upwards: at a width of 800, x = 200 becomes 200 / 800 * 2 - 1 =
// -0.5.
const char* const kUIVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uTargetSize;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uTargetSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kUIFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv) * vColor;
}
)";

// Vertex ids 0, 1 and 2 give corners (0,0), (2,0) and (0,2), in clip space (-1,-1), (3,-1) and
// (-1,3). The part inside the target has vUv from 0 to 1.
const char* const kFullScreenVertex = R"(#version 330 core
out vec2 vUv;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kCopyFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uSource;
out vec4 fragColor;
void main() {
    fragColor = texture(uSource, vUv);
}
)";

// The weights add up to 1 (0.227 + 2 * 0.316 + 2 * 0.070), so brightness is kept. At a step of one
// texel, the offset 1.38 lets linear filtering mix texels 1 and 2 in one fetch.
const char* const kBlurFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uSource;
uniform vec2 uStep;
out vec4 fragColor;
void main() {
    vec4 sum = texture(uSource, vUv) * 0.2270270270;
    sum += (texture(uSource, vUv + uStep * 1.3846153846) + texture(uSource, vUv - uStep * 1.3846153846)) * 0.3162162162;
    sum += (texture(uSource, vUv + uStep * 3.2307692308) + texture(uSource, vUv - uStep * 3.2307692308)) * 0.0702702703;
    fragColor = sum;
}
)";

} // namespace Engine::Gl
