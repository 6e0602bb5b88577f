#pragma once
#include <array>
#include <optional>

#include "engine/core/ref.h"
#include "engine/core/world.h"
#include "scenes/settings_tabs.h"

namespace vb {
class Button;
class UiRect;
}  // namespace vb

namespace vb::game {

// Escape (the pause key, and the pad's start button) backs out one step: it closes the topmost open panel
// (the settings, the shop, the mail, an app window, the mini-game, then the desktop back to the
// shop floor), and in the game with nothing open it opens the pause menu, the node `PauseMenu`.
// While the menu is up the world stands still (game time, real-time waits, sounds, the ads'
// countdown) and the game takes no walking, looking or keys but the menu's. Leaving the game
// (the window loses focus) pauses it too. The settings key opens and closes the settings.
class PauseControls final : public Service {
public:
    static PauseControls& install(World& world);

    void on_input_frame(World& world, InputFrame& frame) override;
    void on_focus_changed(World& world, bool focused) override;
    void on_frame_end(World& world) override;

    // Escape's step back; true when it closed or opened something.
    bool back(World& world);
    void open(World& world);
    void resume(World& world);
    bool is_open() const { return open_; }

private:
    bool close_topmost_panel(World& world);
    void build(World& world);
    // On `tab`, or where the panel was left.
    void open_settings(World& world, std::optional<SettingsTab> tab);
    void toggle_settings(World& world);
    void quit_to_title(World& world);
    void focus_button(int step);

    bool open_ = false;
    bool settings_from_menu_ = false;
    int focused_ = 0;
    Ref<Node> menu_;
    std::array<Ref<Button>, 5> buttons_;
    Ref<UiRect> focus_mark_;
};

}  // namespace vb::game
