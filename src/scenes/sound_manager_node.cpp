#include "scenes/sound_manager_node.h"

#include "engine/audio/audio_source.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "scenes/game_scene/sounds.h"
#include "scenes/overlay_node.h"
#include "scenes/pad_controls.h"
#include "scenes/profile_pictures.h"
#include "scenes/settings_tabs.h"
#include "scenes/ui_kit.h"
#include "ui/SoundManager.h"

namespace vb::game {
namespace {

using namespace ui_kit;
using namespace style;

// The local helper makes a child node per sound, named after the field, and gives its source the
// clip for the cue. Sounds join the Sound mixer group unless told otherwise; the background music
// is the one that joins Music.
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
    // The music starts with its node and loops, so no call is needed to begin it.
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
    // Cue names follow no single pattern: some end in Sound, some begin with an underscore and
    // these two have neither. They are therefore written out in full, and the spelling must match
    // what synth_clip knows.
    sound._BallPop = source("_BallPop", "BallPop");
    sound._BubblePop = source("_BubblePop", "BubblePop");
    sound._Install_Remove_Scan = source("_Install_Remove_Scan", "_Install_Remove_ScanSound");
    sound._antiVirusScan = source("_antiVirusScan", "_AntivrousScanSound");
    sound._panelOpen = source("_panelOpen", "_PanelOpenSound");
    sound._LvlComplete = source("_LvlComplete", "_LvlCompleteSound");
}

void build_settings_panel(World& world, Node& root, SoundManager& sound) {
    Node& canvas_node = world.create_node("SettingsCanvas", &root);
    sound.canvas = &canvas_node.add<Canvas>();

    // Sized to fit between the gear's corner and the ad banner's strip at the bottom, so every row
    // shows at 16:9 and at 4:3 alike.
    Node& pnl = element(world, canvas_node, "SettingPnl", kCentre, {0.0f, 26.0f}, {700.0f, 576.0f});
    panel(world, pnl, kPaper, kSheetRadius);
    text_child(world, pnl, "Heading", TextId{"settings.heading"}, kHeadingSize, kInk, kHeadingInset, TextAlign::Top)
        .get<TextLabel>()
        ->set_style(kTextBold);
    Node& close = button(world, pnl, "SettingPnlClose", kTopRight, {-14.0f, -14.0f}, {46.0f, 46.0f}, kCloseRed, "X",
                         26.0f, kWhite, kRoundButton);
    Node& stripe = element(world, pnl, "Stripe", kTop, {0.0f, -70.0f}, {620.0f, 4.0f});
    stripe.add<Image>(kAccent).set_raycast_target(false);

    build_settings_tabs(world, pnl, sound, 80.0f);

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

    SoundManager* s = &sound;
    on_click(gear, sound, [s] { s->settingPnlStatus(); });
    on_click(close, sound, [s] {
        if (s->SettingPnl && s->i == 1) s->settingPnlStatus();
    });
}

}  // namespace

Node& build_sound_manager(World& world) {
    World::BuildScope build(world);
    draw_front_end_pictures(world);
    Node& root = world.create_node("SoundManager");
    auto& sound = root.add<SoundManager>();
    add_sources(world, root, sound);
    build_settings_panel(world, root, sound);
    build_overlay(world, root, sound);
    PadControls::use_settings(world, sound);
    return root;
}

}  // namespace vb::game
