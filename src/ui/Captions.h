#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace vb {
class Bindings;
class AudioSource;
class Node;
class TextLabel;
}  // namespace vb

// A sound a caption follows and the catalogue id of its line.
struct CaptionCue {
    vb::Ref<vb::AudioSource> source;
    std::string text_id;
    std::uint32_t heard = 0;  // the source's starts already seen
};

// With captions on, a short line on screen for each sound that tells the player something (the
// stamp, the coins, the cover, a scan), for those who play without hearing it. A sound that
// repeats while its line is up keeps that line up rather than adding another.
class Captions : public vb::Behaviour {
public:
    std::vector<CaptionCue> cues;
    vb::Ref<vb::Node> CaptionPnl;  // shown while a line is up
    vb::Ref<vb::TextLabel> CaptionTxt;

    static constexpr float kShownFor = 2.5f;  // seconds of play; a pause holds them
    static constexpr std::size_t kMaxLines = 3;

    // The lines up now, oldest first.
    std::size_t line_count() const { return count_; }

protected:
    void on_after_frame() override;

private:
    struct Line {
        std::size_t cue = 0;
        double until = 0.0;
    };
    void show(std::size_t cue, double now);
    void drop_expired(double now);
    void write_lines();

    std::array<Line, kMaxLines> lines_{};
    std::size_t count_ = 0;
    bool changed_ = false;
};

// What scripts may reach of Captions (Captions_bindings.cpp).
void bind_Captions(vb::Bindings& bindings);
