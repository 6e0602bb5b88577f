#version 330 core
// v_fill: method (0 none, 1 horizontal, 2 vertical, 3 radial), amount, origin, clockwise.
in vec2 v_uv;
in vec2 v_local;
in vec4 v_colour;
flat in vec4 v_fill;
flat in vec4 v_clip;
flat in float v_alpha_texture;
in vec2 v_pixel;
uniform sampler2D u_texture;
out vec4 o_colour;
bool filled() {
    int method = int(v_fill.x + 0.5);
    float amount = v_fill.y;
    int origin = int(v_fill.z + 0.5);
    if (method == 0) return true;
    if (amount <= 0.0) return false;
    if (amount >= 1.0) return true;
    if (method == 1) return origin == 0 ? v_local.x <= amount : v_local.x >= 1.0 - amount;
    if (method == 2) return origin == 0 ? 1.0 - v_local.y <= amount : v_local.y <= amount;
    // Radial: the angle swept from the origin side (0 top, 1 right, 2 bottom, 3 left).
    vec2 d = vec2(v_local.x - 0.5, 0.5 - v_local.y);
    float start = float[](1.5707963, 0.0, -1.5707963, 3.1415927)[origin & 3];
    float a = atan(d.y, d.x) - start;
    if (v_fill.w > 0.5) a = -a;
    a = mod(a, 6.2831853);
    return a <= amount * 6.2831853;
}
void main() {
    if (v_pixel.x < v_clip.x || v_pixel.y < v_clip.y || v_pixel.x > v_clip.x + v_clip.z ||
        v_pixel.y > v_clip.y + v_clip.w || !filled()) {
        discard;
    }
    vec4 t = texture(u_texture, v_uv);
    vec4 c = v_alpha_texture > 0.5 ? vec4(v_colour.rgb, v_colour.a * t.a) : v_colour * t;
    if (c.a <= 0.0) discard;
    o_colour = c;
}
