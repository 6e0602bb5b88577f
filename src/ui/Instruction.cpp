/*
 * Drives the instruction strip, the toast and the table marker, with one tween or timer leading to
 * the next. A message clears its label, brings its panel into view, is typed out after a short
 * delay, is held, and then closes its own panel. The strip moves between two heights, while the
 * toast stays in place and fades. Callbacks that use this object are owned by its lifetime, and
 * tweens on a label, rectangle or image by the lifetime of what they change.
 */
#include "ui/Instruction.h"

#include <cmath>

#include "core/GlobalValues.h"
#include "core/SavedKeys.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/store/pref_store.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_rect.h"
#include "ui/SoundManager.h"

Instruction* Instruction::instance = nullptr;

namespace {

constexpr float kSlideTime = 1.0f;
constexpr float kInstructionRevealDelay = 0.7f;
constexpr float kToastRevealDelay = 0.5f;
constexpr float kRevealTime = 2.0f;
constexpr double kHoldAfterReveal = 2.0;
constexpr double kHoldAfterShow = 2.0;
constexpr float kToastFadeTime = 0.8f;

void type_sound() {
    if (SoundManager::instance) SoundManager::instance->TextTypeSound();
}

// An empty reference is passed over, so a scene may leave out any of the optional nodes.
void show(const vb::Ref<vb::Node>& node, bool visible) {
    if (vb::Node* n = node.get()) n->set_active(visible);
}

// Types `message` into `label` over `time` seconds after `delay`; the tween lives as long as the
// label does.
vb::Tween reveal(vb::World& world, vb::TextLabel& label, std::string message, float time, float delay) {
    vb::Ref<vb::TextLabel> target(&label);
    // Counted before the message is moved into the callback below.
    const int total = vb::visible_length(message, true);
    return world.service<vb::Tweens>()
        .progress(time,
                  [target, message = std::move(message), total](float t) {
                      // The small addition keeps rounding from holding back a character: a product
                      // of 2.99999 counts as 3. With 20 visible characters, t = 0.5 shows 10 and t
                      // = 1 shows all 20.
                      const int shown = static_cast<int>(std::floor(t * static_cast<float>(total) + 1e-4f));
                      target->set_text(vb::visible_prefix(message, shown, true));
                  },
                  label.lifetime())
        .ease(vb::Ease::Linear)
        .delay(delay);
}

}  // namespace

// A missing key reads as 0, so a new player gets the instructions.
std::int32_t Instruction::isInstruction() { return GlobalValues::Store().get_int(SavedKeys::isInstruction, 0); }

void Instruction::setisInstruction(std::int32_t value) { GlobalValues::Store().set_int(SavedKeys::isInstruction, value); }

// The panels' children are found by position: 0 is the text, and on the strip 1 is the OK button
// and 2 the on/off button. Reordering them in the scene breaks these links.
void Instruction::on_created() {
    instance = this;
    if (vb::Node* panel = InstructionPnl.get()) {
        if (vb::Node* c = panel->child(0)) InstructionTxt = c->get<vb::TextLabel>();
        Okbtn = panel->child(1);
        OnOffbtn = panel->child(2);
        InstructionPnlRect = panel->get<vb::UiRect>();
    }
    if (vb::Node* toast = ToastPnl.get()) {
        if (vb::Node* c = toast->child(0)) ToastTxt = c->get<vb::TextLabel>();
        ToastPnlRect = toast->get<vb::UiRect>();
        ToastImg = toast->get<vb::Image>();
    }
}

void Instruction::on_destroyed() {
    // Clears the pointer only if it is still this object's, so an instance created later keeps its
    // place.
    if (instance == this) instance = nullptr;
}

void Instruction::SlidePanelTo(float y) {
    vb::UiRect* rect = InstructionPnlRect.get();
    if (!rect) return;
    vb::Ref<vb::UiRect> target(rect);
    vb::Tween slide = world().service<vb::Tweens>().value([target] { return target->anchored_y(); },
                                                          [target](float v) { target->set_anchored_y(v); }, y,
                                                          kSlideTime, rect->lifetime());
    // The exact comparison of floats holds because callers pass the constant itself, never a
    // computed height. The on/off button comes back only when the strip has finished sliding away.
    if (y == kHiddenY) {
        slide.on_complete([this] { show(OnOffbtn, true); }).owned_by(lifetime());
    }
}

void Instruction::Set_Instruction(const std::string& Msg, bool isClicked) {
    // With the saved switch at 1, a call with isClicked false stops here, before any sound or
    // movement; a call with true goes on.
    if (!isClicked && isInstruction() != 0) return;
    type_sound();
    vb::TextLabel* text = InstructionTxt.get();
    if (text) text->set_text("");
    SlidePanelTo(kShownY);
    show(OnOffbtn, false);
    if (!text) return;
    // Typing starts at 0.7 s and ends at 2.7 s; after the 2 s hold the strip starts to close at
    // 4.7 s.
    reveal(world(), *text, Msg, kRevealTime, kInstructionRevealDelay)
        .on_complete([this] { invoke_after(kHoldAfterReveal, [this] { CloseInstructionPnl(); }); })
        .owned_by(lifetime());
}

// Brings back the strip with whatever text it last held, without typing it again. The 2 s are
// counted from the call, so 1 s of them goes on the slide down.
void Instruction::showInstruction() {
    SlidePanelTo(kShownY);
    show(OnOffbtn, false);
    invoke_after(kHoldAfterShow, [this] { CloseInstructionPnl(); });
}

void Instruction::CloseInstructionPnl() { SlidePanelTo(kHiddenY); }

void Instruction::Set_Toast(const std::string& Msg) {
    type_sound();
    vb::TextLabel* text = ToastTxt.get();
    if (text) text->set_text("");
    // Full white also restores the alpha that the last fade-out took to 0.
    if (vb::Image* img = ToastImg.get()) img->set_color(vb::Vec4(1.0f));
    show(ToastPnl, true);
    if (!text) return;
    reveal(world(), *text, Msg, kRevealTime, kToastRevealDelay)
        .on_complete([this] { invoke_after(kHoldAfterReveal, [this] { CloseToastPnl(); }); })
        .owned_by(lifetime());
}

// The panel is switched off only after its image has faded; without an image there is nothing to
// fade, so it goes at once.
void Instruction::CloseToastPnl() {
    vb::Image* img = ToastImg.get();
    if (!img) {
        show(ToastPnl, false);
        return;
    }
    vb::Ref<vb::Image> target(img);
    world()
        .service<vb::Tweens>()
        .value([target] { return target->alpha(); }, [target](float a) { target->set_alpha(a); }, 0.0f, kToastFadeTime,
               img->lifetime())
        .on_complete([this] { show(ToastPnl, false); })
        .owned_by(lifetime());
}

void Instruction::ActiveParticle(int indx) {
    // An index without an entry in ParticlePos leaves the marker where it is.
    if (indx < 0 || indx >= static_cast<int>(ParticlePos.size())) return;
    vb::Node* marker = Particle.get();
    vb::Node* spot = ParticlePos[static_cast<std::size_t>(indx)].get();
    if (marker && spot) marker->set_position(spot->position());
}
