#pragma once
#include <chrono>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace vb {
class Bindings;
class Image;
class Node;
class TextLabel;
struct Picture;
}  // namespace vb
class GameManager;
class Mail_Manager;

// The simulated desktop of the user PC on Table 'A': wallpaper, clock, Wi-Fi, the start menu
// with restart and shut down, and the panels its taskbar opens and closes (mail, apps, shop,
// wallpapers, mini-games). A panel is open exactly while its node is active.
class DesktopManager : public vb::Behaviour {
public:
    // Wallpaper.
    vb::Ref<vb::Node> wallpaperPnl;
    vb::Ref<vb::TextLabel> desktopDateandTime;
    // Start button.
    vb::Ref<vb::Node> startBtnPnl;
    vb::Ref<vb::Node> RestartPnl;  // child 0 holds the spinner group
    vb::Ref<vb::Image> RestartPnlImg;
    vb::Ref<vb::Node> RestartPnlChildO;
    // Mini game.
    vb::Ref<vb::Node> miniGamePanl;
    vb::Ref<vb::Node> MiniGame;  // child i is mini-game i
    // Wi-Fi.
    vb::Ref<vb::Node> WIFIPnl;
    vb::Ref<vb::Image> WIFIBtn;
    const vb::Picture* ConnectSprite = nullptr;     // shown while disconnected
    const vb::Picture* DisconnectSprite = nullptr;  // shown while connected
    vb::Ref<vb::Image> ConnectBtn;
    vb::Ref<vb::TextLabel> ConnectBtnTxt;
    vb::Ref<vb::TextLabel> DescriptionTxt;
    // E-mail.
    vb::Ref<vb::Node> EmailPnl;
    vb::Ref<Mail_Manager> MM;
    // Shop & inventory.
    vb::Ref<vb::Node> shopPanl;
    // Install app & game.
    vb::Ref<vb::Node> AppPnl;
    // The apps' desktop icons: entry i is app i, its image shows the app's icon and its node's
    // name is the app's title. As many apps as entries.
    std::vector<vb::Ref<vb::Node>> AppsList;
    vb::Ref<vb::Node> InstallScroll;    // the install tab's content
    vb::Ref<vb::Node> UnInstallScroll;  // the remove tab's content
    vb::Ref<vb::Node> InstallList;      // child i: the install entry of app i
    vb::Ref<vb::Node> RemoveList;       // child i: the remove entry of app i
    // The progress overlay; its child 0 holds the fill, its background, the icon, the title and
    // the status, in that order.
    vb::Ref<vb::Node> InstallingLoadingPnl;
    vb::Ref<vb::Image> FillImg;
    vb::Ref<vb::Image> FillBG;
    vb::Ref<vb::Image> Icon;
    vb::Ref<vb::TextLabel> Title;
    vb::Ref<vb::TextLabel> StatusTxt;
    int CurrentObjIndex = 0;  // the app being installed or removed
    vb::Ref<vb::Node> btn;    // the tab pressed last

    static DesktopManager* instance;

    vb::Ref<vb::Node> wallpapersParent;  // thumbnails in wallpaper-index order
    vb::Ref<GameManager> GM;
    int PrvIndx = 0;
    bool IsConnected = false;

    // The device clock the desktop's clock reads; tests pin it.
    // Null: the world's device clock (the system's unless a script pinned it).
    std::chrono::system_clock::time_point (*deviceClock)() = nullptr;

    // Saved choice of wallpaper, read and written straight through the store.
    int currentWallpaper() const;
    void set_currentWallpaper(int index) const;

    // Taskbar and panel buttons.
    void _OnClickWindowBtn();
    void _OnClickWIFIBtn();
    void _WiFiConnect();
    void _OnClickEmailBtn();
    void _OnClickAppInstallBtn();
    void _OnClickShopBtn();
    void _OnClickWallpapaerBtn();
    void _OnClickMiniGameBtn();
    void _SelectWallpaper(int indx);
    // -1 acts on the game launched last.
    void _SelectGame(int Indx);
    void _OnClickRestartBtn();
    void _OnClickShutDownBtn();
    void _ResetDesktopSetting();

    // App installer (DesktopManager_apps.cpp). An entry's button sits under a node named after
    // its app's index; the saved flag changes at the press, the lists and icons when the 10 s
    // overlay ends. While the overlay runs, further install and remove presses are ignored.
    void _OnClickInstallBtn();
    void _OnClickUNInstallBtn();
    void _Install();
    void _Remove();
    void _InstallProcess();
    void _RemoveProcess();
    void _Process(int val);
    // 1 fills the app's icon from empty, 0 empties it from full, over kLoadingTime.
    void Laoding(float val);
    void _AppStatus();
    void _AppStart();

    // Saved installed flag of app `app`: any value but 0 counts as installed.
    bool IsInstalled(int app) const;
    int AppCount() const { return static_cast<int>(AppsList.size()); }

    // Opens a closed panel, closes an open one: a uniform scale from and to 0.2 ...
    void _Scale(vb::Node* panel);
    // ... or the height alone, from and to 0.
    void _ScaleY(vb::Node* panel);

    static constexpr float kToggleTime = 0.3f;
    static constexpr float kClosedScale = 0.2f;
    static constexpr float kLoadingTime = 10.0f;

protected:
    void on_enabled() override;
    void on_frame() override;
    void on_destroyed() override;

private:
    void Start();
    bool ProcessPressed(int val);
    bool IsLoading() const;
    bool started_ = false;
    std::string clock_text_;  // rebuilt each frame in the same storage
};

// What scripts may reach of DesktopManager (DesktopManager_bindings.cpp).
void bind_DesktopManager(vb::Bindings& bindings);
