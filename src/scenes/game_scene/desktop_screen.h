#pragma once
// The shop computer's desktop on the screen canvas: wallpaper, taskbar, clock, the start menu,
// the Wi-Fi panel, the mail client, the wallpaper chooser, the mini-game menu and the windows
// still to come, built in desktop_screen.cpp and wired to DesktopManager and Mail_Manager.
#include <vector>

class GameManager;

namespace vb {
class Node;
class World;
struct Picture;
}  // namespace vb

namespace vb::game {

struct ScreenCanvas;

// The wallpapers in thumbnail order; the icons are added by name.
std::vector<const Picture*> draw_desktop_pictures(World& world);

// Builds the desktop (out.desktop, hidden) and its mail window (out.email) under the canvas.
void build_desktop_screen(World& world, Node& canvas, ScreenCanvas& out);

// Puts the desktop and the mail client on the nodes build_desktop_screen made and wires their
// controls. The shop window opens from the bench too, so it lives beside the desktop.
void add_desktop(World& world, const ScreenCanvas& ui, Node* shop_window);

}  // namespace vb::game
