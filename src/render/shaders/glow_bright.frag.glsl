#version 330 core
// The bright pass and the horizontal blur in one, on the frame shrunk to a quarter by a blit: the
// taps land on the small picture's texel centres, which hold what the full frame's bilinear taps
// would read there, at a sixteenth of the memory traffic. On a software rasteriser every extra
// pass costs more than its pixels do. The taps are whole texels, so they are fetched, not
// filtered: a filtered tap on a texel's centre reads that one texel, at four times the work.
uniform sampler2D u_source;
uniform float u_threshold;
uniform ivec2 u_step;
out vec4 o_colour;
ivec2 last;
vec3 bright(ivec2 at) {
    vec3 c = texelFetch(u_source, clamp(at, ivec2(0), last), 0).rgb;
    float luma = max(c.r, max(c.g, c.b));
    return c * smoothstep(u_threshold, u_threshold + 0.25, luma);
}
void main() {
    const float w[5] = float[](0.227027, 0.1945946, 0.1216216, 0.054054, 0.016216);
    last = textureSize(u_source, 0) - 1;
    ivec2 at = ivec2(gl_FragCoord.xy);
    vec3 c = bright(at) * w[0];
    for (int i = 1; i < 5; ++i) {
        c += bright(at + u_step * (i * 2)) * w[i];
        c += bright(at - u_step * (i * 2)) * w[i];
    }
    o_colour = vec4(c, 1.0);
}
