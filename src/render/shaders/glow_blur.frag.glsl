#version 330 core
uniform sampler2D u_source;
uniform ivec2 u_step;
out vec4 o_colour;
void main() {
    const float w[5] = float[](0.227027, 0.1945946, 0.1216216, 0.054054, 0.016216);
    ivec2 last = textureSize(u_source, 0) - 1;
    ivec2 at = ivec2(gl_FragCoord.xy);
    vec3 c = texelFetch(u_source, at, 0).rgb * w[0];
    for (int i = 1; i < 5; ++i) {
        c += texelFetch(u_source, clamp(at + u_step * (i * 2), ivec2(0), last), 0).rgb * w[i];
        c += texelFetch(u_source, clamp(at - u_step * (i * 2), ivec2(0), last), 0).rgb * w[i];
    }
    o_colour = vec4(c, 1.0);
}
