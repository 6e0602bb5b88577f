#version 330 core
// The bright pass and the whole blur in one, on the frame shrunk to a quarter by a blit: on a
// software rasteriser each pass's start costs more than its pixels do. The taps land on the
// small picture's texel centres, so they are fetched, not filtered: a filtered tap on a texel's
// centre reads that one texel, at four times the work. The weights are a row's times a column's,
// as a blur of two passes would make them, without rounding between the two to eight bits; the
// outermost ring of taps, a sixteenth of the weight spread over a third of the taps, is left out.
uniform sampler2D u_source;
uniform float u_threshold;
out vec4 o_colour;
ivec2 last;
vec3 bright(ivec2 at) {
    vec3 c = texelFetch(u_source, clamp(at, ivec2(0), last), 0).rgb;
    float luma = max(c.r, max(c.g, c.b));
    return c * smoothstep(u_threshold, u_threshold + 0.25, luma);
}
void main() {
    const float w[7] = float[](0.054054, 0.1216216, 0.1945946, 0.227027, 0.1945946, 0.1216216, 0.054054);
    last = textureSize(u_source, 0) - 1;
    ivec2 at = ivec2(gl_FragCoord.xy);
    vec3 c = vec3(0.0);
    for (int j = 0; j < 7; ++j) {
        vec3 row = vec3(0.0);
        for (int i = 0; i < 7; ++i) row += bright(at + ivec2(i * 2 - 6, j * 2 - 6)) * w[i];
        c += row * w[j];
    }
    o_colour = vec4(c, 1.0);
}
