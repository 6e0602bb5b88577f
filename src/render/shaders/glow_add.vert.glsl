#version 330 core
// One point a tile of glow texels, as big as the tile on the screen; a tile with nothing to add
// is moved off the screen and costs no pixels. Whether it has any is read here, from the few
// texels that the tile's filtered taps reach, so no pass of its own has to find the tiles first.
uniform sampler2D u_bloom;
uniform ivec2 u_tiles;
uniform int u_tile;           // glow texels a side
uniform vec2 u_texel_pixels;  // window pixels a glow texel
uniform vec2 u_viewport;
uniform float u_cutoff;
flat out vec4 v_rect;  // the tile's window pixels, x0, y0, x1, y1
void main() {
    ivec2 tile = ivec2(gl_VertexID % u_tiles.x, gl_VertexID / u_tiles.x);
    ivec2 last = textureSize(u_bloom, 0) - 1;
    ivec2 lo = clamp(tile * u_tile - 1, ivec2(0), last);
    ivec2 hi = clamp(tile * u_tile + u_tile, ivec2(0), last);
    float m = 0.0;
    for (int y = lo.y; y <= hi.y; ++y) {
        for (int x = lo.x; x <= hi.x; ++x) {
            vec3 c = texelFetch(u_bloom, ivec2(x, y), 0).rgb;
            m = max(m, max(c.r, max(c.g, c.b)));
        }
    }
    vec2 p0 = vec2(tile * u_tile) * u_texel_pixels;
    vec2 p1 = min(vec2(tile * u_tile + u_tile) * u_texel_pixels, u_viewport);
    v_rect = vec4(p0, p1);
    // A tile cut by the window's edge is still a whole point, centred on what is left of it (a
    // point whose centre is outside is not drawn at all); the pixels beyond it are left out.
    vec2 centre = (p0 + p1) * 0.5;
    gl_PointSize = ceil(max(p1.x - p0.x, p1.y - p0.y)) + 1.0;
    gl_Position = m >= u_cutoff ? vec4(centre / u_viewport * 2.0 - 1.0, 0.0, 1.0) : vec4(2.0, 2.0, 0.0, 1.0);
}
