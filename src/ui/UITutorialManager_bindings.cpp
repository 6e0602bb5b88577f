/*
 * Exposes to scripts the calls that advance the screen tutorial and switch the swipe and zoom
 * hints, along with the node and mask references they work on. cutout_filter.h completes the type
 * that the header only declares for MaskRay.
 */
#include "ui/UITutorialManager.h"

#include "engine/core/bindings.h"
#include "engine/ui/cutout_filter.h"

void bind_UITutorialManager(vb::Bindings& bindings) {
    bindings.bind_class<UITutorialManager>("UITutorialManager")
        .call("activeNext", &UITutorialManager::activeNext)
        .call("StartSwipeTut", &UITutorialManager::StartSwipeTut)
        .call("CloseSwipeTut", &UITutorialManager::CloseSwipeTut)
        .call("StartZoomTut", &UITutorialManager::StartZoomTut)
        .call("CloseZoomTut", &UITutorialManager::CloseZoomTut)
        .field("ScreenTut", &UITutorialManager::ScreenTut)
        .field("Bg", &UITutorialManager::Bg)
        .field("MaskRay", &UITutorialManager::MaskRay)
        .field("Swipe", &UITutorialManager::Swipe)
        .field("Zoom", &UITutorialManager::Zoom);
}
