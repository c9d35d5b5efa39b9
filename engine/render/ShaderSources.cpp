/*
 * Holds the GLSL text for instanced surfaces, their shadow depth, the sky and the screen effects.
 * The surface and shadow vertex stages read the same instance matrix and apply the same light
 * matrix, which makes the stored depth comparable with vLightSpace. The sky and effects fragments
 * take vNdc from the full-screen vertex stage, whose three vertex numbers give the corners
 * (-1,-1), (3,-1) and (-1,3). Outputs of a vertex stage must match the fragment inputs in name and
 * type, and uniforms are found by name, so a rename has to reach both sides.
 */
#include "engine/render/ShaderSources.h"

namespace engine::shaders {

// A mat4 attribute fills four locations, so aModel takes 4 to 7 and the colour starts at 8. The
// shading number is rounded by adding 0.5, then split: the low two bits are the mode and the next
// is the shadow flag, so 4 is lit and shadowed and 7 is transparent with the flag set. With an x
// scale of 2 the normal's x becomes 2 / 4 = 0.5, as the inverse transpose would give. That normal
// is not unit length; the fragment stage normalises it after interpolation.
const char* const kSurfaceVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
// Per instance: the place and the material's look (MeshBuffers::Instance).
layout(location = 4) in mat4 aModel;
layout(location = 8) in vec4 aMaterialColor;
layout(location = 9) in vec4 aEmission;  // rgb; w the shading: 0 lit, 1 unlit, 2 additive, 3 transparent, +4 shadowed
layout(location = 10) in vec4 aTexST;    // scale xy, offset zw, scrolling included

uniform mat4 uViewProj;
uniform mat4 uLightViewProj;

out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vLightSpace;
flat out vec3 vEmission;
flat out int vMode;
flat out int vShadowed;

void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    // For a rotation and scale, the inverse transpose is the model matrix over the squared scales:
    // exact without shear, and far cheaper per vertex than inverting.
    mat3 linear = mat3(aModel);
    vec3 squaredScale = vec3(dot(linear[0], linear[0]), dot(linear[1], linear[1]), dot(linear[2], linear[2]));
    vNormal = linear * (aNormal / squaredScale);
    vUv = aUv * aTexST.xy + aTexST.zw;
    vColor = aMaterialColor * aColor;
    vEmission = aEmission.rgb;
    int shading = int(aEmission.w + 0.5);
    vMode = shading & 3;
    vShadowed = shading >> 2;
    vLightSpace = uLightViewProj * world;
    gl_Position = uViewProj * world;
}
)";

// Sunlit returns 1 for points outside the map, so they count as unshadowed. Inside, nine depth
// comparisons are averaged: 6 of 9 lit at strength 0.5 gives mix(1, 0.667, 0.5) = 0.833. The bias
// runs from 0.0015 facing the light to 0.0055 edge-on, which relies on uLightDirection being unit
// length. Fog is linear: a range of 20 to 120 gives 0.5 at distance 70, and the 0.001 floor avoids
// dividing by zero when both ends are equal. In transparent mode fog is mixed in before the
// multiplication by alpha, so the fog colour is premultiplied too.
const char* const kSurfaceFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vLightSpace;
flat in vec3 vEmission;
flat in int vMode;  // 0 lit, 1 unlit, 2 additive, 3 transparent
flat in int vShadowed;

uniform sampler2D uTexture;
uniform vec3 uCameraPosition;
uniform vec3 uLightDirection;  // the way the light travels
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform bool uFog;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform bool uShadows;  // whether the shadow map was drawn this frame
uniform float uShadowStrength;
uniform sampler2DShadow uShadowMap;

out vec4 fragColor;

float Sunlit(vec3 normal) {
    if (!uShadows || vShadowed == 0) return 1.0;
    vec3 p = vLightSpace.xyz / vLightSpace.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    // The bias grows on slopes, where a texel of the map covers more depth.
    float slope = 1.0 - clamp(dot(normal, -uLightDirection), 0.0, 1.0);
    float bias = 0.0015 + 0.004 * slope;
    vec2 texel = 1.0 / vec2(textureSize(uShadowMap, 0));
    float lit = 0.0;
    for (int x = -1; x <= 1; ++x)
        for (int y = -1; y <= 1; ++y)
            lit += texture(uShadowMap, vec3(p.xy + vec2(x, y) * texel, p.z - bias));
    return mix(1.0, lit / 9.0, uShadowStrength);
}

// Blended surfaces come out premultiplied by their alpha, so that additive and transparent ones
// share one blending, (1, 1 - alpha): an additive one leaves alpha 0 and adds, a transparent
// one covers by its alpha.
void main() {
    vec4 base = vColor * texture(uTexture, vUv);
    float fog = uFog ? clamp((distance(vWorld, uCameraPosition) - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0) : 0.0;
    if (vMode == 0) {
        vec3 normal = normalize(vNormal);
        vec3 ambient = mix(uAmbientGround, uAmbientSky, normal.y * 0.5 + 0.5);
        float diffuse = max(dot(normal, -uLightDirection), 0.0) * Sunlit(normal);
        vec3 lit = base.rgb * (ambient + uLightColor * diffuse) + vEmission;
        fragColor = vec4(mix(lit, uFogColor, fog), base.a);
    } else if (vMode == 1) {
        fragColor = vec4(mix(base.rgb + vEmission, uFogColor, fog), base.a);
    } else if (vMode == 2) {
        // Added light fades into the fog instead of tinting it, and out right at the lens, where a
        // spark or a tracer passing the camera would otherwise blow up into a screen-sized blot.
        float nearFade = smoothstep(0.5, 4.0, distance(vWorld, uCameraPosition));
        fragColor = vec4(base.rgb * base.a * (1.0 - fog) * nearFade, 0.0);
    } else {
        fragColor = vec4(mix(base.rgb + vEmission, uFogColor, fog) * base.a, base.a);
    }
}
)";

// The matrix must stay at location 4, where kSurfaceVertex also reads it. Both stages take the
// model transform first and the light's second; if they differed, shadows would no longer line up
// with the surfaces that cast them.
const char* const kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 4) in mat4 aModel;  // of the instance record; the rest of it is not needed here
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * aModel * vec4(aPosition, 1.0); }
)";

// Empty because this pass needs no colour; the rasteriser supplies the fragment's depth without
// any code here.
const char* const kShadowFragment = R"(
void main() {}
)";

// One triangle that covers the viewport; vNdc runs -1..1 across it.
const char* const kFullScreenVertex = R"(
out vec2 vNdc;
void main() {
    vec2 corner = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
    vNdc = corner * 2.0 - 1.0;
    gl_Position = vec4(vNdc, 1.0, 1.0);
}
)";

// Each pixel is unprojected onto the far plane, and the line from the camera to that point gives
// the view direction. uInverseViewProj and uCameraPosition must therefore belong to the same
// camera. Only the direction's height picks the colour: at 0.275 the blend is halfway from horizon
// to top, and at -0.2 it has reached 85% of the horizon colour. Both branches give uHorizon at
// height 0, so no seam shows.
const char* const kSkyFragment = R"(
in vec2 vNdc;
uniform mat4 uInverseViewProj;
uniform vec3 uCameraPosition;
uniform vec3 uTop;
uniform vec3 uHorizon;
out vec4 fragColor;
void main() {
    vec4 far = uInverseViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 direction = normalize(far.xyz / far.w - uCameraPosition);
    float up = direction.y;
    vec3 sky = mix(uHorizon, uTop, smoothstep(0.0, 0.55, up));
    vec3 below = uHorizon * 0.85;
    fragColor = vec4(up >= 0.0 ? sky : mix(uHorizon, below, smoothstep(0.0, 0.2, -up)), 1.0);
}
)";

// Drops and shards first bend the sample position, the scene is read once there, then cracks are
// painted and night vision regrades the result, cracks included. uDropCount may be at most 16, the
// array's size, and each radius must be above 0 because it divides. In CrackDistance angles are
// fractions of a turn, and the fract wraps their difference: 0.95 against 0.05 gives -0.1, not
// 0.9, so rays continue across the seam. Rings leave side alone, so a shard's shift depends on its
// nearest ray. Everything random hangs on uSeed, so a steady seed keeps the cracks still.
const char* const kEffectsFragment = R"(
in vec2 vNdc;
uniform sampler2D uScene;
uniform vec2 uSize;  // viewport in pixels
uniform float uTime;
uniform bool uNightVision;
uniform vec3 uNightTint;
uniform float uNightBrightness;
uniform float uNightNoise;
uniform float uNightVignette;
uniform bool uBrokenGlass;
uniform vec2 uImpact;
uniform int uCracks;
uniform float uSeed;
uniform int uDropCount;
uniform vec4 uDrops[16];  // x, y in viewport pixels, radius in pixels, wetness
out vec4 fragColor;

float Hash(vec2 p) { return fract(sin(dot(p, vec2(12.9898, 78.233))) * 43758.5453); }

// Distance in pixels to the nearest crack: jagged rays from the impact and a few rings around it.
float CrackDistance(vec2 pixel, out float side) {
    vec2 impact = uImpact * uSize;
    vec2 d = pixel - impact;
    float r = length(d);
    float angle = atan(d.y, d.x) / 6.2831853 + 0.5;
    float nearest = 1e6;
    side = 0.0;
    for (int i = 0; i < uCracks; ++i) {
        float fi = float(i);
        float rayAngle = (fi + Hash(vec2(fi, uSeed)) * 0.7) / float(uCracks);
        // A jagged but unbroken ray: the sideways offset runs straight between random knots.
        float knot = r / 45.0;
        float offset = mix(Hash(vec2(floor(knot), fi + uSeed)), Hash(vec2(floor(knot) + 1.0, fi + uSeed)), fract(knot)) - 0.5;
        float delta = abs((fract(angle - rayAngle + 0.5) - 0.5) * 6.2831853 * r - offset * min(r, 60.0) * 0.5);
        float reach = uSize.y * (0.25 + 0.6 * Hash(vec2(uSeed, fi)));
        if (r < reach && delta < nearest) { nearest = delta; side = fi; }
    }
    for (int ring = 1; ring <= 3; ++ring) {
        float radius = uSize.y * 0.045 * float(ring) * (1.0 + 0.3 * Hash(vec2(float(ring), uSeed)));
        float band = abs(r - radius * (1.0 + 0.03 * sin(angle * 40.0 + float(ring))));
        if (band < nearest && Hash(vec2(floor(angle * 9.0), float(ring) + uSeed)) > 0.35) nearest = band;
    }
    return nearest;
}

void main() {
    vec2 uv = vNdc * 0.5 + 0.5;
    vec2 pixel = uv * uSize;
    vec2 sampleUv = uv;
    float highlight = 0.0;
    for (int i = 0; i < uDropCount; ++i) {
        vec2 toCentre = uDrops[i].xy - pixel;
        float radius = uDrops[i].z;
        float d = length(toCentre) / radius;
        if (d < 1.0) {
            float wet = uDrops[i].w;
            // A drop is a small lens: it magnifies and flips what is behind it.
            float lens = (1.0 - d * d) * wet;
            sampleUv += (toCentre / uSize) * lens * 0.9;
            highlight += smoothstep(0.75, 0.98, d) * (1.0 - smoothstep(0.98, 1.0, d)) * 0.35 * wet;
            highlight += smoothstep(0.35, 0.0, length(toCentre / radius + vec2(0.35, -0.35))) * 0.5 * wet;
        }
    }
    float crackSide = 0.0;
    float crack = 1e6;
    if (uBrokenGlass) {
        crack = CrackDistance(pixel, crackSide);
        // Each shard shifts the picture a little, so the glass reads as broken, not drawn on.
        sampleUv += (vec2(Hash(vec2(crackSide, 1.0)), Hash(vec2(crackSide, 2.0))) - 0.5) * 0.006;
    }
    vec3 color = texture(uScene, clamp(sampleUv, 0.0, 1.0)).rgb + highlight;
    if (uBrokenGlass) {
        float line = 1.0 - smoothstep(0.5, 1.8, crack);
        float glow = 1.0 - smoothstep(1.8, 5.0, crack);
        color = mix(color, vec3(0.95), line * 0.85) + glow * 0.08;
        float centre = 1.0 - smoothstep(0.0, uSize.y * 0.02, length(pixel - uImpact * uSize));
        color = mix(color, vec3(1.0), centre * 0.6);
    }
    if (uNightVision) {
        float luminance = dot(color, vec3(0.299, 0.587, 0.114));
        float grain = (Hash(pixel + fract(uTime * 7.31) * 91.7) - 0.5) * uNightNoise;
        float scan = 0.94 + 0.06 * sin(pixel.y * 1.7);
        vec2 fromCentre = uv - 0.5;
        float vignette = 1.0 - uNightVignette * smoothstep(0.2, 0.75, length(fromCentre * vec2(uSize.x / uSize.y, 1.0)) * 1.1);
        color = uNightTint * (luminance * uNightBrightness + grain) * scan * vignette;
    }
    fragColor = vec4(color, 1.0);
}
)";

}  // namespace engine::shaders
