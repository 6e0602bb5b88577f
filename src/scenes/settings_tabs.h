#pragma once
#include <array>
#include <cstddef>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"

class SoundManager;

namespace vb {
class Image;
class Node;
class TextLabel;
}  // namespace vb

namespace vb::game {

// The settings panel's tabs, in the order of its strip.
enum class SettingsTab : int { Sound, Controls, Display, Accessibility, Profile };
inline constexpr std::size_t kSettingsTabCount = 5;

// Each builds the rows of one tab on its page (an empty node the width of the panel, its top
// below the strip) and wires them to `sound`.
void build_sound_tab(World& world, Node& page, SoundManager& sound);
void build_controls_tab(World& world, Node& page, SoundManager& sound);
void build_display_tab(World& world, Node& page, SoundManager& sound);
void build_accessibility_tab(World& world, Node& page, SoundManager& sound);
void build_profile_tab(World& world, Node& page, SoundManager& sound);

// Shows one tab's page at a time and marks its tab in the strip. The panel opens on the tab it
// was left at. While the panel is open, Tab steps to the next tab and the pad's shoulders step
// either way.
class SettingsTabs final : public Behaviour {
public:
    struct Tab {
        Ref<Node> button;
        Ref<Node> page;
        Ref<Image> pill;
        Ref<TextLabel> caption;
    };
    std::array<Tab, kSettingsTabCount> tabs;

    // The tabs of the live settings panel, if there is one.
    static SettingsTabs* find();

    void show(SettingsTab tab);
    void step(int by);
    SettingsTab shown() const { return shown_; }

protected:
    void on_frame() override;

private:
    SettingsTab shown_ = SettingsTab::Sound;
};

// The settings panel's tab strip and pages under the panel `sheet`, the strip `top` below its top.
void build_settings_tabs(World& world, Node& sheet, SoundManager& sound, float top);

}  // namespace vb::game
