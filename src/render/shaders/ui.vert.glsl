#version 330 core
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec2 a_local;
layout(location = 3) in vec4 a_colour;
layout(location = 4) in vec4 a_fill;
layout(location = 5) in vec4 a_clip;
layout(location = 6) in float a_alpha_texture;
layout(location = 7) in float a_depth;
uniform vec2 u_viewport;
out vec2 v_uv;
out vec2 v_local;
out vec4 v_colour;
flat out vec4 v_fill;
flat out vec4 v_clip;
flat out float v_alpha_texture;
out vec2 v_pixel;
void main() {
    v_uv = a_uv;
    v_local = a_local;
    v_colour = a_colour;
    v_fill = a_fill;
    v_clip = a_clip;
    v_alpha_texture = a_alpha_texture;
    v_pixel = a_position;
    vec2 ndc = a_position / u_viewport * 2.0 - 1.0;
    gl_Position = vec4(ndc.x, -ndc.y, a_depth, 1.0);
}
