#version 330 core
// Opaque UI first, into the depth buffer only, at the near plane: the 3D scene under it then
// fails the depth test before it is shaded. The UI itself is drawn over it at the end.
layout(location = 0) in vec2 a_position;
uniform vec2 u_viewport;
void main() {
    vec2 ndc = a_position / u_viewport * 2.0 - 1.0;
    gl_Position = vec4(ndc.x, -ndc.y, -1.0, 1.0);
}
