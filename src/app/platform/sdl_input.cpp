/*
 * Turns SDL events into an InputFrame that the game collects once per frame. handle runs for each
 * event and gathers held state, press marks and summed motion in state_, while fingers are tracked
 * apart in fingers_; poll then rebuilds the touch list from them and passes state_ on. set_sizes
 * supplies the scale and screen size that pointer and touch positions depend on, so it has to run
 * before events are handled and again when the window changes size. One controller is open at a
 * time, and events from others are ignored.
 */
#include "app/platform/sdl_input.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace vb::platform {
namespace {

// The rest of the keys a player may bind, by the engine's name of each (SDL names letters and
// digits by their character).
bool map_bindable_key(SDL_Keycode code, Key& out) {
    // Stays null for a key without an entry, which ends in false with out untouched.
    const char* name = nullptr;
    char single[2] = {0, 0};
    if ((code >= SDLK_a && code <= SDLK_z) || (code >= SDLK_0 && code <= SDLK_9)) {
        // SDL's keycode for a letter or digit is its ASCII character, so SDLK_q becomes the name
        // "q". The buffer is declared at function level because name still points into it at the
        // lookup below.
        single[0] = char(code);
        name = single;
    }
    switch (code) {
        case SDLK_F1:
            name = "F1";
            break;
        case SDLK_F2:
            name = "F2";
            break;
        case SDLK_F3:
            name = "F3";
            break;
        case SDLK_F4:
            name = "F4";
            break;
        case SDLK_F5:
            name = "F5";
            break;
        case SDLK_F6:
            name = "F6";
            break;
        case SDLK_F7:
            name = "F7";
            break;
        case SDLK_F8:
            name = "F8";
            break;
        case SDLK_F9:
            name = "F9";
            break;
        case SDLK_F10:
            name = "F10";
            break;
        // Left and right modifiers share one name, so the game cannot tell them apart.
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            name = "Shift";
            break;
        case SDLK_LCTRL:
        case SDLK_RCTRL:
            name = "Ctrl";
            break;
        case SDLK_LALT:
        case SDLK_RALT:
            name = "Alt";
            break;
        case SDLK_MINUS:
        case SDLK_KP_MINUS:
            name = "Minus";
            break;
        // Plus shares its key with equals on a US main row, so the keypad's plus goes by the same
        // name.
        case SDLK_EQUALS:
        case SDLK_KP_PLUS:
            name = "Equals";
            break;
        case SDLK_LEFTBRACKET:
            name = "LeftBracket";
            break;
        case SDLK_RIGHTBRACKET:
            name = "RightBracket";
            break;
        case SDLK_SEMICOLON:
            name = "Semicolon";
            break;
        case SDLK_QUOTE:
            name = "Apostrophe";
            break;
        case SDLK_COMMA:
            name = "Comma";
            break;
        case SDLK_PERIOD:
            name = "Period";
            break;
        case SDLK_SLASH:
            name = "Slash";
            break;
        case SDLK_BACKSLASH:
            name = "Backslash";
            break;
        case SDLK_BACKQUOTE:
            name = "Grave";
            break;
        case SDLK_INSERT:
            name = "Insert";
            break;
        case SDLK_DELETE:
            name = "Delete";
            break;
        case SDLK_HOME:
            name = "Home";
            break;
        case SDLK_END:
            name = "End";
            break;
        case SDLK_PAGEUP:
            name = "PageUp";
            break;
        case SDLK_PAGEDOWN:
            name = "PageDown";
            break;
        default:
            break;
    }
    // key_from_name has the last word: a name it does not know counts as an unmapped key.
    const auto key = name ? key_from_name(name) : std::nullopt;
    if (key) out = *key;
    return key.has_value();
}

// Keys listed here are matched directly and the rest go through their names. On false, out has not
// been written, so a caller must check the result before reading it.
bool map_key(SDL_Keycode code, Key& out) {
    switch (code) {
        case SDLK_LEFT:
            out = Key::Left;
            return true;
        case SDLK_RIGHT:
            out = Key::Right;
            return true;
        case SDLK_UP:
            out = Key::Up;
            return true;
        case SDLK_DOWN:
            out = Key::Down;
            return true;
        case SDLK_w:
            out = Key::W;
            return true;
        case SDLK_a:
            out = Key::A;
            return true;
        case SDLK_s:
            out = Key::S;
            return true;
        case SDLK_d:
            out = Key::D;
            return true;
        case SDLK_e:
            out = Key::E;
            return true;
        case SDLK_ESCAPE:
            out = Key::Escape;
            return true;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            out = Key::Return;
            return true;
        case SDLK_SPACE:
            out = Key::Space;
            return true;
        case SDLK_BACKSPACE:
            out = Key::Backspace;
            return true;
        case SDLK_TAB:
            out = Key::Tab;
            return true;
        case SDLK_F11:
            out = Key::F11;
            return true;
        case SDLK_F12:
            out = Key::F12;
            return true;
        default:
            return map_bindable_key(code, out);
    }
}

// SDL labels the face buttons by letter, the engine by position, with A at the bottom. Buttons
// without a case, such as the stick clicks, give false and leave out unwritten.
bool map_pad_button(Uint8 button, PadButton& out) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            out = PadButton::South;
            return true;
        case SDL_CONTROLLER_BUTTON_B:
            out = PadButton::East;
            return true;
        case SDL_CONTROLLER_BUTTON_X:
            out = PadButton::West;
            return true;
        case SDL_CONTROLLER_BUTTON_Y:
            out = PadButton::North;
            return true;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            out = PadButton::LeftShoulder;
            return true;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            out = PadButton::RightShoulder;
            return true;
        case SDL_CONTROLLER_BUTTON_BACK:
            out = PadButton::Back;
            return true;
        case SDL_CONTROLLER_BUTTON_START:
            out = PadButton::Start;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            out = PadButton::DpadUp;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            out = PadButton::DpadDown;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            out = PadButton::DpadLeft;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            out = PadButton::DpadRight;
            return true;
        default:
            return false;
    }
}

// -32768..32767 to -1..1, kept to four decimals.
float axis_value(Sint16 raw) {
    // -32768 / 32767 falls just below -1, so the lowest raw value needs the clamp.
    const double v = std::clamp(double(raw) / 32767.0, -1.0, 1.0);
    // A raw 10000 is 0.305185 of full range; times 10000 it rounds to 3052, which gives 0.3052.
    return float(std::round(v * 10000.0) / 10000.0);
}

}  // namespace

// The controller handle is a raw pointer owned by this object, so it has to be closed by hand.
SdlInput::~SdlInput() { close_pad(); }

// Refuses while a pad is already open, so a second one plugged in does not displace the first.
bool SdlInput::open_pad(int device_index) {
    if (pad_ || !SDL_IsGameController(device_index)) return false;
    SDL_GameController* pad = SDL_GameControllerOpen(device_index);
    if (!pad) return false;
    pad_ = pad;
    // A device index shifts as devices come and go. Axis, button and removal events name the pad
    // by its instance id instead, so that is what is kept for comparing.
    pad_instance_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    state_.pad = PadState{};
    state_.pad.connected = true;
    return true;
}

// Also fine with no pad open. The id of -1 matches no real device, so later pad events are
// ignored, and the fresh PadState lets go of whatever the pad held.
void SdlInput::close_pad() {
    if (pad_) SDL_GameControllerClose(pad_);
    pad_ = nullptr;
    pad_instance_ = -1;
    state_.pad = PadState{};
}

void SdlInput::open_any_pad() {
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;
    const int count = SDL_NumJoysticks();
    // A device that is no controller or fails to open leaves pad_ null, and the search moves on to
    // the next.
    for (int i = 0; i < count && !pad_; ++i) open_pad(i);
}

void SdlInput::set_sizes(int window_w, int window_h, int drawable_w, int drawable_h) {
    // A window size of zero would otherwise divide by zero below.
    window_w = std::max(window_w, 1);
    window_h = std::max(window_h, 1);
    // A 1280x720 window with a 2560x1440 drawable gets a scale of 2, so a mouse at (100, 50) lands
    // on pixel (200, 100).
    scale_ = {float(drawable_w) / float(window_w), float(drawable_h) / float(window_h)};
    state_.screen_size = {float(std::max(drawable_w, 1)), float(std::max(drawable_h, 1))};
}

Vec2 SdlInput::to_pixels(float x, float y) const { return {x * scale_.x, y * scale_.y}; }

bool SdlInput::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Other mouse buttons are taken as input but change nothing.
            if (e.button.button != SDL_BUTTON_LEFT) return true;
            // The marks compare with the held state, so they must be set before pointer_down is
            // updated. A click pressed and released between two polls ends with pointer_down false
            // but both marks set, so it is not lost.
            if (e.type == SDL_MOUSEBUTTONDOWN && !state_.pointer_down) state_.pointer_went_down = true;
            if (e.type == SDL_MOUSEBUTTONUP && state_.pointer_down) state_.pointer_went_up = true;
            state_.pointer_down = e.type == SDL_MOUSEBUTTONDOWN;
            state_.pointer_position = to_pixels(float(e.button.x), float(e.button.y));
            return true;
        case SDL_MOUSEMOTION:
            state_.pointer_position = to_pixels(float(e.motion.x), float(e.motion.y));
            // Motion adds up over the events of a frame, whereas the position keeps just the
            // latest.
            state_.mouse_delta += Vec2(float(e.motion.xrel) * scale_.x, float(e.motion.yrel) * scale_.y);
            return true;
        case SDL_MOUSEWHEEL:
            // preciseY carries the fractions of a step that smooth wheels and touchpads send.
            state_.wheel += e.wheel.preciseY;
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // SDL gives finger positions as fractions of the window, so they are multiplied by the
            // drawable size and not by scale_: 0.5 across 1920 pixels is 960.
            const Vec2 p{e.tfinger.x * state_.screen_size.x, e.tfinger.y * state_.screen_size.y};
            auto it = std::find_if(fingers_.begin(), fingers_.end(),
                                   [&](const Finger& f) { return f.id == e.tfinger.fingerId; });
            if (e.type == SDL_FINGERUP) {
                // A finger lifted before the game saw it down is still reported for one frame:
                // a quick tap is a touch that begins, and ends in the frame after.
                if (it != fingers_.end() && it->reported) {
                    fingers_.erase(it);
                } else if (it != fingers_.end()) {
                    it->position = p;
                    it->lifted = true;
                }
            } else if (it != fingers_.end()) {
                // A repeated down for a known finger also ends here, as a move, so one finger does
                // not get two entries.
                it->position = p;
            } else if (e.type == SDL_FINGERDOWN) {
                // The game sees small ids counted from 0 in order of landing, in place of SDL's
                // own. Motion of a finger that is not in the list adds nothing.
                fingers_.push_back({e.tfinger.fingerId, next_finger_id_++, p, false, false});
            }
            // Numbering restarts only when no finger is left, so two touches cannot share an id.
            // With 0 and 1 down, lifting 0 and touching again gives 2; once all are up, the next
            // is 0.
            if (fingers_.empty()) next_finger_id_ = 0;
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            Key k;
            // k has no value when the mapping fails, so this must return before k is used as an
            // index.
            if (!map_key(e.key.keysym.sym, k)) return true;
            const bool down = e.type == SDL_KEYDOWN;
            // SDL repeats key-down events while a key is held; checking the held state first keeps
            // the mark to the real press.
            if (down && !state_.keys[std::size_t(k)]) state_.keys_went_down[std::size_t(k)] = true;
            state_.keys[std::size_t(k)] = down;
            return true;
        }
        case SDL_TEXTINPUT:
            // Appended, since several pieces of text may arrive before the next poll.
            state_.text += e.text.text;
            return true;
        case SDL_CONTROLLERDEVICEADDED:
            // For this event alone, which is a device index, as open_pad expects; the other
            // controller events carry an instance id.
            open_pad(e.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (e.cdevice.which == pad_instance_) {
                // Closing comes first, because open_pad refuses as long as pad_ is set.
                close_pad();
                open_any_pad();
            }
            return true;
        case SDL_CONTROLLERAXISMOTION: {
            if (e.caxis.which != pad_instance_) return true;
            const float v = axis_value(e.caxis.value);
            PadState& pad = state_.pad;
            switch (e.caxis.axis) {
                case SDL_CONTROLLER_AXIS_LEFTX:
                    pad.left.x = v;
                    break;
                case SDL_CONTROLLER_AXIS_LEFTY:
                    pad.left.y = -v;
                    break;  // SDL's y points down
                case SDL_CONTROLLER_AXIS_RIGHTX:
                    pad.right.x = v;
                    break;
                case SDL_CONTROLLER_AXIS_RIGHTY:
                    pad.right.y = -v;
                    break;
                case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
                    // Triggers run from 0 to 1, so anything negative is cut off.
                    pad.left_trigger = std::max(v, 0.0f);
                    break;
                case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
                    pad.right_trigger = std::max(v, 0.0f);
                    break;
                default:
                    break;
            }
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            PadButton b;
            // b is set only when the mapping succeeds, so it is read nowhere outside this branch.
            if (e.cbutton.which == pad_instance_ && map_pad_button(e.cbutton.button, b)) {
                const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
                if (down && !state_.pad.buttons[std::size_t(b)]) state_.pad_went_down[std::size_t(b)] = true;
                state_.pad.buttons[std::size_t(b)] = down;
            }
            return true;
        }
        default:
            // Not input: the caller may handle the event itself.
            return false;
    }
}

void SdlInput::poll(InputFrame& frame) {
    // The touch list is rebuilt from fingers_ each time, so a finger that rests without sending
    // events is still listed.
    state_.touches.clear();
    for (Finger& f : fingers_) {
        state_.touches.push_back({f.game_id, f.position});
        f.reported = true;
    }
    // Runs after the list is filled: a tap that went down and up before this poll is in this
    // frame's touches and absent from the next.
    std::erase_if(fingers_, [](const Finger& f) { return f.lifted; });
    if (fingers_.empty()) next_finger_id_ = 0;
    pass_frame(state_, frame);
}

// Once focus is gone, the release events may go to another window, and a key would seem held for
// good. Only held state is dropped; press marks, typed text and wheel motion already gathered stay
// for the next poll.
void SdlInput::release_all() {
    state_.pointer_down = false;
    state_.keys = {};
    // The pad stays connected; what it held is let go, as for the keys.
    const bool connected = state_.pad.connected;
    // The reset clears the connected flag too, though the pad is still open, so the flag is put
    // back. Sticks read as centred until their next axis event.
    state_.pad = PadState{};
    state_.pad.connected = connected;
    // Fingers still on the screen are forgotten: their later motion and lift find no entry and do
    // nothing until they touch down again.
    fingers_.clear();
    next_finger_id_ = 0;
}

}  // namespace vb::platform
