// "Loading Scene": the title, the first-run profile panel and the loading animation, then
// "Game Scene".
#include "scenes/loading_scene.h"

#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/choice_list.h"
#include "engine/ui/text_field.h"
#include "engine/ui/ui_tweens.h"
#include "scenes/choice_picture.h"
#include "scenes/profile_pictures.h"
#include "scenes/sound_manager_node.h"
#include "scenes/ui_kit.h"
#include "ui/Loading.h"
#include "ui/ProfileManager.h"
#include "ui/SoundManager.h"
#include "ui/profile_name.h"

namespace vb::game {
namespace {

using namespace ui_kit;
using namespace style;

// While shown: the spinner turns and the bar fills over the time the load waits.
class LoadingAnimation : public Behaviour {
public:
    // Both references are filled in after the component is added, so on_enabled checks each before
    // using it.
    Ref<Node> spinner;
    Ref<Image> bar;

protected:
    void on_enabled() override {
        Tweens& tweens = world().service<Tweens>();
        // One full turn takes 1.2 seconds, 300 degrees a second. Linear easing keeps that speed
        // constant, so the jump back to the start angle on each restart does not show.
        if (spinner)
            tweens.rotate_local(*spinner, Vec3(0.0f, 0.0f, -360.0f), 1.2f, RotateMode::Exact)
                .ease(Ease::Linear)
                .loops(kForever, LoopType::Restart);
        if (bar) {
            // Emptied first, so that showing the animation again starts from zero and not from the
            // full bar of the last time.
            bar->set_fill_amount(0.0f);
            // The duration is Loading's own constant; a separate number here would let the bar and
            // the wait drift apart.
            ui_tweens::fill(*bar, 1.0f, float(Loading::kLoadingTime)).ease(Ease::Linear);
        }
    }
};

// Carries what the build functions make over to wire_loading. The pointers own nothing and stay
// null until the matching builder has run; wire_loading dereferences `next` and `profile`, so the
// title and the profile panel must be built before it.
struct LoadingUi {
    Node* title = nullptr;
    Image* title_fill = nullptr;
    Node* next = nullptr;
    Node* profile = nullptr;
    Node* loading_anim = nullptr;
    TextLabel* txt = nullptr;
};

void build_title(World& world, Node& canvas, LoadingUi& out, bool touch) {
    Node& screen = stretched(world, canvas, "TitleScreen");
    Node& title = element(world, screen, "Title", kCentre, {0.0f, 90.0f}, {900.0f, 200.0f});
    Node& name = element(world, title, "Name", kTop, {0.0f, 0.0f}, {900.0f, 130.0f});
    label(name, "VOLTBENCH", 110.0f, Vec4(1.0f)).set_style(kTextBold);
    Node& sub = element(world, title, "Subtitle", kBottom, {0.0f, 6.0f}, {900.0f, 48.0f});
    label(sub, TextId{"title.subtitle"}, 36.0f, kAccent);
    // The scale applies to the name and subtitle below this node too: the 900 by 200 block starts
    // out at 540 by 120. The bar and the button are children of the screen, so they keep their
    // size.
    title.set_local_scale(Vec3(0.6f));
    // The fill bar under the title: its background, then the fill on it.
    Node& track = element(world, screen, "TitleTrack", kCentre, {0.0f, -40.0f}, {620.0f, 18.0f});
    panel(world, track, kGlassTrack, 9).set_raycast_target(false);
    Node& fill = element(world, screen, "TitleFill", kCentre, {0.0f, -40.0f}, {620.0f, 18.0f});
    Image& fill_img = fill.add<Image>(kAccent);
    fill_img.set_raycast_target(false);
    // Starts empty; the image is passed on through title_fill for Loading to drive.
    fill_img.set_fill_amount(0.0f);
    // Touch changes only the wording here, tap or click; the button is the same.
    Node& next = button(world, screen, "Next", kCentre, {0.0f, -150.0f}, {320.0f, 80.0f}, kAccent,
                        TextId{touch ? "title.start_tap" : "title.start_click"}, 32.0f, kInk, kRoundButton);
    next.get<Image>()->set_color(kAccent);
    out.title = &title;
    out.title_fill = &fill_img;
    out.next = &next;
}

// Makes a captioned row and sets its starting scale: 1 shows it with the panel, 0 hides it while
// the node stays active. The scale takes in whatever is later put inside the row.
Node& profile_row(World& world, Node& panel, std::string name, float y, LabelText caption, float scale) {
    Node& r = list_row(world, panel, std::move(name), y, std::move(caption), kInk, kProfileRow);
    r.set_local_scale(Vec3(scale));
    return r;
}

// Puts a choice list at the row's right edge. Anchor and pivot are both on that edge, so a
// negative x moves the list inwards and `width` extends to the left.
ChoiceList& choice_in(World& world, Node& r, const char* name, Vec2 position, float width) {
    Node& c = element(world, r, name, kRight, position, {width, 60.0f});
    panel(world, c, Vec4(1.0f), 14);
    auto& choice = c.add<ChoiceList>();
    choice.set_caption(&label(stretched(world, c, "Caption", 8.0f), "", 30.0f, kInk));
    return choice;
}

// Child 0 the picture row (shown from the start), 1 gender, 2 name, 3 the hint, 4 the confirm
// button; 1 to 4 start at nothing and grow in as the profile is filled in.
void build_profile_panel(World& world, Node& canvas, LoadingUi& out, bool touch) {
    Node& pnl = element(world, canvas, "InstructionPnl", kCentre, {190.0f, 0.0f}, {720.0f, 560.0f});
    // Set again with zero alpha, so the background starts fully transparent whatever scale the
    // panel has.
    panel(world, pnl, kPaper, kPanelRadius).set_color(Vec4(kPaper.r, kPaper.g, kPaper.b, 0.0f));
    pnl.add<ProfileManager>();

    // The rows and the confirm button are addressed by child index, so they must be created in
    // this order. A new direct child belongs after them; controls go inside a row, where they do
    // not shift the count.
    Node& picture = profile_row(world, pnl, "PictureRow", -90.0f, TextId{"profile.picture"}, 1.0f);
    Node& avatar = element(world, picture, "Avatar", kRight, {-20.0f, 0.0f}, {120.0f, 120.0f});
    Image& avatar_img = avatar.add<Image>(Vec4(1.0f));
    avatar_img.set_raycast_target(false);
    // The avatar takes the 120 units that end 20 from the edge, so it reaches 140 inwards. The
    // list ends at 160, which leaves a gap of 20 between them.
    ChoiceList& pic = choice_in(world, picture, "UpdateProfilePic", {-160.0f, 0.0f}, 240.0f);
    for (const char* o : kProfilePictureNames) pic.add_option(o);
    // Ties the avatar image to the list, so the picture needs no handler in wire_loading.
    avatar.add<ChoicePicture>().Follow(pic, avatar_img);

    Node& gender_row = profile_row(world, pnl, "GenderRow", -210.0f, TextId{"profile.gender"}, 0.0f);
    ChoiceList& gender = choice_in(world, gender_row, "UpdateGender", {-20.0f, 0.0f}, 360.0f);
    for (const char* o : kGenders) gender.add_option(o);

    Node& name_row = profile_row(world, pnl, "NameRow", -310.0f, TextId{"profile.name"}, 0.0f);
    Node& f = element(world, name_row, "UpdateName", kRight, {-20.0f, 0.0f}, {360.0f, 60.0f});
    panel(world, f, Vec4(1.0f), 14);
    Node& placeholder = stretched(world, f, "Placeholder", 12.0f);
    label(placeholder, TextId{"profile.name_placeholder"}, 30.0f, kPlaceholder, TextAlign::Left).set_style(kTextItalic);
    // Same inset as the placeholder, so typed text begins where the placeholder stood: 336 by 36
    // units inside the 360 by 60 field.
    Node& typed = stretched(world, f, "Text", 12.0f);
    TextLabel& shown = label(typed, "", 30.0f, kInk, TextAlign::Left);
    // The field is one line high, so a long name must not break onto a second line.
    shown.set_wrapping(false);
    auto& field = f.add<TextField>();
    field.set_label(&shown);
    field.set_placeholder(&placeholder);
    field.set_max_length(kMaxProfileName);

    Node& hint = profile_row(world, pnl, "NameHint", -375.0f, "", 0.0f);
    text_child(world, hint, "Label", TextId{touch ? "profile.name_hint_touch" : "profile.name_hint"}, 28.0f, kGrey);

    Node& confirm = button(world, pnl, "CloseProfilePnl", kBottom, {0.0f, 36.0f}, {300.0f, 76.0f}, kGo,
                           TextId{"profile.confirm"}, 32.0f, kWhite, kRoundButton);
    confirm.set_local_scale(Vec3(0.0f));

    // Scales multiply down the tree, so the picture row stays hidden too, despite its own scale of
    // 1, until the panel grows.
    pnl.set_local_scale(Vec3(0.0f));
    out.profile = &pnl;
}

// Makes the welcome label with no text; Loading receives it as Txt.
void build_welcome(World& world, Node& canvas, LoadingUi& out) {
    Node& txt = element(world, canvas, "Txt", kCentre, {0.0f, 0.0f}, {360.0f, 260.0f});
    TextLabel& l = label(txt, "", 44.0f, Vec4(1.0f));
    l.set_style(kTextBold);
    out.txt = &l;
}

void build_loading_anim(World& world, Node& canvas, LoadingUi& out) {
    // One parent holds the spinner, caption and bar, so a single set_active shows or hides them
    // together.
    Node& anim = stretched(world, canvas, "LoadingAnim");
    Node& spinner = element(world, anim, "Spinner", kCentre, {0.0f, 40.0f}, {120.0f, 120.0f});
    spinner.add<Image>(Vec4(1.0f)).set_picture(world.pictures().find("LoadingSpinner"));
    Node& caption = element(world, anim, "Caption", kCentre, {0.0f, -70.0f}, {600.0f, 60.0f});
    label(caption, TextId{"loading.opening"}, 36.0f, Vec4(1.0f));
    Node& track = element(world, anim, "Track", kCentre, {0.0f, -130.0f}, {520.0f, 14.0f});
    panel(world, track, kGlassTrack, 7).set_raycast_target(false);
    Node& bar = element(world, anim, "Bar", kCentre, {0.0f, -130.0f}, {520.0f, 14.0f});
    Image& bar_img = bar.add<Image>(kAccent);
    auto& animation = anim.add<LoadingAnimation>();
    animation.spinner = &spinner;
    animation.bar = &bar_img;
    // Left inactive: the tweens start from on_enabled, so the bar begins to fill when the node is
    // shown, not while the scene is built.
    anim.set_active(false);
    out.loading_anim = &anim;
}

// Adds Loading, gives it the nodes it works on and connects the controls to its methods. The
// handlers hold it as a raw pointer, so each registration also names it as the owner.
void wire_loading(Node& root, const LoadingUi& ui, bool touch) {
    auto& loading = root.add<Loading>();
    // On the desktop the rows come in along with the panel; on touch they wait for each choice.
    loading.rowsGrowWithPanel = !touch;
    loading.Title = ui.title;
    loading.TitleFill = ui.title_fill;
    loading.InstructionPnl = ui.profile;
    loading.LoadingAnim = ui.loading_anim;
    loading.Txt = ui.txt;
    Loading* l = &loading;
    on_click(*ui.next, loading, [l] { l->Next(); });
    if (Node* confirm = ui.profile->find_deep("CloseProfilePnl"))
        on_click(*confirm, loading, [l] { l->CloseProfilePnl(); });
    // Controls are looked up by node name, so these strings must match the names given in
    // build_profile_panel.
    if (auto* pic = ui.profile->find_deep("UpdateProfilePic")->get<ChoiceList>()) {
        // The index is ignored; the handler gets the list itself and can read the choice from it.
        pic->on_value_changed().add(loading, [l, pic](int) { l->UpdateProfilePic(*pic); });
    }
    if (auto* gender = ui.profile->find_deep("UpdateGender")->get<ChoiceList>()) {
        gender->on_value_changed().add(loading, [l, gender](int) { l->UpdateGender(*gender); });
    }
    if (auto* field = ui.profile->find_deep("UpdateName")->get<TextField>()) {
        // The finished edit passes the field, while each change along the way passes only the text
        // typed so far.
        field->on_end_edit().add(loading, [l, field](const std::string&) { l->UpdateName(*field); });
        field->on_value_changed().add(loading, [l](const std::string& typed) { l->NameTyped(typed); });
    }
}

}  // namespace

void build_loading_scene(World& world, bool touch) {
    World::BuildScope build(world);
    // The sound object outlives the scene, so coming back here must reuse it and not build a
    // second one.
    if (!SoundManager::instance) build_sound_manager(world);
    Node& canvas = world.create_node("Canvas");
    canvas.add<Canvas>();
    canvas.add<Image>(kTitleNight).set_raycast_target(false);
    LoadingUi ui;
    build_title(world, canvas, ui, touch);
    build_welcome(world, canvas, ui);
    build_profile_panel(world, canvas, ui, touch);
    build_loading_anim(world, canvas, ui);
    // Comes last, once `ui` is filled. Loading sits on a node of its own beside the canvas, so
    // hiding parts of the screen does not switch it off.
    wire_loading(world.create_node("Loading"), ui, touch);
}

}  // namespace vb::game
