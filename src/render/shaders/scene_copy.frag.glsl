#version 330 core
// The kept 3D copied back, pixel for pixel: drawn, it is shared out among the rasteriser's
// threads, where a copy between the two targets is one thread's work.
uniform sampler2D u_source;
out vec4 o_colour;
void main() { o_colour = texelFetch(u_source, ivec2(gl_FragCoord.xy), 0); }
