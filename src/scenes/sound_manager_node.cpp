#include "scenes/sound_manager_node.h"

#include "engine/audio/audio_source.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "scenes/game_scene/sounds.h"
#include "ui/SoundManager.h"

namespace vb::game {

Node& build_sound_manager(World& world) {
    World::BuildScope build(world);
    Node& root = world.create_node("SoundManager");
    auto& sound = root.add<SoundManager>();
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
    return root;
}

}  // namespace vb::game
