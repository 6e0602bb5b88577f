#include "scenes/sound_manager_node.h"

#include <cstdio>

#include "engine/audio/audio_source.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/choice_list.h"
#include "engine/ui/slider.h"
#include "engine/ui/text_field.h"
#include "scenes/choice_picture.h"
#include "scenes/game_scene/sounds.h"
#include "scenes/pad_controls.h"
#include "scenes/profile_pictures.h"
#include "scenes/ui_kit.h"
#include "ui/SoundManager.h"
#include "ui/profile_name.h"

namespace vb::game {
namespace {

using namespace ui_kit;
using namespace style;

void add_sources(World& world, Node& root, SoundManager& sound) {
    auto source = [&](const char* field, const char* cue, MixerGroup group = MixerGroup::Sound) {
        Node& n = world.create_node(field, &root);
        auto& a = n.add<AudioSource>();
        a.set_clip(synth_clip(cue));
        a.set_group(group);
        return Ref<AudioSource>(&a);
    };
    sound.Background_music = source("Background_music", "Background_music", MixerGroup::Music);
    sound.Background_music->set_loop(true);
    sound.Background_music->set_play_on_enable(true);
    sound._clickBtn = source("_clickBtn", "ClickBtnSound");
    sound._Pick = source("_Pick", "PickSound");
    sound._Place = source("_Place", "PlaceSound");
    sound._Tap = source("_Tap", "TapSound");
    sound._MiniGameTap = source("_MiniGameTap", "MiniGameTapSound");
    sound._MiniGameFail = source("_MiniGameFail", "MiniGameFailSound");
    sound._CoinCollect = source("_CoinCollect", "CoinCollectSound");
    sound._TextType = source("_TextType", "TextTypeSound");
    sound._Stamp = source("_Stamp", "StampSound");
    sound._Walk = source("_Walk", "WalkSound");
    sound._CoverOpen = source("_CoverOpen", "CoverOpenSound");
    sound._BallPop = source("_BallPop", "BallPop");
    sound._BubblePop = source("_BubblePop", "BubblePop");
    sound._Install_Remove_Scan = source("_Install_Remove_Scan", "_Install_Remove_ScanSound");
    sound._antiVirusScan = source("_antiVirusScan", "_AntivrousScanSound");
    sound._panelOpen = source("_panelOpen", "_PanelOpenSound");
    sound._LvlComplete = source("_LvlComplete", "_LvlCompleteSound");
}

Node& row(World& world, Node& panel, std::string name, float y, std::string caption) {
    return list_row(world, panel, std::move(name), y, std::move(caption), kInk, kSettingsRow);
}

// A switch: one button with an on and an off pill; SoundManager shows the one that holds.
void add_switch(World& world, Node& r, const char* op, Ref<Node>& on_field, Ref<Node>& off_field, const char* on_name,
                const char* off_name) {
    Node& b = element(world, r, op, kRight, {-40.0f, 0.0f}, {150.0f, 48.0f});
    b.add<Image>(Vec4(1.0f, 1.0f, 1.0f, 0.0f));
    b.add<Button>();
    Node& on = stretched(world, b, on_name);
    panel(world, on, kGo, kPanelRadius).set_raycast_target(false);
    text_child(world, on, "Label", "ON", kHintSize, Vec4(1.0f));
    Node& off = stretched(world, b, off_name);
    panel(world, off, kOff, kPanelRadius).set_raycast_target(false);
    text_child(world, off, "Label", "OFF", kHintSize, Vec4(1.0f));
    off.set_active(false);
    on_field = &on;
    off_field = &off;
}

// Shows a slider's value beside it, with one decimal, whoever moved it.
class SliderValue : public Behaviour {
public:
    Ref<Slider> slider;
    Ref<TextLabel> shown;

protected:
    void on_after_frame() override {
        const Slider* s = slider.get();
        TextLabel* l = shown.get();
        if (!s || !l || s->value() == last_) return;
        last_ = s->value();
        char text[32];
        std::snprintf(text, sizeof text, "%.1f", double(last_));
        l->set_text(text);
    }

private:
    float last_ = -1e30f;
};

Slider& add_slider(World& world, Node& r, const char* name, float min, float max, float value) {
    Node& s = element(world, r, name, kRight, {-40.0f, 0.0f}, {230.0f, 26.0f});
    panel(world, s, kSliderTrack, 13);
    Node& fill = s.add_child("Fill");
    fill.add<UiRect>();
    panel(world, fill, kAccent, 13).set_raycast_target(false);
    Node& handle = s.add_child("Handle");
    handle.add<UiRect>().set_size_delta({34.0f, 14.0f});
    panel(world, handle, kInk, 17).set_raycast_target(false);
    auto& slider = s.add<Slider>();
    slider.set_range(min, max);
    slider.set_fill(fill.get<UiRect>());
    slider.set_handle(handle.get<UiRect>());
    slider.set_value_without_notify(value);
    Node& value_node = element(world, r, std::string(name) + "Value", kRight, {-284.0f, 0.0f}, {70.0f, 50.0f});
    TextLabel& value_label = label(value_node, "", kBodySize, kInk, TextAlign::Right);
    value_label.set_style(kTextBold);
    auto& follow = value_node.add<SliderValue>();
    follow.slider = &slider;
    follow.shown = &value_label;
    return slider;
}

ChoiceList& add_choice(World& world, Node& r, const char* name, float x, float width,
                       std::initializer_list<const char*> options) {
    Node& c = element(world, r, name, kRight, {x, 0.0f}, {width, 48.0f});
    panel(world, c, Vec4(1.0f), 12);
    auto& choice = c.add<ChoiceList>();
    choice.set_caption(&label(stretched(world, c, "Caption", 8.0f), "", 24.0f, kInk));
    for (const char* o : options) choice.add_option(o);
    return choice;
}

TextField& add_name_field(World& world, Node& r, const char* name) {
    Node& f = element(world, r, name, kRight, {-40.0f, 0.0f}, {340.0f, 48.0f});
    panel(world, f, Vec4(1.0f), 12);
    Node& placeholder = stretched(world, f, "Placeholder", 10.0f);
    label(placeholder, "Your name", 24.0f, kPlaceholder, TextAlign::Left).set_style(kTextItalic);
    Node& text = stretched(world, f, "Text", 10.0f);
    TextLabel& shown = label(text, "", 24.0f, kInk, TextAlign::Left);
    shown.set_wrapping(false);
    auto& field = f.add<TextField>();
    field.set_label(&shown);
    field.set_placeholder(&placeholder);
    field.set_max_length(kMaxProfileName);
    return field;
}

void build_settings_panel(World& world, Node& root, SoundManager& sound) {
    Node& canvas_node = world.create_node("SettingsCanvas", &root);
    sound.canvas = &canvas_node.add<Canvas>();

    // Sized to fit between the gear's corner and the ad banner's strip at the bottom, so every row
    // shows at 16:9 and at 4:3 alike.
    Node& pnl = element(world, canvas_node, "SettingPnl", kCentre, {0.0f, 26.0f}, {700.0f, 576.0f});
    panel(world, pnl, kPaper, kSheetRadius);
    text_child(world, pnl, "Heading", "SETTINGS", kHeadingSize, kInk, kHeadingInset, TextAlign::Top)
        .get<TextLabel>()
        ->set_style(kTextBold);
    Node& close = button(world, pnl, "SettingPnlClose", kTopRight, {-14.0f, -14.0f}, {46.0f, 46.0f}, kCloseRed, "X",
                         26.0f, kWhite, kRoundButton);
    Node& stripe = element(world, pnl, "Stripe", kTop, {0.0f, -70.0f}, {620.0f, 4.0f});
    stripe.add<Image>(kAccent).set_raycast_target(false);

    constexpr float kRowStep = 56.0f;
    float y = -88.0f;
    auto next_row = [&y](float step) {
        const float at = y;
        y -= step;
        return at;
    };
    Node& music = row(world, pnl, "Music", next_row(kRowStep), "Music");
    add_switch(world, music, "ToggleMusic", sound.MusicOn, sound.MusicOff, "MusicOn", "MusicOff");
    Node& sfx = row(world, pnl, "Sound", next_row(kRowStep), "Sound");
    add_switch(world, sfx, "ToggleSound", sound.SoundOn, sound.SoundOff, "SoundOn", "SoundOff");
    Node& glow = row(world, pnl, "Glow", next_row(kRowStep), "Glow");
    add_switch(world, glow, "UpdateGlowStatus", sound.GlowOn, sound.GlowOff, "GlowOn", "GlowOff");

    Node& look = row(world, pnl, "Sensitivity", next_row(kRowStep), "Look sensitivity");
    sound.SensitivitySlider = &add_slider(world, look, "SensitivitySlider", 0.25f, 2.5f, 1.0f);
    Node& walk = row(world, pnl, "Speed", next_row(kRowStep + 14.0f), "Walking speed");
    sound.SpeedSlider = &add_slider(world, walk, "SpeedSlider", 2.0f, 10.0f, 5.0f);

    Node& profile = row(world, pnl, "Profile", next_row(kRowStep + 30.0f), "");
    Node& avatar = element(world, profile, "Avatar", kLeft, {40.0f, 0.0f}, {80.0f, 80.0f});
    Image& avatar_img = avatar.add<Image>(Vec4(1.0f));
    avatar_img.set_raycast_target(false);
    avatar_img.set_picture(world.pictures().find(kProfilePictures[0]));
    ChoiceList& pic = add_choice(world, profile, "PicDropDown", -260.0f, 200.0f, {});
    for (const char* o : kProfilePictureNames) pic.add_option(o);
    ChoiceList& gender = add_choice(world, profile, "GenderDropDown", -40.0f, 200.0f, {});
    for (const char* o : kGenders) gender.add_option(o);
    sound.PicDropDown = &pic;
    sound.GenderDropDown = &gender;
    Node& name = row(world, pnl, "Name", next_row(kRowStep), "Name");
    sound.NameTxt = &add_name_field(world, name, "NameTxt");
    Node& help = element(world, pnl, "ControlsHelp", kTop, {0.0f, -528.0f}, {660.0f, 34.0f});
    label(help, "WASD or arrows walk, drag to look, E interacts, the wheel zooms", 20.0f, kHelpText);

    // The panel opens from a fifth of its size and is hidden while closed.
    pnl.set_local_scale(Vec3(SoundManager::kPanelClosedScale));
    pnl.set_active(false);
    sound.SettingPnl = &pnl;

    // The gear that opens and closes the panel stays above every canvas of either scene, so it
    // sits where no other control is: in the screen's top-right corner, in the margin the desktop,
    // its windows, the games and the instruction strip all keep clear of.
    Node& gear_canvas = world.create_node("SettingBtnCanvas", &canvas_node);
    gear_canvas.add<Canvas>().set_sorting_order(2);
    Node& gear = element(world, gear_canvas, "settingPnlStatus", kTopRight, {-3.0f, -3.0f}, {36.0f, 36.0f});
    panel(world, gear, kNight, 18);
    gear.add<Button>();
    Node& icon = stretched(world, gear, "Icon", 6.0f);
    icon.add<Image>(Vec4(1.0f)).set_picture(world.pictures().find("SettingsGear"));
    icon.get<Image>()->set_raycast_target(false);

    // Controls to operations.
    SoundManager* s = &sound;
    on_click(*music.find("ToggleMusic"), sound, [s] { s->ToggleMusic(); });
    on_click(*sfx.find("ToggleSound"), sound, [s] { s->ToggleSound(); });
    on_click(*glow.find("UpdateGlowStatus"), sound, [s] { s->_UpdateGlowStatus(); });
    on_click(gear, sound, [s] { s->settingPnlStatus(); });
    on_click(close, sound, [s] {
        if (s->SettingPnl && s->i == 1) s->settingPnlStatus();
    });
    sound.SensitivitySlider->on_value_changed().add(sound, [s](float v) { s->updateGesturevalue(v); });
    sound.SpeedSlider->on_value_changed().add(sound, [s](float v) { s->updateSpeedvalue(v); });
    pic.on_value_changed().add(sound, [s](int) { s->UpdateProfilePic(); });
    gender.on_value_changed().add(sound, [s](int) { s->UpdateGender(); });
    TextField* field = sound.NameTxt.get();
    field->on_end_edit().add(sound, [s, field](const std::string&) { s->UpdateName(*field); });
    avatar.add<ChoicePicture>().Follow(pic, avatar_img);
}

}  // namespace

Node& build_sound_manager(World& world) {
    World::BuildScope build(world);
    draw_front_end_pictures(world);
    Node& root = world.create_node("SoundManager");
    auto& sound = root.add<SoundManager>();
    add_sources(world, root, sound);
    build_settings_panel(world, root, sound);
    PadControls::use_settings(world, sound);
    return root;
}

}  // namespace vb::game
