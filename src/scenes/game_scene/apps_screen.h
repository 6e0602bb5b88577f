#pragma once
// The user PC's apps: the installer window with its install and remove tabs and its progress
// overlay, the desktop icons of the installed apps, the work application each icon opens, and
// the daily missions window with its desktop icon. Built in apps_screen.cpp, wired to
// DesktopManager, AppWorkController, ApplicationWork and Missions.

class DesktopManager;

namespace vb {
class Node;
class World;
}  // namespace vb

namespace vb::game {

// The apps' icons and the work applications' pictures.
void draw_app_pictures(World& world);

// Builds the installer window (AppPnl), a window per work application and the missions window
// under `windows`, and the icons above the desktop's wallpaper (child 0 of `desktop`).
void build_apps_screen(World& world, Node& desktop, Node& windows);

// Hands the installer's nodes to the desktop and puts the work applications and the missions on
// the nodes build_apps_screen made; `d` lives on `desktop`.
void add_apps(World& world, Node& desktop, DesktopManager& d);

}  // namespace vb::game
