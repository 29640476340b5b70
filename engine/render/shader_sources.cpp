/*
 * Supplies the GLSL text for two vertex and fragment pairs, one for instanced meshes and one for
 * quads. Each vertex stage places the vertex with uViewProjection and hands its other values on;
 * the fragment stage turns them into a colour. The out names of one stage must match the in names
 * of the next or the program will not link, and the locations must agree with the enums in the
 * header.
 */
#include "engine/render/shader_sources.h"

namespace engine::shaders {

// The model matrix arrives as four columns at locations 3 to 6 and the normal matrix as three at 7
// to 9, whose w is ignored; with the two colours that makes the nine vec4s of kInstanceVec4s. The
// normal leaves here at any length, since the fragment stage normalizes it. The #version line must
// come first in the source, so no newline may follow the opening parenthesis.
const char* const kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aNormal0;
layout(location = 8) in vec4 aNormal1;
layout(location = 9) in vec4 aNormal2;
layout(location = 10) in vec4 aColor;
layout(location = 11) in vec4 aShadowColor;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vShadowColor;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vNormal = mat3(aNormal0.xyz, aNormal1.xyz, aNormal2.xyz) * aNormal;
    vUv = aUv;
    vColor = aColor;
    vShadowColor = aShadowColor;
    gl_Position = uViewProjection * model * vec4(aPosition, 1.0);
}
)";

// uShading: 0 unlit, 1 lit, 2 two-tone. uToLight points from the surface towards the sun.
const char* const kMeshFragment = R"(#version 300 es
precision highp float;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vShadowColor;
uniform int uShading;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    vec4 tex = texture(uTexture, vUv);
    vec4 base = vColor * tex;
    float ndl = dot(normalize(vNormal), uToLight);
    vec3 rgb = base.rgb;
    if (uShading == 1) {
        rgb = base.rgb * (uAmbient + uLightColor * max(ndl, 0.0));
    } else if (uShading == 2) {
        float lit = smoothstep(0.0, 0.3, ndl);
        rgb = mix(vShadowColor.rgb * tex.rgb, base.rgb, lit);
    }
    fragColor = vec4(rgb, base.a);
}
)";

// Positions go straight to uViewProjection with no model matrix, so they must already be in the
// space it expects. aParams is interpolated, so a quad's corners must all carry the same pair:
// mode 2 on some and 1 on others would cross the 1.5 threshold and switch atlas partway.
const char* const kQuadVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aParams;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
out vec2 vParams;
void main() {
    vUv = aUv;
    vColor = aColor;
    vParams = aParams;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// vParams.x: pixels of distance the field's 0..1 spans (0: from the screen-space slope);
// vParams.y: 0 solid, 1 sprite atlas, 2 font atlas, 3 soft round dot. The atlases hold 128 on
// an edge, lower inside (see sprite_atlas.h). The slope is taken in uniform control flow.
const char* const kQuadFragment = R"(#version 300 es
precision highp float;
in vec2 vUv;
in vec4 vColor;
in vec2 vParams;
uniform sampler2D uSprites;
uniform sampler2D uFont;
out vec4 fragColor;
void main() {
    float mode = vParams.y;
    float field = mode < 1.5 ? texture(uSprites, vUv).r : texture(uFont, vUv).r;
    float slope = fwidth(field);
    float range = vParams.x > 0.0 ? vParams.x : 1.0 / max(slope, 1.0e-4);
    float edge = clamp((128.0 / 255.0 - field) * range + 0.5, 0.0, 1.0);
    float dot = 1.0 - length(vUv * 2.0 - 1.0);
    float alpha = mode < 0.5 ? 1.0 : (mode < 2.5 ? edge : smoothstep(0.0, 0.8, dot));
    fragColor = vec4(vColor.rgb, vColor.a * alpha);
    if (fragColor.a < 0.002) discard;
}
)";

}  // namespace engine::shaders
