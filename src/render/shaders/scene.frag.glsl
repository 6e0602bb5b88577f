#version 330 core
// Built twice: with the picture, and with VB_UNTEXTURED for the many plain-coloured draws, which
// so skip a texture lookup a pixel.
in vec3 v_light;
in vec2 v_uv;
flat in vec4 v_colour;
flat in vec4 v_emission;
uniform sampler2D u_texture;
out vec4 o_colour;
void main() {
#ifdef VB_UNTEXTURED
    vec4 base = v_colour;
#else
    vec4 base = v_colour * texture(u_texture, v_uv);
#endif
    o_colour = vec4(base.rgb * v_light + v_emission.rgb, base.a);
}
