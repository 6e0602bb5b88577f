#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace vb {
class Bindings;
class Node;
}
class GameManager;

// The simulated desktop of the user PC on Table 'A': what the workshop calls of it, the panel
// scale toggle and shutting down.
class DesktopManager : public vb::Behaviour {
public:
    vb::Ref<vb::Node> startBtnPnl;
    vb::Ref<vb::Node> shopPanl;
    vb::Ref<vb::Node> MiniGame;  // child i is mini-game i
    int PrvIndx = 0;             // the mini-game launched last
    vb::Ref<GameManager> GM;

    static DesktopManager* instance;

    // Opens a closed panel, closes an open one, with a short scale animation.
    void _Scale(vb::Node* panel);
    void _ScaleY(vb::Node* panel);
    void _OnClickShutDownBtn();
    // Shows mini-game Indx with its container; -1 acts on the one launched last (closing it).
    void _SelectGame(int Indx);

protected:
    void on_enabled() override;
    void on_destroyed() override;
};

// What scripts may reach of DesktopManager (DesktopManager_bindings.cpp).
void bind_DesktopManager(vb::Bindings& bindings);
