#include "computer/DesktopManager.h"

#include "computer/Mail_Manager.h"
#include "engine/core/bindings.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "workshop/GameManager.h"

void bind_DesktopManager(vb::Bindings& bindings) {
    using D = DesktopManager;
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
        .field("wallpapersParent", &D::wallpapersParent)
        .field("GM", &D::GM);
}
