#include "engine/core/sequence.h"

#include <algorithm>
#include <cstdio>
#include <exception>

#include "engine/core/behaviour.h"
#include "engine/core/time.h"

namespace vb {
namespace {
// Accumulated frame times drift by a few ulps; a wait of 0.5 s must end on frame 30, not 31.
constexpr double kTimeSlack = 1e-7;
}  // namespace

void Sequence::promise_type::unhandled_exception() {
    std::fputs("fatal: a timed sequence threw an exception\n", stderr);
    std::terminate();
}

Sequence& Sequence::operator=(Sequence&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Sequence::~Sequence() {
    if (handle_) handle_.destroy();
}

void WaitAwaiter::await_suspend(Sequence::Handle h) const noexcept {
    auto& p = h.promise();
    p.until = real ? Sequence::promise_type::Until::RealTime : Sequence::promise_type::Until::GameTime;
    p.resume_at = (real ? p.time->play_now : p.time->now) + seconds;
}

void NextFrameAwaiter::await_suspend(Sequence::Handle h) const noexcept {
    auto& p = h.promise();
    p.until = Sequence::promise_type::Until::Frame;
    p.resume_frame = p.time->frame + (p.time->in_frame ? 1 : 0);
}

Sequencer::~Sequencer() {
    // Frames still suspended are simply freed; their owners are gone with the world.
    for (auto& r : running_) {
        if (r.handle) r.handle.destroy();
    }
}

void Sequencer::start(Behaviour& owner, Sequence sequence) {
    Sequence::Handle h = sequence.release();
    if (!h) return;
    h.promise().time = &time_;
    running_.push_back({h, &owner, owner.lifetime().watch()});
    const std::size_t index = running_.size() - 1;
    // Like any step of the owner, the sequence runs at once up to its first wait. That step may
    // stop sequences (its own among them) or start more; entries only ever get appended while
    // it runs, so `index` still names this sequence afterwards.
    ++compaction_holds_;
    const bool ended = resume_and_reap(h);
    --compaction_holds_;
    if (ended) running_[index].handle = {};
    compact_unless_held();
}

bool Sequencer::resume_and_reap(Sequence::Handle h) {
    // A step may stop its own sequence (through its owner); the frame is then destroyed here,
    // once the step has returned, never while it runs.
    in_flight_.push_back({h, false});
    h.resume();
    const bool stopped = in_flight_.back().stopped;
    in_flight_.pop_back();
    if (stopped || h.done()) {
        h.destroy();
        return true;
    }
    return false;
}

void Sequencer::invoke_after(Behaviour& owner, double seconds, std::function<void()> fn, bool real) {
    const double base = real ? time_.play_now : time_.now;
    delayed_.push_back({std::move(fn), &owner, owner.lifetime().watch(), base + seconds, real, false});
}

void Sequencer::stop_owner(const Behaviour& owner, bool sequences, bool delayed_calls) {
    for (auto& r : running_) {
        if (!sequences) break;
        if (r.owner == &owner && r.handle) {
            auto flying = std::find_if(in_flight_.begin(), in_flight_.end(),
                                       [&](const InFlight& f) { return f.handle == r.handle; });
            if (flying != in_flight_.end()) {
                flying->stopped = true;
            } else {
                r.handle.destroy();
            }
            r.handle = {};
        }
    }
    if (delayed_calls) {
        for (auto& d : delayed_) {
            if (d.owner == &owner) d.cancelled = true;
        }
    }
    compact_unless_held();
}

bool Sequencer::ready(const Sequence::promise_type& p) const {
    switch (p.until) {
        case Sequence::promise_type::Until::Frame:
            return time_.frame >= p.resume_frame;
        case Sequence::promise_type::Until::GameTime:
            return time_.now + kTimeSlack >= p.resume_at;
        case Sequence::promise_type::Until::RealTime:
            return time_.play_now + kTimeSlack >= p.resume_at;
    }
    return false;
}

void Sequencer::run() {
    ++compaction_holds_;
    // Entries added during the pass wait for the next frame; indices stay valid as we only append.
    const std::size_t sequences = running_.size();
    for (std::size_t i = 0; i < sequences; ++i) {
        if (!running_[i].handle) continue;
        if (running_[i].owner_alive.expired()) {
            running_[i].handle.destroy();
            running_[i].handle = {};
            continue;
        }
        if (!ready(running_[i].handle.promise())) continue;
        if (resume_and_reap(running_[i].handle)) running_[i].handle = {};
    }
    const std::size_t calls = delayed_.size();
    for (std::size_t i = 0; i < calls; ++i) {
        Delayed& d = delayed_[i];
        if (d.cancelled) continue;
        if (d.owner_alive.expired()) {
            d.cancelled = true;
            continue;
        }
        const double clock = d.real ? time_.play_now : time_.now;
        if (clock + kTimeSlack < d.due) continue;
        d.cancelled = true;
        auto fn = std::move(d.fn);
        fn();  // may append to delayed_, so `d` is not used past this point
    }
    --compaction_holds_;
    compact_unless_held();
}

void Sequencer::compact_unless_held() {
    if (compaction_holds_ == 0) compact();
}

void Sequencer::compact() {
    std::erase_if(running_, [](const Running& r) { return !r.handle; });
    std::erase_if(delayed_, [](const Delayed& d) { return d.cancelled; });
}

std::size_t Sequencer::sequence_count() const {
    return std::count_if(running_.begin(), running_.end(), [](const Running& r) { return bool(r.handle); });
}

std::size_t Sequencer::delayed_call_count() const {
    return std::count_if(delayed_.begin(), delayed_.end(), [](const Delayed& d) { return !d.cancelled; });
}

}  // namespace vb
