#version 330 core
in vec4 v_colour;
out vec4 o_colour;
void main() {
    float r = length(gl_PointCoord - vec2(0.5)) * 2.0;
    float a = clamp(1.0 - r, 0.0, 1.0);
    o_colour = vec4(v_colour.rgb * v_colour.a * a * a, 1.0);
}
