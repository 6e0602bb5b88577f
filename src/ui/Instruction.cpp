/*
 * Shows one instruction at a time on a sliding panel and, independently of it, short toasts,
 * typing each message out gradually. Set_Instruction stores the message, then shows it or, while a
 * full-screen ad is up, leaves it for on_frame to show once the ad is gone. Each showing takes a
 * new number from instructionShown_ or toastShown_, and delayed work that carries an older number
 * does nothing, so it need not be cancelled. The steps are chained: the end of the typing starts a
 * timer, and that timer closes the panel or toast.
 */
#include "ui/Instruction.h"

#include <cmath>

#include "core/GlobalValues.h"
#include "core/SavedKeys.h"
#include "engine/ads/ad_service.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/store/pref_store.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text_catalogue.h"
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
// The ? tab brings the message back for as long as a new one stays down.
constexpr double kHoldAfterShow = kInstructionRevealDelay + kRevealTime + kHoldAfterReveal;
constexpr float kToastFadeTime = 0.8f;

void type_sound() {
    if (SoundManager::instance) SoundManager::instance->TextTypeSound();
}

void show(const vb::Ref<vb::Node>& node, bool visible) {
    if (vb::Node* n = node.get()) n->set_active(visible);
}

// Types `message` into `label` over `time` seconds after `delay`, for as long as `*current` still
// equals `mine`; the tween lives as long as the label does.
vb::Tween reveal(vb::World& world, vb::TextLabel& label, std::string message, float time, float delay,
                 const std::uint32_t* current, std::uint32_t mine) {
    vb::Ref<vb::TextLabel> target(&label);
    int total = vb::visible_length(message, true);
    // A message from the catalogue goes on being typed in the new language when the language changes.
    const vb::TextCatalogue& texts = vb::texts_of(world);
    // An empty id marks a message that did not come from the catalogue; such text is typed as
    // given, whatever the language becomes.
    const std::string* found = texts.id_of(message);
    std::string id = found ? *found : std::string();
    std::uint64_t generation = texts.generation();
    vb::World* w = &world;
    return world.service<vb::Tweens>()
        .progress(
            time,
            [target, message = std::move(message), total, current, mine, id = std::move(id), generation,
             w](float t) mutable {
                // An overtaken tween stops writing but is not cancelled here, so the completion
                // callbacks of the callers compare the number again.
                if (*current != mine) return;
                if (!id.empty() && vb::texts_of(*w).generation() != generation) {
                    generation = vb::texts_of(*w).generation();
                    message = vb::tr(*w, id);
                    total = vb::visible_length(message, true);
                }
                // The small addition keeps float rounding from losing a character: a product of
                // 19.99999 still gives 20. With 40 visible characters, t = 0.5 shows 20.
                const int shown = static_cast<int>(std::floor(t * static_cast<float>(total) + 1e-4f));
                target->set_text(vb::visible_prefix(message, shown, true));
            },
            label.lifetime())
        .ease(vb::Ease::Linear)
        .delay(delay);
}

bool full_screen_ad_up(vb::World& world) { return vb::ad_service(world).full_screen_ad_showing(); }

}  // namespace

std::int32_t Instruction::isInstruction() { return GlobalValues::Store().get_int(SavedKeys::isInstruction, 0); }

void Instruction::setisInstruction(std::int32_t value) {
    GlobalValues::Store().set_int(SavedKeys::isInstruction, value);
}

void Instruction::on_created() {
    instance = this;
    // Children are found by position: 0 the text, 1 the OK button, 2 the tab. Reordering them in
    // the scene breaks this.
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
    // A newer Instruction may have taken the pointer already; destroying the older one must not
    // clear it.
    if (instance == this) instance = nullptr;
}

void Instruction::SlidePanelTo(float y) {
    vb::UiRect* rect = InstructionPnlRect.get();
    if (!rect) return;
    vb::Ref<vb::UiRect> target(rect);
    vb::Tween slide = world().service<vb::Tweens>().value([target] { return target->anchored_y(); },
                                                          [target](float v) { target->set_anchored_y(v); }, y,
                                                          kSlideTime, rect->lifetime());
    // The exact comparison holds because callers pass the constant itself. The tab returns only
    // after the panel has slid out, and not if a newer message took the panel meanwhile.
    if (y == kHiddenY) {
        const std::uint32_t mine = instructionShown_;
        slide
            .on_complete([this, mine] {
                if (mine == instructionShown_) show(OnOffbtn, true);
            })
            .owned_by(lifetime());
    }
}

void Instruction::on_frame() {
    if (full_screen_ad_up(world())) {
        // Runs once per ad: the waiting flag stops the number from rising on every frame the ad
        // stays up.
        if (instructionDown_ && !instructionWaiting_) {
            instructionWaiting_ = true;
            ++instructionShown_;  // its timers stand still under the card
        }
        return;
    }
    if (!instructionWaiting_) return;
    instructionWaiting_ = false;
    ShowInstructionNow(currentInstruction_);
}

void Instruction::Set_Instruction(const std::string& Msg, bool isClicked) {
    // The saved switch silences only messages the player did not ask for; isClicked passes it.
    if (!isClicked && isInstruction() != 0) return;
    currentInstruction_ = Msg;
    // Under an ad card the player could read none of it: it waits for the card to close.
    if (full_screen_ad_up(world())) {
        // Of several messages arriving under one ad only the last is kept, since each overwrites
        // currentInstruction_.
        instructionWaiting_ = true;
        ++instructionShown_;
        return;
    }
    instructionWaiting_ = false;
    ShowInstructionNow(Msg);
}

void Instruction::ShowInstructionNow(const std::string& Msg) {
    const std::uint32_t mine = ++instructionShown_;
    instructionDown_ = true;
    type_sound();
    vb::TextLabel* text = InstructionTxt.get();
    // Typing starts 0.7 s after the slide begins, so without this the previous message would ride
    // down with the panel.
    if (text) text->set_text("");
    SlidePanelTo(kShownY);
    show(OnOffbtn, false);
    if (!text) return;
    // Typing ends at 0.7 + 2.0 = 2.7 s and the panel starts to close at 4.7 s.
    reveal(world(), *text, Msg, kRevealTime, kInstructionRevealDelay, &instructionShown_, mine)
        .on_complete([this, mine] {
            invoke_after(kHoldAfterReveal, [this, mine] {
                if (mine == instructionShown_) CloseInstructionPnl();
            });
        })
        .owned_by(lifetime());
}

// Brings the panel down with whatever text its label still holds, without typing it again. The new
// number also retires any closing timer still pending.
void Instruction::showInstruction() {
    const std::uint32_t mine = ++instructionShown_;
    instructionDown_ = true;
    SlidePanelTo(kShownY);
    show(OnOffbtn, false);
    invoke_after(kHoldAfterShow, [this, mine] {
        if (mine == instructionShown_) CloseInstructionPnl();
    });
}

void Instruction::CloseInstructionPnl() {
    instructionDown_ = false;
    SlidePanelTo(kHiddenY);
}

void Instruction::Set_Toast(const std::string& Msg) {
    const std::uint32_t mine = ++toastShown_;
    type_sound();
    vb::TextLabel* text = ToastTxt.get();
    if (text) text->set_text("");
    // An earlier fade leaves the image at alpha 0; full white makes the toast visible again.
    if (vb::Image* img = ToastImg.get()) img->set_color(vb::Vec4(1.0f));
    show(ToastPnl, true);
    if (!text) return;
    reveal(world(), *text, Msg, kRevealTime, kToastRevealDelay, &toastShown_, mine)
        .on_complete([this, mine] {
            invoke_after(kHoldAfterReveal, [this, mine] {
                if (mine == toastShown_) CloseToastPnl();
            });
        })
        .owned_by(lifetime());
}

void Instruction::CloseToastPnl() {
    vb::Image* img = ToastImg.get();
    if (!img) {
        show(ToastPnl, false);
        return;
    }
    vb::Ref<vb::Image> target(img);
    // Closing reads the number without raising it. A toast set during the fade raises it, which
    // stops this fade from dimming or hiding the new one.
    const std::uint32_t mine = toastShown_;
    world()
        .service<vb::Tweens>()
        .value([target] { return target->alpha(); },
               [this, target, mine](float a) {
                   if (mine == toastShown_) target->set_alpha(a);
               },
               0.0f, kToastFadeTime, img->lifetime())
        .on_complete([this, mine] {
            if (mine == toastShown_) show(ToastPnl, false);
        })
        .owned_by(lifetime());
}

void Instruction::ActiveParticle(int indx) {
    // An index outside the list leaves the marker where it is; with three spots, 0 to 2 are
    // accepted.
    if (indx < 0 || indx >= static_cast<int>(ParticlePos.size())) return;
    vb::Node* marker = Particle.get();
    vb::Node* spot = ParticlePos[static_cast<std::size_t>(indx)].get();
    if (marker && spot) marker->set_position(spot->position());
}
