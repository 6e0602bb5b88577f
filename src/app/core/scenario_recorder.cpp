/*
 * Turns live input into script text by comparing each frame with the one before and writing only
 * the differences, followed by a step line. open comes first: it writes the script's head and sets
 * the resting state that the first frame is compared with. frame gathers its lines in `buffer_`,
 * writes them in one go and remembers the new state. Write errors stay in the stream until close
 * reports them.
 */
#include "app/core/scenario_recorder.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "app/core/scenario_script.h"

namespace vb::app {
namespace {

using scenario::format_number;

// A finger is followed by its id, since its position and its place in the list may change between
// frames.
bool same_touch_list_entry(const InputFrame::RawTouch& a, const InputFrame::RawTouch& b) { return a.id == b.id; }

}  // namespace

bool ScenarioRecorder::open(const std::string& file, std::uint32_t seed, const std::string& scene, Vec2 screen,
                            std::string* error) {
    // Binary mode keeps plain \n line ends on every platform, and trunc discards an earlier file
    // of that name.
    out_.open(file, std::ios::binary | std::ios::trunc);
    if (!out_) {
        if (error) *error = "cannot write " + file + "; check that the folder exists and is writable";
        return false;
    }
    file_ = file;
    buffer_.reserve(4096);
    // Starting from rest means that a key or pointer already held in the first frame is written as
    // a change. The screen size is set because the head below already states it.
    last_ = InputFrame{};
    last_.screen_size = screen;
    last_pad_ = PadState{};
    // seed, scene and fresh-data must stay ahead of the screen line: the runner refuses a run
    // setting after the first other command.
    out_ << "# A played session, recorded by voltbench --record. Replay it with\n"
         << "#   voltbench --headless --script " << file << "\n"
         << "# and append expect-... lines to check how it ends.\n"
         << "seed " << seed << "\n"
         << "scene " << scenario::quote(scene) << "\n"
         << "fresh-data\n"
         << "screen " << int(screen.x) << " " << int(screen.y) << "\n";
    return bool(out_);
}

double ScenarioRecorder::script_step(double dt) {
    char text[32];
    // Printing and reading back gives exactly the number in the file: 1/60 becomes 0.016667. The
    // clamp matches the 0 to 1 second that the step command accepts.
    std::snprintf(text, sizeof text, "%.6f", std::clamp(dt, 0.0, 1.0));
    return std::strtod(text, nullptr);
}

void ScenarioRecorder::line(const char* text) {
    buffer_ += text;
    buffer_ += '\n';
}

void ScenarioRecorder::write_pointer(const InputFrame& now) {
    const bool moved = now.pointer_position != last_.pointer_position;
    const std::string at = moved || (now.pointer_down && !last_.pointer_down)
                               ? format_number(now.pointer_position.x) + " " + format_number(now.pointer_position.y)
                               : std::string();
    // A press carries its own position, so no separate move is written for that frame.
    if (now.pointer_down && !last_.pointer_down) {
        buffer_ += "input press " + at + "\n";
        return;
    }
    // The move goes before the release so that the replay lets go at the new place.
    if (moved) buffer_ += "input move " + at + "\n";
    if (!now.pointer_down && last_.pointer_down) line("input release");
}

void ScenarioRecorder::write_touches(const InputFrame& now) {
    // Fingers are matched by id. With 1 and 2 down before and 2 (moved) and 3 now, this writes
    // touch-up 1, touch-move 2 and touch 3.
    for (const auto& before : last_.touches) {
        const bool still = std::any_of(now.touches.begin(), now.touches.end(),
                                       [&](const auto& t) { return same_touch_list_entry(t, before); });
        if (!still) buffer_ += "input touch-up " + std::to_string(before.id) + "\n";
    }
    for (const auto& t : now.touches) {
        auto before = std::find_if(last_.touches.begin(), last_.touches.end(),
                                   [&](const auto& b) { return same_touch_list_entry(t, b); });
        const std::string at = format_number(t.position.x) + " " + format_number(t.position.y);
        if (before == last_.touches.end()) {
            buffer_ += "input touch " + std::to_string(t.id) + " " + at + "\n";
        } else if (before->position != t.position) {
            buffer_ += "input touch-move " + std::to_string(t.id) + " " + at + "\n";
        }
    }
}

void ScenarioRecorder::write_keys(const InputFrame& now) {
    // The index is the key's enum value, which Key(k) turns back into a key for its name.
    for (std::size_t k = 0; k < now.keys.size(); ++k) {
        if (now.keys[k] == last_.keys[k]) continue;
        buffer_ += std::string("input key ") + scenario::key_name(Key(k)) + (now.keys[k] ? " down\n" : " up\n");
    }
}

void ScenarioRecorder::write_pad(const PadState& now) {
    if (now.connected != last_pad_.connected) {
        line(now.connected ? "input pad connect" : "input pad disconnect");
        last_pad_ = PadState{};  // both connecting and pulling out start from a pad at rest
        last_pad_.connected = now.connected;
    }
    // A pad that is out writes nothing further; `last_pad_` is already at rest for its return.
    if (!now.connected) return;
    auto stick = [&](const char* name, Vec2 v, Vec2 before) {
        if (v == before) return;
        buffer_ += std::string("input pad ") + name + " " + format_number(v.x) + " " + format_number(v.y) + "\n";
    };
    stick("left", now.left, last_pad_.left);
    stick("right", now.right, last_pad_.right);
    auto trigger = [&](const char* name, float v, float before) {
        if (v == before) return;
        buffer_ += std::string("input pad ") + name + " " + format_number(v) + "\n";
    };
    trigger("left-trigger", now.left_trigger, last_pad_.left_trigger);
    trigger("right-trigger", now.right_trigger, last_pad_.right_trigger);
    for (std::size_t b = 0; b < now.buttons.size(); ++b) {
        if (now.buttons[b] == last_pad_.buttons[b]) continue;
        buffer_ += std::string("input pad ") + scenario::pad_button_name(PadButton(b)) +
                   (now.buttons[b] ? " down\n" : " up\n");
    }
    last_pad_ = now;
}

void ScenarioRecorder::frame(const InputFrame& now, double dt) {
    if (!out_.is_open()) return;
    buffer_.clear();
    // The size comes first, so the positions after it belong to the new screen.
    if (now.screen_size != last_.screen_size) {
        buffer_ += "screen " + std::to_string(int(now.screen_size.x)) + " " + std::to_string(int(now.screen_size.y)) + "\n";
    }
    write_pointer(now);
    write_touches(now);
    write_keys(now);
    // Wheel and text are amounts for this one frame, not lasting states, so they are written
    // whenever present and not compared with `last_`.
    if (now.wheel != 0.0f) buffer_ += "input wheel " + format_number(now.wheel) + "\n";
    if (!now.text.empty()) buffer_ += "input type " + scenario::quote(now.text) + "\n";
    write_pad(now.pad);
    char step[48];
    // Must keep the same six decimals and clamp as script_step, or the recorded run and its replay
    // would take different steps.
    std::snprintf(step, sizeof step, "step %.6f\n", std::clamp(dt, 0.0, 1.0));
    buffer_ += step;
    out_.write(buffer_.data(), std::streamsize(buffer_.size()));

    // Only what the next comparison needs is copied; write_pad has already kept the pad.
    last_.pointer_down = now.pointer_down;
    last_.pointer_position = now.pointer_position;
    last_.touches.assign(now.touches.begin(), now.touches.end());
    last_.keys = now.keys;
    last_.screen_size = now.screen_size;
}

bool ScenarioRecorder::close(std::string* error) {
    if (!out_.is_open()) return true;
    out_.flush();
    // Read after the flush, which pushes out buffered bytes and so brings up a late write error.
    // Closing a recorder that is not open counts as success.
    const bool good = bool(out_);
    out_.close();
    if (!good && error) *error = "the recording " + file_ + " could not be written completely (is the disk full?)";
    return good;
}

}  // namespace vb::app
