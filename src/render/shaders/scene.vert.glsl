#version 330 core
// Per instance: model matrix, colour, emission with the lit flag in w, textured flag. The light is
// worked out at the corners and carried across each face: with one far light and no shine it is
// what each pixel would work out for itself on a flat face, and on the game's curved ones it
// differs by a few steps of eight bits at most, for much less work a pixel on a software rasteriser.
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in mat4 i_model;
layout(location = 7) in vec4 i_colour;
layout(location = 8) in vec4 i_emission;
uniform mat4 u_view_projection;
uniform vec3 u_light_direction;
uniform vec3 u_light_colour;
uniform vec3 u_ambient;
out vec3 v_light;
out vec2 v_uv;
flat out vec4 v_colour;
flat out vec4 v_emission;
void main() {
    vec3 n = normalize(transpose(inverse(mat3(i_model))) * a_normal);
    float diffuse = max(dot(n, -u_light_direction), 0.0);
    v_light = i_emission.w > 0.5 ? u_ambient + u_light_colour * diffuse : vec3(1.0);
    v_uv = vec2(a_uv.x, 1.0 - a_uv.y);
    v_colour = i_colour;
    v_emission = i_emission;
    gl_Position = u_view_projection * i_model * vec4(a_position, 1.0);
}
