/*
 * Holds the GLSL for three programs: lit meshes, shadow-map depth and unlit billboards.
 * SceneRenderer refers to the attributes and uniforms by name in strings, so renaming one means
 * changing both places. LitVertex passes each point's light-space position to LitFragment, which
 * compares it with the depth that the depth pair stored earlier in the frame.
 */
#pragma once

// Shader sources of the 3D renderer, without their version line (see Functions::ShaderHeader).

namespace pa::gl::shaders {

// Per vertex: position, normal, uv. Per instance: model matrix (four columns), colour, and
// (emission, receives shadows, texture scale x, y).
inline constexpr const char* LitVertex = R"(
in vec3 aPosition;
in vec3 aNormal;
in vec2 aUV;
in vec4 aModel0;
in vec4 aModel1;
in vec4 aModel2;
in vec4 aModel3;
in vec4 aColor;
in vec4 aParams;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
out vec3 vNormal;
out vec2 vUV;
out vec4 vColor;
out vec4 vParams;
out vec4 vLightPos;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vNormal = transpose(inverse(mat3(model))) * aNormal;
    vUV = aUV * aParams.zw;
    vColor = aColor;
    vParams = aParams;
    vLightPos = uLightViewProj * world;
    gl_Position = uViewProj * world;
}
)";

// Sunlit averages four comparisons taken 0.75 texel off centre in x and y, and treats points
// beyond the map as lit; the 0.0015 offset keeps a surface from shadowing itself. With three of
// four lit it returns 0.75, which uShadowStrength 0.6 softens to 0.85. Faces turned from the light
// skip the lookup, since their sun term is zero anyway. At emission 1 the result is the unshaded
// base colour.
inline constexpr const char* LitFragment = R"(
in vec3 vNormal;
in vec2 vUV;
in vec4 vColor;
in vec4 vParams;
in vec4 vLightPos;
uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uShadowStrength;
uniform int uShadows;
uniform float uShadowTexel;
out vec4 fragColor;

float Sunlit() {
    vec3 p = vLightPos.xyz / vLightPos.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float lit = 0.0;
    for (int y = -1; y <= 1; y += 2)
        for (int x = -1; x <= 1; x += 2)
            lit += texture(uShadowMap, vec3(p.xy + vec2(x, y) * 0.75 * uShadowTexel, p.z - 0.0015));
    return lit * 0.25;
}

void main() {
    vec4 base = vColor * texture(uTexture, vUV);
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    float facing = max(dot(n, uToLight), 0.0);
    float sun = (uShadows == 1 && vParams.y > 0.5 && facing > 0.0) ? Sunlit() : 1.0;
    sun = mix(1.0, sun, uShadowStrength);
    // Sky from above, a little less from below, so shapes read on their shaded sides.
    vec3 ambient = uAmbient * (0.8 + 0.2 * n.y);
    vec3 rgb = base.rgb * (ambient + uLightColor * facing * sun);
    rgb = mix(rgb, base.rgb, vParams.x);
    fragColor = vec4(rgb, base.a);
}
)";

// uLightViewProj must be the matrix LitVertex gets, or the stored depths would not line up with
// its lookups.
inline constexpr const char* DepthVertex = R"(
in vec3 aPosition;
in vec4 aModel0;
in vec4 aModel1;
in vec4 aModel2;
in vec4 aModel3;
uniform mat4 uLightViewProj;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    gl_Position = uLightViewProj * model * vec4(aPosition, 1.0);
}
)";

// The shadow target has no colour buffer, so this output goes nowhere and only depth is kept.
inline constexpr const char* DepthFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// Particles and lines: world-space corners with a colour; particles fade towards their edge.
inline constexpr const char* UnlitVertex = R"(
in vec3 aPosition;
in vec2 aUV;
in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUV;
out vec4 vColor;
void main() {
    vUV = aUV;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// With uRound 1 the quad becomes a soft disc, at full alpha out to distance 0.55 from the centre
// and none from 1.0. At uv (0.5, 0.8875) the distance is 0.775, midway, so alpha is halved; the
// corners, at 1.41, are discarded.
inline constexpr const char* UnlitFragment = R"(
in vec2 vUV;
in vec4 vColor;
uniform int uRound;
out vec4 fragColor;
void main() {
    float a = vColor.a;
    if (uRound == 1) a *= 1.0 - smoothstep(0.55, 1.0, length(vUV * 2.0 - 1.0));
    if (a <= 0.0) discard;
    fragColor = vec4(vColor.rgb, a);
}
)";

}  // namespace pa::gl::shaders
