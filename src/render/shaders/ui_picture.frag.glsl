#version 330 core
// No discard for a see-through pixel: the blend leaves what is under it as it is, and a shader
// without discard is cheaper for a software rasteriser.
in vec2 v_uv;
in vec4 v_colour;
flat in float v_alpha_texture;
uniform sampler2D u_texture;
out vec4 o_colour;
void main() {
    vec4 t = texture(u_texture, v_uv);
    o_colour = v_alpha_texture > 0.5 ? vec4(v_colour.rgb, v_colour.a * t.a) : v_colour * t;
}
