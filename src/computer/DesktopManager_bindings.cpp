#include "computer/DesktopManager.h"

#include "engine/core/bindings.h"
#include "workshop/GameManager.h"

void bind_DesktopManager(vb::Bindings& bindings) {
    bindings.bind_class<DesktopManager>("DesktopManager")
        .call("_OnClickShutDownBtn", &DesktopManager::_OnClickShutDownBtn)
        .call("_SelectGame", &DesktopManager::_SelectGame)
        .field("MiniGame", &DesktopManager::MiniGame)
        .field("startBtnPnl", &DesktopManager::startBtnPnl)
        .field("shopPanl", &DesktopManager::shopPanl)
        .field("GM", &DesktopManager::GM);
}
