/*
 * Runs the simulated desktop: button handlers toggle panels through _Scale() and _ScaleY(), which
 * animate a panel and flip its node's active flag, the one record of whether it is open. Start()
 * runs once and finds the child nodes by position, so the handlers depend on the layout of the
 * scene. The wallpaper choice lives in the preference store, while the Wi-Fi state and the last
 * game are plain members. Many handlers also report a numbered step to the tutorial, and missing
 * nodes or managers are skipped.
 */
#include "computer/DesktopManager.h"

#include "computer/Mail_Manager.h"
#include "core/GlobalValues.h"
#include "core/SavedKeys.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/scene3d/camera.h"
#include "engine/store/pref_store.h"
#include "engine/tween/tweens.h"
#include "engine/ui/culture.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_tweens.h"
#include "ui/SoundManager.h"
#include "ui/UITutorialManager.h"
#include "workshop/GameManager.h"

DesktopManager* DesktopManager::instance = nullptr;

namespace {

constexpr float kRestartFadeTime = 1.0f;
constexpr float kRestartSpinTime = 4.0f;
// Degrees: 3 x 360. A whole number of turns makes the first frame of the spin look the same as the
// rest pose, so nothing jumps.
constexpr float kRestartSpinTurns = 1080.0f;

void click_sound() {
    if (SoundManager::instance) SoundManager::instance->ClickBtnSound();
}

void tutorial_step(int step) {
    if (UITutorialManager::Instance) UITutorialManager::Instance->activeNext(step);
}

// Passes null along, so a chain of calls can walk down several levels and be tested once at the
// end.
vb::Node* child_of(vb::Node* parent, std::size_t index) { return parent ? parent->child(index) : nullptr; }

template <class T>
T* behaviour_of(vb::Node* node) {
    return node ? node->get<T>() : nullptr;
}

bool is_open(const vb::Ref<vb::Node>& panel) { return panel && panel->active_self(); }

}  // namespace

int DesktopManager::currentWallpaper() const { return world().prefs().get_int(SavedKeys::WPIndex, 0); }

void DesktopManager::set_currentWallpaper(int index) const { world().prefs().set_int(SavedKeys::WPIndex, index); }

// Later enables change nothing, so the state survives the desktop being hidden and shown again.
void DesktopManager::on_enabled() {
    if (started_) return;
    started_ = true;
    Start();
}

void DesktopManager::Start() {
    instance = this;
    if (vb::Camera* camera = vb::Camera::main(world())) GM = camera->node().get<GameManager>();

    // The thumbnails sit four first children below the panel. They must be found before
    // _SelectWallpaper(), which takes the background picture from them.
    vb::Node* thumbs = wallpaperPnl.get();
    for (int step = 0; step < 4; ++step) thumbs = child_of(thumbs, 0);
    wallpapersParent = thumbs;
    _SelectWallpaper(currentWallpaper());

    vb::Node* wifi = child_of(child_of(WIFIPnl.get(), 0), 0);
    DescriptionTxt = behaviour_of<vb::TextLabel>(child_of(wifi, 0));
    vb::Node* connect = child_of(wifi, 1);
    ConnectBtn = behaviour_of<vb::Image>(connect);
    ConnectBtnTxt = behaviour_of<vb::TextLabel>(child_of(connect, 0));

    // _AppStart() gives unsaved apps a flag of 0 before _AppStatus() reads the flags.
    _AppStart();
    _AppStatus();

    RestartPnlImg = behaviour_of<vb::Image>(RestartPnl.get());
    RestartPnlChildO = child_of(RestartPnl.get(), 0);
}

void DesktopManager::on_frame() {
    vb::TextLabel* clock = desktopDateandTime.get();
    if (!clock) return;
    const std::tm now = vb::local_time(deviceClock ? deviceClock() : vb::device_now(world()));
    clock_text_.clear();
    vb::append_short_time(clock_text_, now);
    clock_text_.push_back('\n');
    vb::append_short_date(clock_text_, now);
    clock->set_text(clock_text_);
}

void DesktopManager::on_destroyed() {
    // Another desktop may have started since and taken over the pointer; that one must stay.
    if (instance == this) instance = nullptr;
}

void DesktopManager::_OnClickWindowBtn() { _ScaleY(startBtnPnl.get()); }

void DesktopManager::_OnClickWIFIBtn() {
    // Step 1 belongs to opening only. When _WiFiConnect() calls this with the panel open, the
    // panel closes and no step is reported.
    if (!is_open(WIFIPnl)) tutorial_step(1);
    _ScaleY(WIFIPnl.get());
}

void DesktopManager::_WiFiConnect() {
    tutorial_step(2);
    _OnClickWIFIBtn();
    // Everything below is chosen by the old state. From disconnected, IsConnected becomes true,
    // the icon becomes DisconnectSprite, the button reads "wifi.disconnect" and the line
    // "wifi.connected".
    const bool was_connected = IsConnected;
    IsConnected = !IsConnected;
    if (vb::Image* icon = WIFIBtn.get()) icon->set_picture(was_connected ? ConnectSprite : DisconnectSprite);
    if (vb::TextLabel* label = ConnectBtnTxt.get())
        label->set_text_id(was_connected ? "wifi.connect" : "wifi.disconnect");
    if (vb::TextLabel* line = DescriptionTxt.get())
        line->set_text_id(was_connected ? "wifi.secured" : "wifi.connected");
}

void DesktopManager::_OnClickEmailBtn() {
    tutorial_step(7);
    // Read before _Scale(), which changes the active flag this depends on.
    const bool opening = !is_open(EmailPnl);
    _Scale(EmailPnl.get());
    if (opening) {
        if (Mail_Manager* mail = MM.get()) mail->Select_Label(0);
    }
}

void DesktopManager::_OnClickAppInstallBtn() {
    tutorial_step(is_open(AppPnl) ? 6 : 3);
    _Scale(AppPnl.get());
}

void DesktopManager::_OnClickShopBtn() { _Scale(shopPanl.get()); }

void DesktopManager::_OnClickWallpapaerBtn() { _Scale(wallpaperPnl.get()); }

void DesktopManager::_OnClickMiniGameBtn() { _Scale(miniGamePanl.get()); }

void DesktopManager::_SelectWallpaper(int indx) {
    click_sound();
    set_currentWallpaper(indx);
    // A saved choice the desktop no longer has shows the first wallpaper; the saved value stays
    // as it is until the player picks another.
    vb::Node* thumbs = wallpapersParent.get();
    const int saved = currentWallpaper();
    vb::Node* thumb = nullptr;
    // The sign is tested before the cast, which would turn -1 into a huge index.
    if (thumbs && saved >= 0) thumb = thumbs->child(static_cast<std::size_t>(saved));
    if (!thumb) thumb = child_of(thumbs, 0);
    vb::Image* from = behaviour_of<vb::Image>(thumb);
    vb::Image* background = behaviour_of<vb::Image>(node().child(0));
    if (from && background) background->set_picture(from->picture());
}

// Flips both the games' container and the game itself: _SelectGame(2) from a closed state shows
// game 2, and _SelectGame(-1) then hides it. The flips are independent, so one game has to be
// closed before another is picked. PrvIndx changes only once the game is found, so a bad number
// does not lose the last one.
void DesktopManager::_SelectGame(int Indx) {
    const int index = Indx == -1 ? PrvIndx : Indx;
    vb::Node* games = MiniGame.get();
    vb::Node* game = games && index >= 0 ? games->child(static_cast<std::size_t>(index)) : nullptr;
    if (!game) return;  // no such game: nothing to show or hide
    PrvIndx = index;
    games->set_active(!games->active_self());
    game->set_active(!game->active_self());
}

void DesktopManager::_OnClickRestartBtn() {
    GlobalValues::useRay = true;
    _ScaleY(startBtnPnl.get());
    vb::Image* veil = RestartPnlImg.get();
    vb::Node* group = RestartPnlChildO.get();
    if (!veil || !group) return;
    const vb::Ref<vb::Node> spinner_group(group);
    // The fade and the spin start together. The group appears at 1 s, when the veil is opaque, and
    // goes at 4 s with the end of the spin; the veil then clears by 5 s.
    vb::ui_tweens::fade(*veil, 1.0f, kRestartFadeTime).on_complete([spinner_group] {
        if (vb::Node* g = spinner_group.get()) g->set_active(true);
    });
    vb::Node* spinner = group->child(0);
    if (!spinner) return;
    // Three whole turns back to where the spinner rests, counted as angles: taken as a rotation
    // the start would be the rest pose itself, and the spinner would never turn.
    const vb::Vec3 rest = spinner->local_euler();
    const vb::Ref<vb::Node> turning(spinner);
    const vb::Ref<vb::Image> fade_back(veil);
    // With a rest angle of 30 the value runs from 1110 down to 30. The tween is tied to the
    // spinner's lifetime, and its callbacks still test their Refs because the other nodes can go
    // separately.
    world()
        .service<vb::Tweens>()
        .value(
            rest.z + kRestartSpinTurns, rest.z, kRestartSpinTime,
            [turning, rest](float z) {
                if (vb::Node* n = turning.get()) n->set_local_euler({rest.x, rest.y, z});
            },
            spinner->lifetime())
        .on_complete([spinner_group, fade_back] {
            if (vb::Node* g = spinner_group.get()) g->set_active(false);
            if (vb::Image* v = fade_back.get()) vb::ui_tweens::fade(*v, 0.0f, kRestartFadeTime);
        });
}

void DesktopManager::_OnClickShutDownBtn() {
    GlobalValues::useRay = true;
    _ScaleY(startBtnPnl.get());
    if (GameManager* gm = GM.get()) gm->_OFFuserPc();
}

void DesktopManager::_ResetDesktopSetting() {}

// A closing panel stays active until its 0.3 s shrink ends, so it is still seen while shrinking
// and is_open() still counts it as open. An opening one is activated as its tween starts, or its
// growth would be invisible, and grows from the scale the last close left.
void DesktopManager::_Scale(vb::Node* panel) {
    if (!panel) return;
    click_sound();
    vb::Tweens& tweens = world().service<vb::Tweens>();
    const vb::Ref<vb::Node> target(panel);
    if (panel->active_self()) {
        tweens.scale(*panel, kClosedScale, kToggleTime).ease(vb::Ease::Linear).on_complete([target] {
            if (target) target->set_active(false);
        });
    } else {
        tweens.scale(*panel, 1.0f, kToggleTime).ease(vb::Ease::Linear).on_start([target] {
            if (target) target->set_active(true);
        });
    }
}

// Same order of steps as _Scale(), but width and depth are left alone.
void DesktopManager::_ScaleY(vb::Node* panel) {
    if (!panel) return;
    click_sound();
    vb::Tweens& tweens = world().service<vb::Tweens>();
    const vb::Ref<vb::Node> target(panel);
    if (panel->active_self()) {
        tweens.scale_y(*panel, 0.0f, kToggleTime).ease(vb::Ease::InOutBounce).on_complete([target] {
            if (target) target->set_active(false);
        });
    } else {
        tweens.scale_y(*panel, 1.0f, kToggleTime).ease(vb::Ease::InOutBounce).on_start([target] {
            if (target) target->set_active(true);
        });
    }
}
