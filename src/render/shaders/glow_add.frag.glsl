#version 330 core
// The blurred glow, added onto the frame by the blend unit: no copy of the frame is read, and a
// pixel with nothing to add (most of them) is left alone. What it adds below half a step of an
// eight-bit channel would round away, so skipping it changes nothing.
flat in vec4 v_rect;
uniform sampler2D u_bloom;
uniform float u_bloom_strength;
uniform vec2 u_viewport;
out vec4 o_colour;
void main() {
    vec2 p = gl_FragCoord.xy;
    if (p.x < v_rect.x || p.y < v_rect.y || p.x >= v_rect.z || p.y >= v_rect.w) discard;
    vec3 c = texture(u_bloom, p / u_viewport).rgb * u_bloom_strength;
    if (max(c.r, max(c.g, c.b)) < 0.5 / 255.0) discard;
    o_colour = vec4(c, 0.0);
}
