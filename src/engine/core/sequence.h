#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/ref.h"

namespace vb {

class Behaviour;
class Sequencer;
struct Time;

// A timed sequence: a coroutine that waits in game or real seconds between its steps.
//   Sequence blink() { show(); co_await wait(0.5); hide(); }
//   start_sequence(blink());
class Sequence {
public:
    struct promise_type {
        Sequence get_return_object() { return Sequence{Handle::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        enum class Until { Frame, GameTime, RealTime };
        Until until = Until::Frame;
        double resume_at = 0.0;
        std::uint64_t resume_frame = 0;
        const Time* time = nullptr;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Sequence& operator=(Sequence&& other) noexcept;
    ~Sequence();

    Handle release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

private:
    Handle handle_{};
};

struct WaitAwaiter {
    double seconds;
    bool real;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

struct NextFrameAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Waits `seconds` of scaled game time.
inline WaitAwaiter wait(double seconds) { return {seconds, false}; }
// Waits `seconds` of real time, untouched by the time scale; a pause of the world waits too.
inline WaitAwaiter wait_real(double seconds) { return {seconds, true}; }
// Resumes on the next frame's sequence pass.
inline NextFrameAwaiter next_frame() { return {}; }

// Runs every sequence and delayed call of a world, once per frame, after the per-frame hooks.
class Sequencer {
public:
    explicit Sequencer(const Time& time) : time_(time) {}
    ~Sequencer();
    Sequencer(const Sequencer&) = delete;
    Sequencer& operator=(const Sequencer&) = delete;

    void start(Behaviour& owner, Sequence sequence);
    void invoke_after(Behaviour& owner, double seconds, std::function<void()> fn, bool real = false);
    // Ends the owner's sequences and/or delayed calls without running them further.
    void stop_owner(const Behaviour& owner, bool sequences, bool delayed_calls);
    void run();
    std::size_t sequence_count() const;
    std::size_t delayed_call_count() const;

private:
    struct Running {
        Sequence::Handle handle;
        const Behaviour* owner;
        std::weak_ptr<const void> owner_alive;
    };
    struct Delayed {
        std::function<void()> fn;
        const Behaviour* owner;
        std::weak_ptr<const void> owner_alive;
        double due;
        bool real;
        bool cancelled;
    };
    bool ready(const Sequence::promise_type& p) const;
    // Resumes h; true when h was stopped or finished meanwhile and has been destroyed.
    bool resume_and_reap(Sequence::Handle h);
    void compact();
    void compact_unless_held();

    const Time& time_;
    std::vector<Running> running_;
    std::vector<Delayed> delayed_;
    // While a pass or a sequence's first step runs, ended entries stay in place (their handle
    // cleared) so that the indices held on the call stack stay valid; compaction waits.
    int compaction_holds_ = 0;
    struct InFlight {
        Sequence::Handle handle;
        bool stopped;
    };
    std::vector<InFlight> in_flight_;  // handles whose step is on the call stack right now
};

}  // namespace vb
