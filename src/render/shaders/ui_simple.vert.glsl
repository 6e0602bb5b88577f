#version 330 core
// Most of the UI is whole rectangles inside their clip: a plain colour, or a picture or text
// tinted. These skip the clip and fill tests, and the plain one the texture too.
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 3) in vec4 a_colour;
layout(location = 6) in float a_alpha_texture;
layout(location = 7) in float a_depth;
uniform vec2 u_viewport;
out vec2 v_uv;
out vec4 v_colour;
flat out float v_alpha_texture;
void main() {
    v_uv = a_uv;
    v_colour = a_colour;
    v_alpha_texture = a_alpha_texture;
    vec2 ndc = a_position / u_viewport * 2.0 - 1.0;
    gl_Position = vec4(ndc.x, -ndc.y, a_depth, 1.0);
}
