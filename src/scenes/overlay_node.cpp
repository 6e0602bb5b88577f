#include "scenes/overlay_node.h"

#include "engine/audio/audio_source.h"
#include "engine/ui/canvas.h"
#include "scenes/ui_kit.h"
#include "ui/Captions.h"
#include "ui/FrameCounter.h"
#include "ui/SoundManager.h"

namespace vb::game {
namespace {

using namespace ui_kit;
using namespace style;

// Over the screens and their save mark, under the settings panel's gear and the house ads.
constexpr int kOverlaySortingOrder = 60;

void build_captions(World& world, Node& canvas, SoundManager& sound) {
    auto& captions = canvas.add<Captions>();
    // In the lower third, clear of the aim dot in the middle, the bench's part buttons and the
    // ad banner below; three lines at most.
    Node& pnl = element(world, canvas, "CaptionPnl", kBottom, {0.0f, 222.0f}, {420.0f, 100.0f});
    panel(world, pnl, kNight, kPanelRadius).set_raycast_target(false);
    Node& text = stretched(world, pnl, "CaptionTxt", 8.0f);
    captions.CaptionTxt = &plain_label(text, "", kHintSize, kWhite);
    pnl.set_active(false);
    captions.CaptionPnl = &pnl;
    auto cue = [&](Ref<AudioSource>& source, const char* text) { captions.cues.push_back({source, text, 0}); };
    cue(sound._Stamp, "captions.stamp");
    cue(sound._CoinCollect, "captions.coins");
    cue(sound._CoverOpen, "captions.cover");
    cue(sound._Install_Remove_Scan, "captions.scan");
    cue(sound._antiVirusScan, "captions.scan");
}

void build_frame_counter(World& world, Node& canvas) {
    auto& counter = canvas.add<FrameCounter>();
    Node& pnl = element(world, canvas, "CounterPnl", kTopLeft, {8.0f, -8.0f}, {190.0f, 34.0f});
    panel(world, pnl, kNight, 10).set_raycast_target(false);
    Node& text = stretched(world, pnl, "CounterTxt", 4.0f);
    counter.CounterTxt = &label(text, "", 20.0f, kWhite);
    pnl.set_active(false);
    counter.CounterPnl = &pnl;
}

}  // namespace

void build_overlay(World& world, Node& root, SoundManager& sound) {
    Node& canvas = world.create_node("OverlayCanvas", &root);
    canvas.add<Canvas>().set_sorting_order(kOverlaySortingOrder);
    build_captions(world, canvas, sound);
    build_frame_counter(world, canvas);
}

}  // namespace vb::game
