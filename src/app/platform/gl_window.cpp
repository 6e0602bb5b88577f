#include "app/platform/gl_window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <cstring>

namespace vb::platform {
namespace {

bool init_video(std::string* error) {
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) return true;
    const char* driver_env = std::getenv("SDL_VIDEODRIVER");
    if ((!driver_env || !*driver_env) && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        // Nothing to show on: render offscreen (screenshots, tests) without probing for screens.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
    if (error) *error = std::string("SDL video: ") + SDL_GetError();
    return false;
}

}  // namespace

void start_video() {
    std::string ignored;
    init_video(&ignored);  // a failure is told when the window is opened
}

bool display_available() {
    // Asking SDL to probe with no display in sight only gets Wayland complaining on stderr.
    const char* driver_env = std::getenv("SDL_VIDEODRIVER");
    const bool forced = driver_env && *driver_env;
    if (!forced && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) return false;
    std::string ignored;
    if (!init_video(&ignored)) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
}

std::unique_ptr<GlWindow> GlWindow::open(const WindowConfig& config, std::string* error) {
    if (!init_video(error)) return nullptr;
    // One extra hold on the GL library for the life of the process: closing a window then never
    // unloads the driver, which would cost a reload per window and hide the driver's own
    // allocations from leak reports.
    static const bool gl_held = SDL_GL_LoadLibrary(nullptr) == 0;
    (void)gl_held;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.hidden) flags |= SDL_WINDOW_HIDDEN;
    if (!config.hidden && config.mode == WindowMode::Borderless) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (!config.hidden && config.mode == WindowMode::Fullscreen) flags |= SDL_WINDOW_FULLSCREEN;
    std::unique_ptr<GlWindow> w(new GlWindow);
    w->window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config.width,
                                  config.height, flags);
    if (!w->window_) {
        if (error) *error = std::string("SDL window: ") + SDL_GetError();
        return nullptr;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        if (error) *error = std::string("OpenGL 3.3 core context: ") + SDL_GetError();
        return nullptr;
    }
    if (epoxy_gl_version() < 33) {
        if (error) *error = "OpenGL 3.3 is not available (got " + std::to_string(epoxy_gl_version()) + ")";
        return nullptr;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    w->offscreen_ = driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    // Adaptive sync first; plain vsync where tearing control is missing.
    if (config.vsync && !w->offscreen_ && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    if (!config.vsync || w->offscreen_) SDL_GL_SetSwapInterval(0);
    return w;
}

GlWindow::~GlWindow() {
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
}

void GlWindow::drawable_size(int& w, int& h) const { SDL_GL_GetDrawableSize(window_, &w, &h); }

void GlWindow::swap() { SDL_GL_SwapWindow(window_); }

}  // namespace vb::platform
