/*
 * Each frame the pause and settings keys are read first, and the pause key becomes a single step
 * back through whatever is open. A step closes one panel, resumes a paused game or, with nothing
 * left to close in the game scene, opens the menu. While the menu is open, the rest of the input
 * frame is blanked after the menu has read its own keys, so the game sees nothing of it. The end
 * of the frame then settles whether the menu or the settings show. The settings panel's state
 * lives in SoundManager and is asked for afresh each time, while open_ tracks the pause itself.
 */
#include "scenes/pause_menu.h"

#include <array>

#include "computer/DesktopManager.h"
#include "computer/Window_Manager.h"
#include "engine/core/node.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"
#include "scenes/key_capture.h"
#include "scenes/loading_scene.h"
#include "scenes/settings_tabs.h"
#include "scenes/ui_kit.h"
#include "ui/SoundManager.h"
#include "workshop/GameManager.h"

namespace vb::game {
namespace {

using namespace ui_kit;
using namespace style;

// Compared with the world's current scene name, so it must stay equal to the name the scene is
// registered under.
constexpr const char* kGameScene = "Game Scene";
constexpr int kMenuSortingOrder = 31000;  // over every screen of the game, under the pad's cursor
constexpr float kButtonStep = 76.0f;
// With the step of 76 the five buttons land at -120, -196, -272, -348 and -424. Buttons are 60
// high, which leaves gaps of 16.
constexpr float kFirstButtonY = -120.0f;
constexpr Vec2 kButtonSize{360.0f, 60.0f};

// The name is both the node's name and what the click handler compares, so renaming an entry means
// changing build() too. A new entry also needs a larger buttons_ array.
struct Entry {
    const char* name;
    TextId caption;
};
// Controls opens the settings panel on its Controls tab.
constexpr std::array<Entry, 5> kEntries{{{"Resume", TextId{"pause.resume"}},
                                         {"Settings", TextId{"pause.settings"}},
                                         {"Controls", TextId{"pause.controls"}},
                                         {"QuitToTitle", TextId{"pause.quit_to_title"}},
                                         {"QuitGame", TextId{"pause.quit_game"}}}};

bool shown(const Ref<Node>& node) { return node && node->active_in_hierarchy(); }

// Only the value 1 counts as open, and a missing SoundManager counts as closed. Callers rely on
// this to use SoundManager::instance without another null test.
bool settings_open() {
    const SoundManager* settings = SoundManager::instance;
    return settings && settings->i == 1;
}

bool typing(World& world) {
    const auto* events = world.find_service<EventSystem>();
    return events && events->typing();
}

KeyCapture* listening_capture(World& world) {
    auto* capture = world.find_service<KeyCapture>();
    return capture && capture->listening() ? capture : nullptr;
}

}  // namespace

PauseControls& PauseControls::install(World& world) {
    if (auto* pause = world.find_service<PauseControls>()) return *pause;
    return world.add_service<PauseControls>();
}

// From the top down, the order a player sees them stacked in.
bool PauseControls::close_topmost_panel(World& world) {
    // Tested before the scene name, because the settings can be closed outside the game scene too.
    if (settings_open()) {
        SoundManager::instance->settingPnlStatus();
        return true;
    }
    if (world.scene_name() != kGameScene) return false;
    DesktopManager* desktop = DesktopManager::instance;
    if (!desktop) return false;
    if (shown(desktop->shopPanl)) {
        desktop->_OnClickShopBtn();
        return true;
    }
    if (shown(desktop->EmailPnl)) {
        desktop->_OnClickEmailBtn();
        return true;
    }
    GameManager* gm = desktop->GM.get();
    // While the installer shows, the step ends here whether the question was raised or taken back,
    // so nothing beneath it closes. A window without a Window_Manager falls through to the next
    // test.
    if (gm && shown(gm->windowSoftware)) {
        if (auto* wizard = gm->windowSoftware->get<Window_Manager>()) {
            // Leaving the installer asks first; a second Escape takes the question back.
            if (shown(wizard->WindowExitPnl)) {
                wizard->_OnClickNo();
            } else {
                wizard->_ActiveExitPnl();
            }
            return true;
        }
    }
    if (shown(desktop->AppPnl)) {
        desktop->_OnClickAppInstallBtn();
        return true;
    }
    if (shown(desktop->wallpaperPnl)) {
        desktop->_OnClickWallpapaerBtn();
        return true;
    }
    if (shown(desktop->WIFIPnl)) {
        desktop->_OnClickWIFIBtn();
        return true;
    }
    if (shown(desktop->startBtnPnl)) {
        desktop->_ScaleY(desktop->startBtnPnl.get());
        return true;
    }
    // Tested before miniGamePanl: with both shown, this step deals with MiniGame and a later one
    // with the panel.
    if (shown(desktop->MiniGame)) {
        desktop->_SelectGame(-1);
        return true;
    }
    if (shown(desktop->miniGamePanl)) {
        desktop->_OnClickMiniGameBtn();
        return true;
    }
    if (gm && shown(gm->DesktopApps)) {
        gm->_OFFuserPc();
        return true;
    }
    return false;
}

// Does at most one thing per call. With the settings open over the menu, the first call closes the
// settings and the second resumes. It returns false only outside the game scene when there was
// nothing to cancel, close or resume.
bool PauseControls::back(World& world) {
    // A key being chosen for an action is the topmost thing open.
    if (KeyCapture* capture = listening_capture(world)) {
        capture->cancel();
        return true;
    }
    if (close_topmost_panel(world)) return true;
    if (open_) {
        resume(world);
        return true;
    }
    if (world.scene_name() != kGameScene) return false;
    open(world);
    return true;
}

void PauseControls::open(World& world) {
    if (open_) return;
    // Must come before focus_button(), which places the mark that build() creates. A step of 0
    // then just puts the mark on the first button.
    build(world);
    open_ = true;
    focused_ = 0;
    focus_button(0);
    world.set_paused(true);
    if (Node* menu = menu_.get()) menu->set_active(true);
}

void PauseControls::resume(World& world) {
    if (!open_) return;
    // Settings opened from the menu go with it; otherwise they would stay up over the running
    // game.
    if (settings_open()) SoundManager::instance->settingPnlStatus();
    open_ = false;
    world.set_paused(false);
    if (Node* menu = menu_.get()) menu->set_active(false);
}

void PauseControls::open_settings(World&, std::optional<SettingsTab> tab) {
    SoundManager* settings = SoundManager::instance;
    if (!settings) return;
    // The tab is chosen before the panel opens. If the panel is already open, only the tab
    // changes.
    if (tab) {
        if (SettingsTabs* tabs = SettingsTabs::find()) tabs->show(*tab);
    }
    if (settings->i == 0) settings->settingPnlStatus();
}

void PauseControls::toggle_settings(World& world) {
    if (settings_open()) {
        SoundManager::instance->settingPnlStatus();
    } else {
        open_settings(world, std::nullopt);
    }
}

void PauseControls::quit_to_title(World& world) {
    resume(world);
    world.load_scene(kLoadingScene);
}

void PauseControls::on_focus_changed(World& world, bool focused) {
    // Only losing focus matters; when it returns, the menu stays until the player resumes.
    if (!focused && world.scene_name() == kGameScene) open(world);
}

void PauseControls::focus_button(int step) {
    // Adding the size keeps the dividend from going negative, so the focus wraps both ways: up
    // from 0 gives (0 - 1 + 5) % 5 = 4, and down from 4 gives 10 % 5 = 0.
    focused_ = (focused_ + step + int(kEntries.size())) % int(kEntries.size());
    if (UiRect* rect = focus_mark_.get())
        rect->set_anchored_position(
            {-kButtonSize.x * 0.5f - 22.0f, kFirstButtonY - kButtonStep * float(focused_) - 10.0f});
}

void PauseControls::on_input_frame(World& world, InputFrame& frame) {
    const ActionMap& keys = world.input().actions();
    // A key being chosen for an action takes the keys first: Escape cancels it there.
    if (auto* capture = world.find_service<KeyCapture>(); !capture || !capture->take(frame)) {
        // The pad's start button reaches back() through the pad controls; the keyboard comes here.
        if (keys.went_down(frame, Action::Pause)) {
            back(world);
        } else if (keys.went_down(frame, Action::Settings) && !typing(world)) {
            toggle_settings(world);
        }
    }
    // Tested after the keys above, so the press that opens the menu has the rest of its frame
    // blanked as well.
    if (!open_) return;
    if (!settings_open()) {
        if (frame.keys_went_down[std::size_t(Key::Down)]) focus_button(1);
        if (frame.keys_went_down[std::size_t(Key::Up)]) focus_button(-1);
        // The click may resume the game or open the settings at once. The blanking below still
        // runs, so this Return does not also reach the game, and settings_open() is asked again
        // there.
        if (frame.keys_went_down[std::size_t(Key::Return)]) {
            if (Button* button = buttons_[std::size_t(focused_)].get()) button->click();
        }
    }
    // The world stands still: nothing of this frame walks, looks, zooms or presses a game key.
    frame.walk = Vec2(0.0f);
    frame.look = Vec2(0.0f);
    frame.mouse_delta = Vec2(0.0f);
    frame.wheel = 0.0f;
    frame.actions_went_down.fill(false);
    if (settings_open()) {
        // The settings' name field still takes its editing keys; only the interact key is the game's.
        const auto interact = std::size_t(keys.key(Action::Interact));
        frame.keys[interact] = false;
        frame.keys_went_down[interact] = false;
        return;
    }
    // Held keys are cleared as well as fresh presses, so a movement key kept down has no effect
    // under the menu.
    frame.keys.fill(false);
    frame.keys_went_down.fill(false);
}

void PauseControls::on_frame_end(World& world) {
    Node* menu = menu_.get();
    if (!menu) return;
    // The settings opened from the menu show alone; closing them brings the menu back.
    const bool show = open_ && !settings_open();
    if (menu->active_self() != show) menu->set_active(show);
    // Covers a scene change made by any route while paused: without it the next scene would start
    // with the world still stopped.
    if (open_ && world.scene_name() != kGameScene) resume(world);
}

void PauseControls::build(World& world) {
    // Built on the first open and reused afterwards.
    if (menu_) return;
    Node& root = world.create_node("PauseMenu");
    // Keeps the menu's node through scene changes, so menu_ and the buttons stay usable.
    world.keep_alive(root);
    root.add<UiRect>();
    root.add<Canvas>().set_sorting_order(kMenuSortingOrder);
    Node& shade = stretched(world, root, "Shade");
    image(world, shade, nullptr, kShade);  // catches every pointer meant for the world behind

    Node& card = element(world, root, "Card", kCentre, {0.0f, 0.0f}, {460.0f, 540.0f});
    panel(world, card, kPaper, 22);
    text_at(world, card, "Heading", TextId{"pause.heading"}, kTop, {0.0f, -22.0f}, {400.0f, 60.0f}, 40.0f, kInk,
            TextAlign::Center, kTextBold);
    Node& stripe = element(world, card, "Stripe", kTop, {0.0f, -92.0f}, {380.0f, 4.0f});
    stripe.add<Image>(kAccent).set_raycast_target(false);

    float y = kFirstButtonY;
    for (const Entry& entry : kEntries) {
        const bool quit = std::string_view(entry.name) == "QuitGame";
        Node& b = button(world, card, entry.name, kTop, {0.0f, y}, kButtonSize, quit ? kCloseRed : kInk, entry.caption,
                         28.0f, kWhite, kBoldButton);
        Button* control = b.get<Button>();
        // The index comes from the entry's address within kEntries, so the loop must go by
        // reference; a copy would give a meaningless offset.
        buttons_[std::size_t(&entry - kEntries.data())] = control;
        const std::string_view name = entry.name;
        // The name is captured as a view of a string literal, which lives as long as the program,
        // so it is still valid at any later click.
        control->on_click().add_static([this, &world, name] {
            if (SoundManager::instance) SoundManager::instance->ClickBtnSound();
            if (name == "Resume") resume(world);
            if (name == "Settings") open_settings(world, std::nullopt);
            if (name == "Controls") open_settings(world, SettingsTab::Controls);
            if (name == "QuitToTitle") quit_to_title(world);
            if (name == "QuitGame") world.request_quit();  // every change is in the store already
        });
        y -= kButtonStep;
    }
    Node& mark = element(world, card, "FocusMark", kTop, {0.0f, 0.0f}, {14.0f, 40.0f});
    panel(world, mark, kAccent, 6).set_raycast_target(false);
    focus_mark_ = mark.get<UiRect>();
    text_at(world, card, "Hint", TextId{"pause.hint"}, kBottom, {0.0f, 14.0f}, {400.0f, 30.0f}, 20.0f, kGrey);
    menu_ = &root;
    // Stays hidden until open() has set the pause and activates it.
    root.set_active(false);
}

}  // namespace vb::game
