/*
 * Publishes DesktopManager to scripts by pairing script-side names with member pointers in one
 * chained registration. The calls cover the button handlers and the installer steps, so a script
 * can enter the installer midway, for instance at _InstallProcess, without passing through
 * _Install. The fields are all Refs to nodes, widgets or other behaviours. Plain state such as
 * CurrentObjIndex and IsConnected, the AppsList vector, and helpers such as Laoding and _Scale are
 * not registered here.
 */
#include "computer/DesktopManager.h"

#include "computer/Mail_Manager.h"
#include "engine/core/bindings.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "workshop/GameManager.h"

// The strings are the names scripts use and are independent of the C++ identifiers. The compiler
// catches a member renamed in the class, but not a changed string, so even an odd spelling such as
// "_OnClickWallpapaerBtn" has to stay as scripts know it.
void bind_DesktopManager(vb::Bindings& bindings) {
    using D = DesktopManager;
    // A new handler or Ref in the class stays out of this table until it gets its own entry here.
    bindings.bind_class<D>("DesktopManager")
        .call("_OnClickWindowBtn", &D::_OnClickWindowBtn)
        .call("_OnClickWIFIBtn", &D::_OnClickWIFIBtn)
        .call("_WiFiConnect", &D::_WiFiConnect)
        .call("_OnClickEmailBtn", &D::_OnClickEmailBtn)
        .call("_OnClickAppInstallBtn", &D::_OnClickAppInstallBtn)
        .call("_OnClickShopBtn", &D::_OnClickShopBtn)
        .call("_OnClickWallpapaerBtn", &D::_OnClickWallpapaerBtn)
        .call("_OnClickMiniGameBtn", &D::_OnClickMiniGameBtn)
        .call("_SelectWallpaper", &D::_SelectWallpaper)
        .call("_SelectGame", &D::_SelectGame)
        .call("_OnClickRestartBtn", &D::_OnClickRestartBtn)
        .call("_OnClickShutDownBtn", &D::_OnClickShutDownBtn)
        .call("_ResetDesktopSetting", &D::_ResetDesktopSetting)
        .call("_OnClickInstallBtn", &D::_OnClickInstallBtn)
        .call("_OnClickUNInstallBtn", &D::_OnClickUNInstallBtn)
        .call("_Install", &D::_Install)
        .call("_Remove", &D::_Remove)
        .call("_InstallProcess", &D::_InstallProcess)
        .call("_RemoveProcess", &D::_RemoveProcess)
        .call("_Process", &D::_Process)
        .call("_AppStatus", &D::_AppStatus)
        .call("_AppStart", &D::_AppStart)
        .field("wallpaperPnl", &D::wallpaperPnl)
        .field("desktopDateandTime", &D::desktopDateandTime)
        .field("startBtnPnl", &D::startBtnPnl)
        .field("RestartPnl", &D::RestartPnl)
        .field("RestartPnlImg", &D::RestartPnlImg)
        .field("RestartPnlChildO", &D::RestartPnlChildO)
        .field("miniGamePanl", &D::miniGamePanl)
        .field("MiniGame", &D::MiniGame)
        .field("WIFIPnl", &D::WIFIPnl)
        .field("WIFIBtn", &D::WIFIBtn)
        .field("ConnectBtn", &D::ConnectBtn)
        .field("ConnectBtnTxt", &D::ConnectBtnTxt)
        .field("DescriptionTxt", &D::DescriptionTxt)
        .field("EmailPnl", &D::EmailPnl)
        .field("MM", &D::MM)
        .field("shopPanl", &D::shopPanl)
        .field("AppPnl", &D::AppPnl)
        .field("InstallScroll", &D::InstallScroll)
        .field("UnInstallScroll", &D::UnInstallScroll)
        .field("InstallList", &D::InstallList)
        .field("RemoveList", &D::RemoveList)
        .field("InstallingLoadingPnl", &D::InstallingLoadingPnl)
        .field("FillImg", &D::FillImg)
        .field("FillBG", &D::FillBG)
        .field("Icon", &D::Icon)
        .field("Title", &D::Title)
        .field("StatusTxt", &D::StatusTxt)
        .field("btn", &D::btn)
        .field("wallpapersParent", &D::wallpapersParent)
        .field("GM", &D::GM);
}
