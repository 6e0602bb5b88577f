#include "app/platform/sdl_input.h"

#include <SDL.h>

#include <algorithm>

namespace vb::platform {
namespace {

bool map_key(SDL_Keycode code, Key& out) {
    switch (code) {
        case SDLK_LEFT: out = Key::Left; return true;
        case SDLK_RIGHT: out = Key::Right; return true;
        case SDLK_UP: out = Key::Up; return true;
        case SDLK_DOWN: out = Key::Down; return true;
        case SDLK_w: out = Key::W; return true;
        case SDLK_a: out = Key::A; return true;
        case SDLK_s: out = Key::S; return true;
        case SDLK_d: out = Key::D; return true;
        case SDLK_ESCAPE: out = Key::Escape; return true;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: out = Key::Return; return true;
        case SDLK_SPACE: out = Key::Space; return true;
        case SDLK_BACKSPACE: out = Key::Backspace; return true;
        case SDLK_TAB: out = Key::Tab; return true;
        case SDLK_F11: out = Key::F11; return true;
        case SDLK_F12: out = Key::F12; return true;
        default: return false;
    }
}

}  // namespace

void SdlInput::set_sizes(int window_w, int window_h, int drawable_w, int drawable_h) {
    window_w = std::max(window_w, 1);
    window_h = std::max(window_h, 1);
    scale_ = {float(drawable_w) / float(window_w), float(drawable_h) / float(window_h)};
    state_.screen_size = {float(std::max(drawable_w, 1)), float(std::max(drawable_h, 1))};
}

Vec2 SdlInput::to_pixels(float x, float y) const { return {x * scale_.x, y * scale_.y}; }

bool SdlInput::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.button != SDL_BUTTON_LEFT) return true;
            state_.pointer_down = e.type == SDL_MOUSEBUTTONDOWN;
            state_.pointer_position = to_pixels(float(e.button.x), float(e.button.y));
            return true;
        case SDL_MOUSEMOTION:
            state_.pointer_position = to_pixels(float(e.motion.x), float(e.motion.y));
            state_.mouse_delta += Vec2(float(e.motion.xrel) * scale_.x, float(e.motion.yrel) * scale_.y);
            return true;
        case SDL_MOUSEWHEEL:
            state_.wheel += e.wheel.preciseY;
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const Vec2 p{e.tfinger.x * state_.screen_size.x, e.tfinger.y * state_.screen_size.y};
            auto it = std::find_if(fingers_.begin(), fingers_.end(),
                                   [&](const Finger& f) { return f.id == e.tfinger.fingerId; });
            if (e.type == SDL_FINGERUP) {
                if (it != fingers_.end()) fingers_.erase(it);
            } else if (it != fingers_.end()) {
                it->position = p;
            } else if (e.type == SDL_FINGERDOWN) {
                fingers_.push_back({e.tfinger.fingerId, next_finger_id_++, p});
            }
            if (fingers_.empty()) next_finger_id_ = 0;
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            Key k;
            if (map_key(e.key.keysym.sym, k)) state_.keys[std::size_t(k)] = e.type == SDL_KEYDOWN;
            return true;
        }
        case SDL_TEXTINPUT:
            state_.text += e.text.text;
            return true;
        default:
            return false;
    }
}

void SdlInput::poll(InputFrame& frame) {
    state_.touches.clear();
    for (const Finger& f : fingers_) state_.touches.push_back({f.game_id, f.position});
    pass_frame(state_, frame);
}

void SdlInput::release_all() {
    state_.pointer_down = false;
    state_.keys = {};
    fingers_.clear();
    next_finger_id_ = 0;
}

}  // namespace vb::platform
