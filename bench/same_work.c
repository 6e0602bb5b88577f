/* The yardstick for a rendered frame: the least renderer that draws the same triangles and the
 * same UI rectangles as one of the game's frames, written down by `shop_bench --dump`. One vertex
 * buffer, one lit shader with one mipmapped picture on the textured triangles, the depth test and
 * back-face culling, and the UI as one blended draw, in a hidden 1280x720 window with an OpenGL
 * 3.3 core context, as the game draws offscreen. Nothing of the game's renderer is used, so what
 * the game's frame costs beyond this one is what its own way of drawing adds.
 *
 *     same_work FILE.bin [--frames N] [--warm N] [--rgba OUT]
 *
 * Prints one line, "frames ms:" and each timed frame (clear, draw, swap, glFinish) in
 * milliseconds. --rgba writes the last frame's pixels, RGBA top row first, for comparing the
 * picture with the game's.
 */
#include <SDL.h>
#include <epoxy/gl.h>
#include <math.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

/* The strides are sums of the parts: a scene vertex is 3 + 3 + 4 + 3 + 1 + 2 + 1 = 17 floats, a UI
   vertex 2 + 2 + 4 + 2 = 10. They must agree with the attribute tables in main and with the
   shaders' locations. */
enum { kMagic = 0x4D444256, kVertexFloats = 17, kQuadFloats = 12, kUiVertexFloats = 10 };

/* One frame as read from the file. Both arrays are allocated by load and freed at the end of main.
   The opaque triangles come first in the array and the see-through ones follow directly, which
   lets one buffer serve both draws. */
typedef struct {
    int32_t width, height;
    float view_projection[16];
    float light_direction[3], light_colour[3], ambient[3], clear_colour[4];
    int32_t has_camera, glow, opaque, see_through, particles, quads;
    float* triangles; /* (opaque + see_through) * 3 vertices */
    float* ui;        /* quads * 12 */
} Dump;

/* With an item size of 1, fread returns the bytes read, so a short file gives 0. A request for no
   bytes succeeds, which a frame without triangles or UI relies on. */
static int read_exact(FILE* f, void* to, size_t bytes) { return fread(to, 1, bytes, f) == bytes; }

/* The file's fields are little-endian, as this machine's are. */
static int load(const char* path, Dump* d) {
    FILE* f = fopen(path, "rb");
    int32_t magic = 0;
    size_t floats = 0;
    /* Zeroed before the open is checked, so the pointers are null and the counts 0 if load gives
       up early. */
    memset(d, 0, sizeof *d);
    if (!f) {
        fprintf(stderr, "same_work: %s cannot be opened\n", path);
        return 0;
    }
    /* The order of the reads is the file's layout, and || stops at the first one that fails.
       Negative counts are turned away here because they would become huge sizes once cast to
       size_t below. */
    if (!read_exact(f, &magic, 4) || magic != kMagic || !read_exact(f, &d->width, 4) || !read_exact(f, &d->height, 4) ||
        !read_exact(f, d->view_projection, sizeof d->view_projection) || !read_exact(f, d->light_direction, 12) ||
        !read_exact(f, d->light_colour, 12) || !read_exact(f, d->ambient, 12) || !read_exact(f, d->clear_colour, 16) ||
        !read_exact(f, &d->has_camera, 4) || !read_exact(f, &d->glow, 4) || !read_exact(f, &d->opaque, 4) ||
        !read_exact(f, &d->see_through, 4) || d->width <= 0 || d->height <= 0 || d->opaque < 0 || d->see_through < 0) {
        fprintf(stderr, "same_work: %s is not a frame's draw list (its header does not read)\n", path);
        fclose(f);
        return 0;
    }
    /* Each operand is widened before the sum, so the arithmetic is not done in 32-bit int. Two
       opaque triangles and one see-through give 3 * 3 * 17 = 153 floats, or 612 bytes. */
    floats = ((size_t)d->opaque + (size_t)d->see_through) * 3 * kVertexFloats;
    /* The extra byte keeps the request above zero: malloc(0) may return null, which would look
       like a failure for an empty frame. */
    d->triangles = malloc(floats * sizeof(float) + 1);
    /* The particle and quad counts stand behind the triangle block in the file, so they can only
       be read after it. */
    if (!d->triangles || !read_exact(f, d->triangles, floats * sizeof(float)) || !read_exact(f, &d->particles, 4) ||
        !read_exact(f, &d->quads, 4) || d->quads < 0) {
        fprintf(stderr, "same_work: %s ends before its triangles do\n", path);
        fclose(f);
        return 0;
    }
    d->ui = malloc((size_t)d->quads * kQuadFloats * sizeof(float) + 1);
    if (!d->ui || !read_exact(f, d->ui, (size_t)d->quads * kQuadFloats * sizeof(float))) {
        fprintf(stderr, "same_work: %s ends before its UI rectangles do\n", path);
        fclose(f);
        return 0;
    }
    fclose(f);
    return 1;
}

/* Light is worked out per vertex: a normal facing straight against the light gets ambient plus the
   full light colour, one facing away gets ambient alone. Unlit vertices take a factor of 1. The
   flat outputs are not blended across a triangle but come from one of its vertices. */
static const char* kSceneVert =
    "#version 330 core\n"
    "layout(location = 0) in vec3 a_position;\n"
    "layout(location = 1) in vec3 a_normal;\n"
    "layout(location = 2) in vec4 a_colour;\n"
    "layout(location = 3) in vec3 a_emission;\n"
    "layout(location = 4) in float a_lit;\n"
    "layout(location = 5) in vec2 a_uv;\n"
    "layout(location = 6) in float a_textured;\n"
    "uniform mat4 u_view_projection;\n"
    "uniform vec3 u_light_direction, u_light_colour, u_ambient;\n"
    "out vec3 v_light;\n"
    "out vec2 v_uv;\n"
    "flat out vec4 v_colour;\n"
    "flat out vec3 v_emission;\n"
    "flat out float v_textured;\n"
    "void main() {\n"
    "    float diffuse = max(dot(a_normal, -u_light_direction), 0.0);\n"
    "    v_light = a_lit > 0.5 ? u_ambient + u_light_colour * diffuse : vec3(1.0);\n"
    "    v_uv = a_uv;\n"
    "    v_colour = a_colour;\n"
    "    v_emission = a_emission;\n"
    "    v_textured = a_textured;\n"
    "    gl_Position = u_view_projection * vec4(a_position, 1.0);\n"
    "}\n";

/* Emission is added after the light is multiplied in, so it shows in the dark too. Alpha comes
   from the colour and picture alone; light does not change it. */
static const char* kSceneFrag =
    "#version 330 core\n"
    "in vec3 v_light;\n"
    "in vec2 v_uv;\n"
    "flat in vec4 v_colour;\n"
    "flat in vec3 v_emission;\n"
    "flat in float v_textured;\n"
    "uniform sampler2D u_texture;\n"
    "out vec4 o_colour;\n"
    "void main() {\n"
    "    vec4 base = v_colour;\n"
    "    if (v_textured > 0.5) base *= texture(u_texture, v_uv);\n"
    "    o_colour = vec4(base.rgb * v_light + v_emission, base.a);\n"
    "}\n";

/* Turns pixels with y running down into clip space with y running up. On a 1280 x 720 viewport
   (640, 360) becomes (0, 0), and the top left pixel corner (0, 0) becomes (-1, 1). */
static const char* kUiVert =
    "#version 330 core\n"
    "layout(location = 0) in vec2 a_position;\n"
    "layout(location = 1) in vec2 a_uv;\n"
    "layout(location = 2) in vec4 a_colour;\n"
    "layout(location = 3) in vec2 a_kind;\n"
    "uniform vec2 u_viewport;\n"
    "out vec2 v_uv;\n"
    "flat out vec4 v_colour;\n"
    "flat out vec2 v_kind;\n"
    "void main() {\n"
    "    v_uv = a_uv;\n"
    "    v_colour = a_colour;\n"
    "    v_kind = a_kind;\n"
    "    gl_Position = vec4(a_position.x / u_viewport.x * 2.0 - 1.0, 1.0 - a_position.y / u_viewport.y * 2.0, 0.0, "
    "1.0);\n"
    "}\n";

/* The first flag multiplies by the whole picture; the second treats its red channel as coverage
   and scales only alpha. With the picture made below, red of 200 to 230 scales alpha by about 0.78
   to 0.90. */
static const char* kUiFrag =
    "#version 330 core\n"
    "in vec2 v_uv;\n"
    "flat in vec4 v_colour;\n"
    "flat in vec2 v_kind;\n"
    "uniform sampler2D u_texture;\n"
    "out vec4 o_colour;\n"
    "void main() {\n"
    "    vec4 c = v_colour;\n"
    "    vec4 t = texture(u_texture, v_uv);\n"
    "    if (v_kind.x > 0.5) c *= t;\n"
    "    if (v_kind.y > 0.5) c.a *= t.r;\n"
    "    o_colour = c;\n"
    "}\n";

static GLuint compile(GLenum kind, const char* source) {
    GLuint s = glCreateShader(kind);
    GLint ok = 0;
    glShaderSource(s, 1, &source, NULL);
    glCompileShader(s);
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    /* A failed shader is reported but still returned. The link in program then fails as well, and
       that is where the error reaches the caller. */
    if (!ok) {
        char log[1024] = {0};
        glGetShaderInfoLog(s, sizeof log, NULL, log);
        fprintf(stderr, "same_work: a shader does not compile: %s\n", log);
    }
    return s;
}

static GLuint program(const char* vert, const char* frag) {
    GLuint p = glCreateProgram();
    GLuint vs = compile(GL_VERTEX_SHADER, vert), fs = compile(GL_FRAGMENT_SHADER, frag);
    GLint ok = 0;
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    /* An attached shader is only marked for deletion here; it goes when the program does. */
    glDeleteShader(vs);
    glDeleteShader(fs);
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        fprintf(stderr, "same_work: a shader does not link\n");
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

/* One picture of a size the game's are, with every mipmap level: boards of two tones. */
static GLuint make_picture(void) {
    enum { kSide = 512 };
    unsigned char* rgba = malloc(kSide * kSide * 4);
    GLuint tex = 0;
    int x, y;
    if (!rgba) return 0;
    for (y = 0; y < kSide; ++y) {
        for (x = 0; x < kSide; ++x) {
            unsigned char* p = &rgba[(y * kSide + x) * 4];
            /* Boards are 128 wide and 32 high, and the tone flips at each edge: (130, 0) gives 0 +
               1 = 1, (130, 40) gives 1 + 1 = 2, so tone 0. */
            const int board = (y / 32 + x / 128) % 2;
            p[0] = (unsigned char)(200 + board * 30);
            /* The grain adds 0 to 15 to green. The largest value is 170 + 20 + 15 = 205, so no
               channel wraps in its byte. */
            p[1] = (unsigned char)(170 + board * 20 + (x * 7 + y * 3) % 16);
            p[2] = (unsigned char)(130 + board * 10);
            p[3] = 255;
        }
    }
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSide, kSide, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    /* The smaller levels are computed from level 0, so this has to come after the upload. The
       minifying filter below reads them. */
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    free(rgba);
    return tex;
}

/* Each UI rectangle as two triangles: position, picture coordinates, colour, textured and text. */
static void ui_vertices(const Dump* d, float* out) {
    int q, k;
    /* Two triangles that share the diagonal from (0, 0) to (1, 1). */
    static const float corners[6][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 0}, {1, 1}, {0, 1}};
    for (q = 0; q < d->quads; ++q) {
        const float* r = &d->ui[q * kQuadFloats];
        /* A rectangle is stored as corner and size in pixels, but it turns about its centre, so
           the corners are built as offsets from there. */
        const float cx = r[0] + r[2] * 0.5f, cy = r[1] + r[3] * 0.5f;
        /* Counter-clockwise on screen, where y runs down. */
        const float c = cosf(r[11]), s = sinf(r[11]);
        for (k = 0; k < 6; ++k) {
            float* v = &out[(q * 6 + k) * kUiVertexFloats];
            const float dx = (corners[k][0] - 0.5f) * r[2], dy = (corners[k][1] - 0.5f) * r[3];
            /* For a quarter turn c = 0 and s = 1: the middle of the right edge of a 100 wide
               rectangle, dx = 50 and dy = 0, moves to 50 above the centre. */
            v[0] = cx + dx * c + dy * s;
            v[1] = cy - dx * s + dy * c;
            /* Picture coordinates take the unrotated corner, so the picture turns with its
               rectangle. */
            v[2] = corners[k][0];
            v[3] = corners[k][1];
            /* Colour and the two flags are the same at all six corners, as the shader's flat
               inputs need. */
            memcpy(&v[4], &r[4], 4 * sizeof(float));
            v[8] = r[8];
            v[9] = r[9];
        }
    }
}

/* A frame: the opaque triangles, the see-through ones over them, then the UI in one draw. */
static void draw_frame(const Dump* d, GLuint scene_program, GLuint ui_program, const GLuint* vaos) {
    /* Clearing depth obeys the depth mask, so the mask must be on when a frame begins. */
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    /* Without a camera the scene is skipped and the UI still drawn. */
    if (d->has_camera && d->opaque + d->see_through > 0) {
        glUseProgram(scene_program);
        glBindVertexArray(vaos[0]);
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_CULL_FACE);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        glDrawArrays(GL_TRIANGLES, 0, d->opaque * 3);
        if (d->see_through > 0) {
            glEnable(GL_BLEND);
            /* See-through triangles are tested against the opaque depth but do not write their
               own, so they do not hide one another and blend in the file's order. The mask is put
               back afterwards for the next frame's clear. */
            glDepthMask(GL_FALSE);
            glDrawArrays(GL_TRIANGLES, d->opaque * 3, d->see_through * 3);
            glDepthMask(GL_TRUE);
        }
        /* The UI needs both off. Its corners run clockwise on screen, which culling would take for
           back faces, and without the depth test later rectangles simply cover earlier ones. */
        glDisable(GL_CULL_FACE);
        glDisable(GL_DEPTH_TEST);
    }
    if (d->quads > 0) {
        glUseProgram(ui_program);
        glBindVertexArray(vaos[1]);
        glEnable(GL_BLEND);
        glDrawArrays(GL_TRIANGLES, 0, d->quads * 6);
        glDisable(GL_BLEND);
    }
}

/* The monotonic clock does not jump when the system time is set, so differences between two calls
   hold. */
static double now_ms(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec * 1e3 + (double)t.tv_nsec * 1e-6;
}

int main(int argc, char** argv) {
    const char* path = NULL;
    const char* rgba_path = NULL;
    int frames = 60, warm = 10, i;
    Dump d;
    SDL_Window* window;
    SDL_GLContext context;
    GLuint scene_program, ui_program, picture, vbo, vaos[2];
    GLint view_projection, light_direction, light_colour, ambient, viewport;
    size_t scene_bytes, ui_floats;
    float* ui;
    double* times;

    /* A flag takes its value by stepping i. A flag without a value, an unknown one or a second
       file name clears path and leads to the usage message. atoi gives 0 for text, so a bad
       --frames is refused below while a bad --warm means no warm-up. */
    for (i = 1; i < argc; ++i) {
        if (strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
            frames = atoi(argv[++i]);
        } else if (strcmp(argv[i], "--warm") == 0 && i + 1 < argc) {
            warm = atoi(argv[++i]);
        } else if (strcmp(argv[i], "--rgba") == 0 && i + 1 < argc) {
            rgba_path = argv[++i];
        } else if (!path && argv[i][0] != '-') {
            path = argv[i];
        } else {
            path = NULL;
            break;
        }
    }
    if (!path || frames < 1 || warm < 0) {
        fprintf(stderr, "usage: same_work FILE.bin [--frames N] [--warm N] [--rgba OUT]\n");
        return 2;
    }
    if (!load(path, &d)) return 1;

    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        fprintf(stderr, "same_work: SDL does not start (%s)\n", SDL_GetError());
        return 1;
    }
    /* SDL reads these attributes when it creates the window and context, so they come first. */
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    window = SDL_CreateWindow("same work", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, d.width, d.height,
                              SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    context = window ? SDL_GL_CreateContext(window) : NULL;
    if (!context) {
        fprintf(stderr, "same_work: no OpenGL 3.3 core window (%s)\n", SDL_GetError());
        return 1;
    }
    /* This acts on the current context, which SDL_GL_CreateContext has just made current. An
       interval of 0 keeps the swap from waiting for the display. */
    SDL_GL_SetSwapInterval(0);

    scene_program = program(kSceneVert, kSceneFrag);
    ui_program = program(kUiVert, kUiFrag);
    if (!scene_program || !ui_program) return 1;
    picture = make_picture();

    /* One buffer: the triangles, then the UI's vertices. */
    scene_bytes = ((size_t)d.opaque + (size_t)d.see_through) * 3 * kVertexFloats * sizeof(float);
    ui_floats = (size_t)d.quads * 6 * kUiVertexFloats;
    ui = malloc(ui_floats * sizeof(float) + 1);
    times = malloc((size_t)frames * sizeof(double));
    if (!ui || !times) return 1;
    ui_vertices(&d, ui);
    glGenBuffers(1, &vbo);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    /* Space for both parts is reserved first, then each is copied to its own range. */
    glBufferData(GL_ARRAY_BUFFER, (GLsizeiptr)(scene_bytes + ui_floats * sizeof(float)), NULL, GL_STATIC_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, (GLsizeiptr)scene_bytes, d.triangles);
    glBufferSubData(GL_ARRAY_BUFFER, (GLintptr)scene_bytes, (GLsizeiptr)(ui_floats * sizeof(float)), ui);
    glGenVertexArrays(2, vaos);
    {
        /* Entry a is the float count of shader location a, so the offsets come out as 0, 3, 6, 10,
           13, 14 and 16. Each pointer call also records the buffer bound at that moment in the
           vertex array. */
        static const int sizes[7] = {3, 3, 4, 3, 1, 2, 1};
        size_t at = 0;
        int a;
        glBindVertexArray(vaos[0]);
        for (a = 0; a < 7; ++a) {
            glEnableVertexAttribArray((GLuint)a);
            glVertexAttribPointer((GLuint)a, sizes[a], GL_FLOAT, GL_FALSE, kVertexFloats * sizeof(float),
                                  (const void*)(at * sizeof(float)));
            at += (size_t)sizes[a];
        }
    }
    {
        /* The same for the UI, but its offsets start behind the scene's bytes. Its draw can
           therefore count from vertex 0. */
        static const int sizes[4] = {2, 2, 4, 2};
        size_t at = 0;
        int a;
        glBindVertexArray(vaos[1]);
        for (a = 0; a < 4; ++a) {
            glEnableVertexAttribArray((GLuint)a);
            glVertexAttribPointer((GLuint)a, sizes[a], GL_FLOAT, GL_FALSE, kUiVertexFloats * sizeof(float),
                                  (const void*)(scene_bytes + at * sizeof(float)));
            at += (size_t)sizes[a];
        }
    }
    glBindVertexArray(0);

    view_projection = glGetUniformLocation(scene_program, "u_view_projection");
    light_direction = glGetUniformLocation(scene_program, "u_light_direction");
    light_colour = glGetUniformLocation(scene_program, "u_light_colour");
    ambient = glGetUniformLocation(scene_program, "u_ambient");
    viewport = glGetUniformLocation(ui_program, "u_viewport");
    /* glUniform calls act on the program in use, so each program is selected before its values are
       set. Programs keep them, so once before the loop is enough. */
    glUseProgram(scene_program);
    glUniformMatrix4fv(view_projection, 1, GL_FALSE, d.view_projection);
    glUniform3fv(light_direction, 1, d.light_direction);
    glUniform3fv(light_colour, 1, d.light_colour);
    glUniform3fv(ambient, 1, d.ambient);
    glUniform1i(glGetUniformLocation(scene_program, "u_texture"), 0);
    glUseProgram(ui_program);
    glUniform2f(viewport, (float)d.width, (float)d.height);
    glUniform1i(glGetUniformLocation(ui_program, "u_texture"), 0);
    /* Both samplers read unit 0, so one binding serves every draw. */
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, picture);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    glDepthFunc(GL_LEQUAL);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, d.width, d.height);
    glClearColor(d.clear_colour[0], d.clear_colour[1], d.clear_colour[2], 1.0f);
    /* Negative rounds are the warm-up: with the defaults i runs from -10 to 59, 70 frames are
       drawn and the last 60 stored. */
    for (i = -warm; i < frames; ++i) {
        const double t = now_ms();
        draw_frame(&d, scene_program, ui_program, vaos);
        SDL_GL_SwapWindow(window);
        /* The time is taken only after the GPU has finished, so it covers the drawing and not just
           the handing over of commands. */
        glFinish();
        if (i >= 0) times[i] = now_ms() - t;
    }
    if (rgba_path) {
        /* One more frame, untimed, read before the swap, which leaves the back buffer undefined. */
        const size_t row = (size_t)d.width * 4;
        unsigned char* px = malloc(row * (size_t)d.height);
        FILE* f = fopen(rgba_path, "wb");
        int y;
        if (!px || !f) {
            fprintf(stderr, "same_work: %s cannot be written\n", rgba_path);
            return 1;
        }
        draw_frame(&d, scene_program, ui_program, vaos);
        /* RGBA rows are a multiple of 4 bytes long, so this alignment adds no padding and the rows
           lie exactly row bytes apart. */
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glReadPixels(0, 0, d.width, d.height, GL_RGBA, GL_UNSIGNED_BYTE, px);
        /* OpenGL returns the bottom row first, so the rows are written from the last to the first
           to put the top one at the start of the file. */
        for (y = d.height - 1; y >= 0; --y) fwrite(px + row * (size_t)y, 1, row, f);
        fclose(f);
        free(px);
    }
    printf("frames ms:");
    for (i = 0; i < frames; ++i) printf(" %.4f", times[i]);
    printf("\n");

    /* GL objects are deleted while their context still exists; then the context, the window and
       SDL go in that order. */
    glDeleteBuffers(1, &vbo);
    glDeleteVertexArrays(2, vaos);
    glDeleteTextures(1, &picture);
    glDeleteProgram(scene_program);
    glDeleteProgram(ui_program);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    free(times);
    free(ui);
    free(d.triangles);
    free(d.ui);
    return 0;
}
