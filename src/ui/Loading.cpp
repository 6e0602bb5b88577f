/*
 * Takes the player from the title to the game scene, with a profile step in between when none is
 * saved. Next leaves the title and either calls loading at once or types the welcome text, after
 * which the panel grows in. The Update methods write each choice to the store as it is made, and
 * UpdateName also marks the profile as set. CloseProfilePnl shrinks the panel and then calls
 * loading, where both ways meet and which starts the scene load a single time.
 */
#include "ui/Loading.h"

#include "core/GlobalValues.h"
#include "core/SavedKeys.h"
#include "engine/ads/analytics.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/store/pref_store.h"
#include "engine/tween/tweens.h"
#include "engine/ui/choice_list.h"
#include "engine/ui/image.h"
#include "engine/ui/text_catalogue.h"
#include "engine/ui/text_field.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_tweens.h"
#include "ui/SoundManager.h"
#include "ui/profile_name.h"

namespace {

constexpr float kTitleTime = 1.0f;
constexpr float kPanelFadeTime = 1.0f;
constexpr float kWelcomeRevealTime = 2.0f;
constexpr float kWelcomeSlideX = -450.0f;
constexpr float kPanelGrowTime = 0.7f;
constexpr float kNameRowTime = 1.0f;
constexpr float kNameRowDelay = 0.5f;
constexpr float kCloseTextTime = 0.5f;
constexpr float kClosePanelTime = 0.7f;
constexpr float kClosePanelDelay = 0.5f;
// Closing shrinks things to this scale and then switches them off, so they never shrink to
// nothing.
constexpr float kShrunk = 0.3f;

// The rows a picture choice grows in: child, delay, time.
struct RowGrow {
    std::size_t child;
    float delay;
    float time;
};
// Counted from the choice, row 1 grows from 0.5 to 1.5 s, row 2 from 1.0 to 2.0 s and row 3 from
// 3.0 to 3.5 s. Child 4, the confirm button, is left to UpdateName or NameTyped.
constexpr RowGrow kPictureRows[] = {{1, 0.5f, 1.0f}, {2, 1.0f, 1.0f}, {3, 3.0f, 0.5f}};
constexpr float kPictureRowScale = 0.7f;
// On the desktop the rows follow the panel in at once, a beat apart, and the confirm button
// grows in as soon as it can be used.
constexpr RowGrow kRowsInTurn[] = {{1, 0.3f, 0.6f}, {2, 0.5f, 0.6f}, {3, 0.7f, 0.5f}};
constexpr float kConfirmGrowTime = 0.3f;

SoundManager* sounds() { return SoundManager::instance; }

}  // namespace

void Loading::on_created() {
    vb::Image* fill = TitleFill.get();
    if (!fill) return;
    // The callback keeps its own reference and tests it, as the title may be gone by the time the
    // fill ends.
    vb::Ref<vb::Node> title = Title;
    vb::ui_tweens::fill(*fill, 1.0f, kTitleTime)
        .on_complete([this, title] {
            if (title)
                world().service<vb::Tweens>().scale(*title, vb::Vec3(1.0f), kTitleTime).ease(vb::Ease::InOutQuad);
        })
        .owned_by(lifetime());
}

void Loading::on_enabled() { vb::Analytics::initialise(); }

void Loading::Next() {
    if (vb::Image* fill = TitleFill.get()) {
        if (vb::Node* screen = fill->node().parent()) screen->set_active(false);
    }
    // A missing key reads as 0, so a first run falls through to the profile.
    if (GlobalValues::Store().get_int(SavedKeys::isProfileSet, 0) != 0) {
        loading();
        return;
    }
    if (vb::Image* fill = TitleFill.get()) fill->node().set_active(false);
    if (vb::TextLabel* txt = Txt.get()) txt->node().set_position(vb::Vec3(0.0f));
    if (SoundManager* s = sounds()) s->TextTypeSound();
    Set_Instruction(vb::tr(world(), kWelcome));
}

void Loading::Set_Instruction(const std::string& Msg) {
    vb::Node* panel = InstructionPnl.get();
    if (panel) {
        if (vb::Image* image = panel->get<vb::Image>()) vb::ui_tweens::fade(*image, 1.0f, kPanelFadeTime);
    }
    vb::TextLabel* txt = Txt.get();
    if (!txt) return;
    vb::Ref<vb::Node> panel_ref(panel);
    vb::Ref<vb::TextLabel> txt_ref(txt);
    // The panel waits for the whole text: it starts to grow when the 2 s of typing end, while the
    // text slides left to make room.
    vb::ui_tweens::reveal(*txt, Msg, kWelcomeRevealTime)
        .on_complete([this, panel_ref, txt_ref] {
            vb::Tweens& tweens = world().service<vb::Tweens>();
            if (txt_ref) tweens.move_local_x(txt_ref->node(), kWelcomeSlideX, kPanelGrowTime);
            if (SoundManager* s = sounds()) s->_PanelOpenSound();
            if (panel_ref) tweens.scale(*panel_ref, vb::Vec3(1.0f), kPanelGrowTime).ease(vb::Ease::InOutQuad);
            if (rowsGrowWithPanel) GrowRowsInTurn();
        })
        .owned_by(lifetime());
}

void Loading::GrowRowsInTurn() {
    vb::Node* panel = InstructionPnl.get();
    if (!panel) return;
    // The delays overlap, so row 2 starts at 0.5 s while row 1, running from 0.3 to 0.9 s, is
    // still growing. A missing child is skipped without holding up the others.
    for (const RowGrow& row : kRowsInTurn) {
        vb::Node* child = panel->child(row.child);
        if (!child) continue;
        vb::tweens::scale_to(
            *child,
            {{"scale", vb::Vec3(kPictureRowScale)}, {"easetype", "spring"}, {"delay", row.delay}, {"time", row.time}});
    }
}

void Loading::NameTyped(const std::string& typed) {
    // Acts once, at the first non-empty text. Clearing the name afterwards does not take the
    // button away again.
    if (!rowsGrowWithPanel || confirm_shown_ || typed.empty()) return;
    vb::Node* panel = InstructionPnl.get();
    vb::Node* confirm = panel ? panel->child(4) : nullptr;
    if (!confirm) return;
    // Set only once the button is found, so a call that finds none leaves the next one free to
    // try. UpdateName reads this flag too.
    confirm_shown_ = true;
    world().service<vb::Tweens>().scale(*confirm, vb::Vec3(1.0f), kConfirmGrowTime).ease(vb::Ease::OutQuad);
}

void Loading::UpdateProfilePic(vb::ChoiceList& choice) {
    if (SoundManager* s = sounds()) s->ClickBtnSound();
    GlobalValues::Store().set_int(SavedKeys::UserProfile, choice.value());
    vb::Node* panel = InstructionPnl.get();
    if (!panel) return;
    for (const RowGrow& row : kPictureRows) {
        vb::Node* child = panel->child(row.child);
        if (!child) continue;
        vb::tweens::scale_to(
            *child,
            {{"scale", vb::Vec3(kPictureRowScale)}, {"easetype", "spring"}, {"delay", row.delay}, {"time", row.time}});
    }
}

void Loading::UpdateGender(vb::ChoiceList& choice) {
    if (SoundManager* s = sounds()) s->ClickBtnSound();
    GlobalValues::Store().set_int(SavedKeys::UserGender, choice.value());
}

void Loading::UpdateName(vb::TextField& field) {
    save_profile_name(field.text());
    if (vb::Node* panel = InstructionPnl.get()) {
        vb::Node* row = panel->child(4);
        // Shown already on the desktop: growing it again would start it from where it stands.
        if (row && !confirm_shown_) {
            world()
                .service<vb::Tweens>()
                .scale(*row, vb::Vec3(1.0f), kNameRowTime)
                .delay(kNameRowDelay)
                .ease(vb::Ease::InOutQuad);
        }
    }
    // From here on Next skips the profile, even if the panel was never confirmed. The name is
    // saved first, so the flag never stands without that step having run.
    GlobalValues::Store().set_int(SavedKeys::isProfileSet, 1);
}

void Loading::CloseProfilePnl() {
    if (SoundManager* s = sounds()) s->ClickBtnSound();
    // The text shrinks during the first 0.5 s and the panel from 0.5 to 1.2 s, so one follows the
    // other. With the 5 s wait in loading, the game scene is requested about 6.2 s after the
    // press.
    vb::Tweens& tweens = world().service<vb::Tweens>();
    if (vb::TextLabel* txt = Txt.get()) {
        vb::Ref<vb::Node> node(&txt->node());
        tweens.scale(txt->node(), vb::Vec3(kShrunk), kCloseTextTime).on_complete([node] {
            if (node) node->set_active(false);
        });
    }
    vb::Node* panel = InstructionPnl.get();
    // With no panel there is no tween to wait for, so loading starts directly instead of from its
    // completion.
    if (!panel) {
        loading();
        return;
    }
    tweens.scale(*panel, vb::Vec3(kShrunk), kClosePanelTime)
        .delay(kClosePanelDelay)
        .on_complete([this] { loading(); })
        .owned_by(lifetime());
}

// One load per run: a second press of a control that gets here (the confirm button while its
// panel shrinks, or Next from a script) must not load the game scene twice.
void Loading::loading() {
    if (loading_started_) return;
    loading_started_ = true;
    if (vb::Node* panel = InstructionPnl.get()) panel->set_active(false);
    if (vb::Node* anim = LoadingAnim.get()) anim->set_active(true);
    // The scene is requested only after kLoadingTime, which gives the animation its 5 s on screen.
    invoke_after(kLoadingTime, [this] { world().load_scene(kGameScene); });
}
