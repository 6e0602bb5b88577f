#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace vb {
class Bindings;
class CutoutFilter;
class Node;
}  // namespace vb

// The screen tutorial over the user PC's desktop: one step node with its darkened background at
// a time, input let through only inside the step's cut-out. It also shows the swipe and zoom
// hints of every repair.
class UITutorialManager : public vb::Behaviour {
public:
    vb::Ref<vb::Node> ScreenTut;  // step nodes in order, then the background holder
    vb::Ref<vb::Node> Bg;
    vb::Ref<vb::CutoutFilter> MaskRay;
    vb::Ref<vb::Node> Swipe;
    vb::Ref<vb::Node> Zoom;

    static UITutorialManager* Instance;

    void activeNext(int indx);
    void StartSwipeTut();
    void CloseSwipeTut();
    void StartZoomTut();
    void CloseZoomTut();

protected:
    void on_enabled() override;
    void on_destroyed() override;
};

// What scripts may reach of UITutorialManager (UITutorialManager_bindings.cpp).
void bind_UITutorialManager(vb::Bindings& bindings);
