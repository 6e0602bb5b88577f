#version 330 core
// The blurred glow, added onto the frame by the blend unit: no copy of the frame is read, and a
// pixel with nothing to add (most of them) is left alone. What it adds below half a step of an
// eight-bit channel would round away, so skipping it changes nothing.
in vec2 v_uv;
uniform sampler2D u_bloom;
uniform float u_bloom_strength;
out vec4 o_colour;
void main() {
    vec3 c = texture(u_bloom, v_uv).rgb * u_bloom_strength;
    if (max(c.r, max(c.g, c.b)) < 0.5 / 255.0) discard;
    o_colour = vec4(c, 0.0);
}
