#include "app/core/scenario_recorder.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/core/scenario_script.h"

namespace vb::app {
namespace {

using scenario::format_number;

bool same_touch_list_entry(const InputFrame::RawTouch& a, const InputFrame::RawTouch& b) { return a.id == b.id; }

}  // namespace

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
    buffer_.reserve(4096);
    pending_.reserve(64 * 1024);
    pending_.clear();
    last_ = InputFrame{};
    last_.screen_size = screen;
    last_pad_ = PadState{};
    // The path goes into a comment: escaped, so that no byte of it can start a line of its own.
    pending_ += "# A played session, recorded by voltbench --record. Replay it with\n";
    pending_ += "#   voltbench --headless --script " + scenario::quote(file) + "\n";
    pending_ += "# and append expect-... lines after end-recording to check how it ends.\n";
    pending_ += "recording\n";
    pending_ += "seed " + std::to_string(seed) + "\n";
    pending_ += "scene " + scenario::quote(scene) + "\n";
    pending_ += "fresh-data\n";
    pending_ += "screen " + std::to_string(int(screen.x)) + " " + std::to_string(int(screen.y)) + "\n";
    flush();
    if (failed_) {
        failed_ = false;
        failure_.clear();
        if (error) *error = "cannot write " + scenario::printable(file) + ": " + failure_reason_ + "; " + failure_advice_;
        return false;
    }
    return true;
}

void ScenarioRecorder::write_out(const std::string& text) {
    std::size_t done = 0;
    while (fd_ >= 0 && done < text.size()) {
        const ssize_t n = ::write(fd_, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return fail(n < 0 ? errno : ENOSPC);
        done += static_cast<std::size_t>(n);
    }
}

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

void ScenarioRecorder::flush() {
    last_flush_ = Clock::now();
    if (pending_.empty() || fd_ < 0) return;
    write_out(pending_);
    pending_.clear();
}

std::string ScenarioRecorder::take_failure() {
    std::string taken;
    taken.swap(failure_);
    return taken;
}

double ScenarioRecorder::script_step(double dt) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6f", std::clamp(dt, 0.0, 1.0));
    return std::strtod(text, nullptr);
}

void ScenarioRecorder::line(const char* text) {
    buffer_ += text;
    buffer_ += '\n';
}

// A press and a release between two frames are written as both, in the order they came, so that
// the replay sees the same quick click in the same frame.
void ScenarioRecorder::write_pointer(const InputFrame& now) {
    const bool moved = now.pointer_position != last_.pointer_position;
    const bool went_down = now.pointer_went_down || (now.pointer_down && !last_.pointer_down);
    const bool went_up = now.pointer_went_up || (!now.pointer_down && last_.pointer_down);
    const std::string at = format_number(now.pointer_position.x) + " " + format_number(now.pointer_position.y);
    if (last_.pointer_down && went_up) {
        if (moved) buffer_ += "input move " + at + "\n";
        line("input release");
        if (went_down) buffer_ += "input press " + at + "\n";
        return;
    }
    if (went_down) {
        buffer_ += "input press " + at + "\n";
        if (!now.pointer_down) line("input release");
        return;
    }
    if (moved) buffer_ += "input move " + at + "\n";
}

void ScenarioRecorder::write_touches(const InputFrame& now) {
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
    for (std::size_t k = 0; k < now.keys.size(); ++k) {
        const std::string key = std::string("input key ") + scenario::key_name(Key(k));
        if (now.keys_went_down[k] && now.keys[k] == last_.keys[k]) {
            // Tapped, or let go and pressed again, between two frames.
            buffer_ += now.keys[k] ? key + " up\n" + key + " down\n" : key + " down\n" + key + " up\n";
        } else if (now.keys[k] != last_.keys[k]) {
            buffer_ += key + (now.keys[k] ? " down\n" : " up\n");
        }
    }
}

void ScenarioRecorder::write_pad(const InputFrame& frame) {
    const PadState& now = frame.pad;
    if (now.connected != last_pad_.connected) {
        line(now.connected ? "input pad connect" : "input pad disconnect");
        last_pad_ = PadState{};  // both connecting and pulling out start from a pad at rest
        last_pad_.connected = now.connected;
    }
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
        const std::string button = std::string("input pad ") + scenario::pad_button_name(PadButton(b));
        if (frame.pad_went_down[b] && now.buttons[b] == last_pad_.buttons[b]) {
            buffer_ += now.buttons[b] ? button + " up\n" + button + " down\n" : button + " down\n" + button + " up\n";
        } else if (now.buttons[b] != last_pad_.buttons[b]) {
            buffer_ += button + (now.buttons[b] ? " down\n" : " up\n");
        }
    }
    last_pad_ = now;
}

void ScenarioRecorder::frame(const InputFrame& now, double dt) {
    if (fd_ < 0) return;
    buffer_.clear();
    if (now.screen_size != last_.screen_size) {
        buffer_ += "screen " + std::to_string(int(now.screen_size.x)) + " " + std::to_string(int(now.screen_size.y)) + "\n";
    }
    write_pointer(now);
    write_touches(now);
    write_keys(now);
    if (now.wheel != 0.0f) buffer_ += "input wheel " + format_number(now.wheel) + "\n";
    if (!now.text.empty()) buffer_ += "input type " + scenario::quote(now.text) + "\n";
    write_pad(now);
    char step[48];
    std::snprintf(step, sizeof step, "step %.6f\n", std::clamp(dt, 0.0, 1.0));
    buffer_ += step;
    pending_ += buffer_;
    if (Clock::now() - last_flush_ >= flush_every_) flush();

    last_.pointer_down = now.pointer_down;
    last_.pointer_position = now.pointer_position;
    last_.touches.assign(now.touches.begin(), now.touches.end());
    last_.keys = now.keys;
    last_.screen_size = now.screen_size;
}

bool ScenarioRecorder::close(std::string* error) {
    if (fd_ >= 0) {
        pending_ += "end-recording\n";
        flush();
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
