#version 330 core
// One quad a tile; a tile with nothing to add is moved off the screen and costs no pixels.
uniform sampler2D u_tile_max;
uniform ivec2 u_tiles;
uniform vec2 u_tile_uv;
uniform float u_cutoff;
out vec2 v_uv;
void main() {
    const vec2 corners[6] = vec2[](vec2(0, 0), vec2(1, 0), vec2(1, 1), vec2(0, 0), vec2(1, 1), vec2(0, 1));
    ivec2 tile = ivec2(gl_InstanceID % u_tiles.x, gl_InstanceID / u_tiles.x);
    vec2 uv = min((vec2(tile) + corners[gl_VertexID]) * u_tile_uv, vec2(1.0));
    v_uv = uv;
    bool glows = texelFetch(u_tile_max, tile, 0).r >= u_cutoff;
    gl_Position = glows ? vec4(uv * 2.0 - 1.0, 0.0, 1.0) : vec4(2.0, 2.0, 0.0, 1.0);
}
