#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in float a_size;
layout(location = 2) in vec4 a_colour;
uniform mat4 u_view_projection;
uniform float u_pixels_per_unit;
out vec4 v_colour;
void main() {
    gl_Position = u_view_projection * vec4(a_position, 1.0);
    gl_PointSize = clamp(a_size * u_pixels_per_unit / max(gl_Position.w, 0.01), 1.0, 256.0);
    v_colour = a_colour;
}
