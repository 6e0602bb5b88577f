/*
 * Records play as script text that repeats the input frame by frame. InputLines compares a frame
 * with the one before and writes what changed; ScenarioRecorder adds the header, a step line per
 * frame and the closing line. Text gathers in pending_ and goes to the file when flush() runs, at
 * a set interval. The order is open(), frame() for the frames, then close(). A write error closes
 * the file and leaves a text for take_failure() or close(), while further frames are ignored.
 */
#include "app/core/scenario_recorder.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/core/scenario_script.h"

namespace vb::app {
namespace {

bool same_touch_list_entry(const InputFrame::RawTouch& a, const InputFrame::RawTouch& b) { return a.id == b.id; }

// Appenders that build no text of their own, so that writing a frame allocates nothing once the
// text it goes into has grown. A number is written as format_number writes it.
void add_number(std::string& out, double v) {
    if (std::fabs(v) < 0.00005) v = 0.0;  // no "-0"
    char text[64];
    int n = std::snprintf(text, sizeof text, "%.4f", v);
    // snprintf returns the length it wanted, which for a huge value exceeds the buffer; the clamp
    // keeps the append inside it.
    n = std::clamp(n, 0, int(sizeof text) - 1);
    // Trims "1.5000" to "1.5" and "2.0000" to "2". Without a point the zeros belong to the number
    // itself and must stay.
    if (std::memchr(text, '.', std::size_t(n))) {
        while (n > 0 && text[n - 1] == '0') --n;
        if (n > 0 && text[n - 1] == '.') --n;
    }
    out.append(text, std::size_t(n));
}

void add_int(std::string& out, long v) {
    char text[24];
    const int n = std::snprintf(text, sizeof text, "%ld", v);
    out.append(text, std::size_t(std::clamp(n, 0, int(sizeof text) - 1)));
}

void add_screen(std::string& out, Vec2 size) {
    out += "screen ";
    add_int(out, long(size.x));
    out += ' ';
    add_int(out, long(size.y));
    out += '\n';
}

void add_touch(std::string& out, const char* command, const InputFrame::RawTouch& t) {
    out += command;
    add_int(out, t.id);
    out += ' ';
    add_number(out, t.position.x);
    out += ' ';
    add_number(out, t.position.y);
    out += '\n';
}

void add_stick(std::string& out, const char* name, Vec2 v) {
    out += "input pad ";
    out += name;
    out += ' ';
    add_number(out, v.x);
    out += ' ';
    add_number(out, v.y);
    out += '\n';
}

void add_trigger(std::string& out, const char* name, float v) {
    out += "input pad ";
    out += name;
    out += ' ';
    add_number(out, v);
    out += '\n';
}

}  // namespace

// Releases the descriptor without flushing: pending text is lost and no end-recording line is
// written, so a complete file needs close().
ScenarioRecorder::~ScenarioRecorder() {
    if (fd_ >= 0) ::close(fd_);
}

bool ScenarioRecorder::open(const std::string& file, std::uint32_t seed, const std::string& scene, Vec2 screen,
                            std::string* error) {
    if (fd_ >= 0) ::close(fd_);
    file_ = file;
    failed_ = false;
    failure_.clear();
    fd_ = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        if (error) {
            *error = "cannot write " + scenario::printable(file) + " (" + std::strerror(errno) +
                     "); check that the folder exists and is writable";
        }
        return false;
    }
    pending_.reserve(64 * 1024);
    pending_.clear();
    // The baseline takes the size the header writes, so the first frame adds a screen line only if
    // its size differs.
    lines_.reset(screen);
    // The path goes into a comment: escaped, so that no byte of it can start a line of its own.
    pending_ += "# A played session, recorded by voltbench --record. Replay it with\n";
    pending_ += "#   voltbench --headless --script " + scenario::quote(file) + "\n";
    pending_ += "# and append expect-... lines after end-recording to check how it ends.\n";
    // The four run settings come first because the reader refuses them after any other command;
    // screen is not one of them and so follows.
    pending_ += "recording\n";
    pending_ += "seed " + std::to_string(seed) + "\n";
    pending_ += "scene " + scenario::quote(scene) + "\n";
    pending_ += "fresh-data\n";
    pending_ += "screen " + std::to_string(int(screen.x)) + " " + std::to_string(int(screen.y)) + "\n";
    // Writing the header at once makes a file that opens but takes no data fail here, before play
    // starts.
    flush();
    if (failed_) {
        // The error goes out through `error`, so the stored state is cleared to keep
        // take_failure() and close() from reporting it again.
        failed_ = false;
        failure_.clear();
        if (error)
            *error = "cannot write " + scenario::printable(file) + ": " + failure_reason_ + "; " + failure_advice_;
        return false;
    }
    return true;
}

// write() may take part of the text: if 600 of 1000 bytes go out, the next call starts at byte
// 600. A signal just repeats the call, and a result of 0 is treated as a full disk, which also
// keeps the loop from spinning.
void ScenarioRecorder::write_out(const std::string& text) {
    std::size_t done = 0;
    while (fd_ >= 0 && done < text.size()) {
        const ssize_t n = ::write(fd_, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return fail(n < 0 ? errno : ENOSPC);
        done += static_cast<std::size_t>(n);
    }
}

// Setting fd_ to -1 is what stops the recording: frame(), flush() and the loop in write_out() all
// test it.
void ScenarioRecorder::fail(int error_number) {
    failed_ = true;
    const bool full = error_number == ENOSPC || error_number == EDQUOT;
    failure_reason_ = full ? std::string("the disk is full") : std::string(std::strerror(error_number));
    failure_advice_ = full ? "free some space and record again" : "check the file and its folder and record again";
    failure_ = "the recording " + scenario::printable(file_) + " stopped: " + failure_reason_ +
               "; the game plays on, and the file keeps what was recorded before (" + failure_advice_ + ")";
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

// The timer restarts even when there is nothing to write. The pending text is dropped after a
// failed write too, so it is not tried twice.
void ScenarioRecorder::flush() {
    last_flush_ = Clock::now();
    if (pending_.empty() || fd_ < 0) return;
    write_out(pending_);
    pending_.clear();
}

// Hands the text over once; a second call returns an empty string. failed_ stays set for close()
// to settle.
std::string ScenarioRecorder::take_failure() {
    std::string taken;
    taken.swap(failure_);
    return taken;
}

// Rounds through the same format and limits as the step line in frame(), so a game advanced by
// this value uses the number in the script: 1/60 becomes 0.016667, and 2.5 becomes 1.
double ScenarioRecorder::script_step(double dt) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6f", std::clamp(dt, 0.0, 1.0));
    return std::strtod(text, nullptr);
}

void InputLines::reset(Vec2 screen) {
    // Cleared in place, so that the lists keep what they have grown.
    last_.pointer_down = false;
    last_.pointer_position = Vec2(0.0f);
    last_.touches.clear();
    last_.keys = {};
    last_.screen_size = screen;
    last_pad_ = PadState{};
}

// A press and a release between two frames are written as both, in the order they came, so that
// the replay sees the same quick click in the same frame.
void InputLines::pointer(const InputFrame& now, std::string& out) const {
    const bool moved = now.pointer_position != last_.pointer_position;
    // Joins the event flag with the change of state, so a press is noticed whichever of the two
    // shows it.
    const bool went_down = now.pointer_went_down || (now.pointer_down && !last_.pointer_down);
    const bool went_up = now.pointer_went_up || (!now.pointer_down && last_.pointer_down);
    auto at = [&](const char* command) {
        out += command;
        add_number(out, now.pointer_position.x);
        out += ' ';
        add_number(out, now.pointer_position.y);
        out += '\n';
    };
    if (last_.pointer_down && went_up) {
        // A release line carries no position, so the move has to come before it; a press brings
        // its own.
        if (moved) at("input move ");
        out += "input release\n";
        if (went_down) at("input press ");
        return;
    }
    if (went_down) {
        at("input press ");
        if (!now.pointer_down) out += "input release\n";
        return;
    }
    if (moved) at("input move ");
}

// Lifted fingers are written first, then new and moved ones. Fingers are matched by id, and one
// that has not moved gives no line.
void InputLines::touches(const InputFrame& now, std::string& out) const {
    for (const auto& before : last_.touches) {
        const bool still = std::any_of(now.touches.begin(), now.touches.end(),
                                       [&](const auto& t) { return same_touch_list_entry(t, before); });
        if (!still) {
            out += "input touch-up ";
            add_int(out, before.id);
            out += '\n';
        }
    }
    for (const auto& t : now.touches) {
        auto before = std::find_if(last_.touches.begin(), last_.touches.end(),
                                   [&](const auto& b) { return same_touch_list_entry(t, b); });
        const bool began = before == last_.touches.end();
        if (!began && before->position == t.position) continue;
        add_touch(out, began ? "input touch " : "input touch-move ", t);
    }
}

void InputLines::keys(const InputFrame& now, std::string& out) const {
    for (std::size_t k = 0; k < now.keys.size(); ++k) {
        const char* name = scenario::key_name(Key(k));
        auto key = [&](const char* state) {
            out += "input key ";
            out += name;
            out += state;
        };
        // An unchanged state with a press in between needs two lines, the second matching the
        // state now: a held key gives up then down, a released one down then up.
        if (now.keys_went_down[k] && now.keys[k] == last_.keys[k]) {
            // Tapped, or let go and pressed again, between two frames.
            key(now.keys[k] ? " up\n" : " down\n");
            key(now.keys[k] ? " down\n" : " up\n");
        } else if (now.keys[k] != last_.keys[k]) {
            key(now.keys[k] ? " down\n" : " up\n");
        }
    }
}

// Unlike pointer(), touches() and keys(), this updates its own baseline, because a change of
// connection resets it midway. Buttons held at the moment of connecting are then written as
// presses.
void InputLines::pad(const InputFrame& frame, std::string& out) {
    const PadState& now = frame.pad;
    if (now.connected != last_pad_.connected) {
        out += now.connected ? "input pad connect\n" : "input pad disconnect\n";
        last_pad_ = PadState{};  // both connecting and pulling out start from a pad at rest
        last_pad_.connected = now.connected;
    }
    if (!now.connected) return;
    if (now.left != last_pad_.left) add_stick(out, "left", now.left);
    if (now.right != last_pad_.right) add_stick(out, "right", now.right);
    if (now.left_trigger != last_pad_.left_trigger) add_trigger(out, "left-trigger", now.left_trigger);
    if (now.right_trigger != last_pad_.right_trigger) add_trigger(out, "right-trigger", now.right_trigger);
    for (std::size_t b = 0; b < now.buttons.size(); ++b) {
        const char* name = scenario::pad_button_name(PadButton(b));
        auto button = [&](const char* state) {
            out += "input pad ";
            out += name;
            out += state;
        };
        if (frame.pad_went_down[b] && now.buttons[b] == last_pad_.buttons[b]) {
            button(now.buttons[b] ? " up\n" : " down\n");
            button(now.buttons[b] ? " down\n" : " up\n");
        } else if (now.buttons[b] != last_pad_.buttons[b]) {
            button(now.buttons[b] ? " down\n" : " up\n");
        }
    }
    last_pad_ = now;
}

// The comparisons read last_, so it is updated after all of them. Wheel and typed text belong to a
// single frame and are written without comparing.
void InputLines::changes(const InputFrame& now, std::string& out) {
    if (now.screen_size != last_.screen_size) add_screen(out, now.screen_size);
    pointer(now, out);
    touches(now, out);
    keys(now, out);
    if (now.wheel != 0.0f) {
        out += "input wheel ";
        add_number(out, now.wheel);
        out += '\n';
    }
    if (!now.text.empty()) {
        out += "input type ";
        out += scenario::quote(now.text);  // only in a frame where something was typed
        out += '\n';
    }
    pad(now, out);

    last_.pointer_down = now.pointer_down;
    last_.pointer_position = now.pointer_position;
    last_.touches.assign(now.touches.begin(), now.touches.end());
    last_.keys = now.keys;
    last_.screen_size = now.screen_size;
}

// Writes the remembered state as if from rest, leaving out what is at rest: a raised pointer at
// (0, 0) gives no line. The pad's connect line precedes its sticks and buttons, as in pad().
void InputLines::held(std::string& out) const {
    add_screen(out, last_.screen_size);
    if (last_.pointer_down || last_.pointer_position != Vec2(0.0f)) {
        out += last_.pointer_down ? "input press " : "input move ";
        add_number(out, last_.pointer_position.x);
        out += ' ';
        add_number(out, last_.pointer_position.y);
        out += '\n';
    }
    for (const auto& t : last_.touches) add_touch(out, "input touch ", t);
    for (std::size_t k = 0; k < last_.keys.size(); ++k) {
        if (!last_.keys[k]) continue;
        out += "input key ";
        out += scenario::key_name(Key(k));
        out += " down\n";
    }
    if (!last_pad_.connected) return;
    out += "input pad connect\n";
    if (last_pad_.left != Vec2(0.0f)) add_stick(out, "left", last_pad_.left);
    if (last_pad_.right != Vec2(0.0f)) add_stick(out, "right", last_pad_.right);
    if (last_pad_.left_trigger != 0.0f) add_trigger(out, "left-trigger", last_pad_.left_trigger);
    if (last_pad_.right_trigger != 0.0f) add_trigger(out, "right-trigger", last_pad_.right_trigger);
    for (std::size_t b = 0; b < last_pad_.buttons.size(); ++b) {
        if (!last_pad_.buttons[b]) continue;
        out += "input pad ";
        out += scenario::pad_button_name(PadButton(b));
        out += " down\n";
    }
}

// A frame's input lines come before its step line, so a replay has the input in place when it
// advances. Without an open file this does nothing.
void ScenarioRecorder::frame(const InputFrame& now, double dt) {
    if (fd_ < 0) return;
    // Appended straight to what waits for the file: a flush comes only between whole frames.
    lines_.changes(now, pending_);
    char step[48];
    std::snprintf(step, sizeof step, "step %.6f\n", std::clamp(dt, 0.0, 1.0));
    pending_ += step;
    if (Clock::now() - last_flush_ >= flush_every_) flush();
}

bool ScenarioRecorder::close(std::string* error) {
    if (fd_ >= 0) {
        pending_ += "end-recording\n";
        flush();
        // flush() may have failed and closed the file already, so the descriptor is read again
        // after it. Clearing fd_ first keeps fail() from closing it twice. close() can itself
        // report a late write error, but an earlier failure keeps its text.
        const int fd = fd_;
        fd_ = -1;
        if (fd >= 0 && ::close(fd) != 0 && !failed_) fail(errno);
    }
    if (!failed_) return true;
    failed_ = false;
    const std::string failure = take_failure();
    if (error && !failure.empty()) *error = failure;
    return failure.empty();  // a failure already told stays told
}

}  // namespace vb::app
