#version 330 core
// The brightest glow near each tile of 8x8 glow texels (and the one texel around it that
// bilinear taps reach), so that the glow is added only on tiles that have any.
uniform sampler2D u_bloom;
out vec4 o_colour;
void main() {
    ivec2 tile = ivec2(gl_FragCoord.xy);
    ivec2 last = textureSize(u_bloom, 0) - 1;
    ivec2 lo = clamp(tile * 8 - 1, ivec2(0), last);
    ivec2 hi = clamp(tile * 8 + 8, ivec2(0), last);
    float m = 0.0;
    for (int y = lo.y; y <= hi.y; ++y) {
        for (int x = lo.x; x <= hi.x; ++x) {
            vec3 c = texelFetch(u_bloom, ivec2(x, y), 0).rgb;
            m = max(m, max(c.r, max(c.g, c.b)));
        }
    }
    o_colour = vec4(m, 0.0, 0.0, 1.0);
}
