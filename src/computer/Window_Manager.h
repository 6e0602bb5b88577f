#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace vb {
class Bindings;
class Button;
class Image;
class Node;
class TextLabel;
class Toggle;
}  // namespace vb
class GameManager;

// The operating-system installer that runs on a repaired PC's screen: six pages played as a
// scripted installation (first page, terms, a progress list, loading, finish, closing), each
// step chained to the next by its animation's end. The end of a run hands the shop floor back
// to the workshop and sends the player to pick the PC up. Every time the wizard is shown it
// plays the whole installation from its first page.
class Window_Manager : public vb::Behaviour {
public:
    // WINDOW SCREENS
    std::vector<vb::Ref<vb::Node>> windowPnl;  // 0 first, 1 terms, 2 progress, 3 loading, 4 finish, 5 closing
    int pnlIndx = 0;
    // TERM & CONDITION
    vb::Ref<vb::Button> NextBtn;
    vb::Ref<vb::Toggle> ToggleCheck;
    // INSTALL PROGRESS
    std::vector<vb::Ref<vb::TextLabel>> txt;
    vb::Ref<vb::Node> texts;     // one percentage text per installation item
    vb::Ref<vb::Node> rotator;   // one spinner per item
    vb::Ref<vb::Node> Complete;  // one completion mark per item
    int txtIndx = 0;
    // LOADING
    vb::Ref<vb::Node> rotateObject;
    vb::Ref<vb::Image> fillBar;
    vb::Ref<vb::TextLabel> fillTxt;
    // INSTALL FINISH
    std::vector<vb::Ref<vb::TextLabel>> displayTxt;  // [0] heading that fades in, [1] typed welcome
    vb::Ref<vb::Button> FinishBtn;
    // WINDOW COMPLETE
    std::vector<vb::Ref<vb::TextLabel>> screenTxt;  // [0] heading that fades in, [1] typed message
    // UI PANNEL
    vb::Ref<vb::Node> WindowExitPnl;
    vb::Ref<GameManager> GM;

    void _NextPnl();
    void _FollowTermCondition();
    void _ActiveExitPnl();
    void _OnClickNo();
    void _OnClickYes();
    void _InstallingOS();

    static constexpr float kScaleInTime = 0.5f;
    static constexpr float kItemTime = 3.0f;
    static constexpr float kLoadingTime = 5.0f;
    static constexpr float kFadeTime = 2.0f;
    static constexpr float kTypeTime = 2.0f;
    static constexpr float kTypeDelay = 1.0f;
    static constexpr double kCloseDelay = 2.0;
    static constexpr float kLoadingStartZ = -191.0f;

protected:
    void on_enabled() override;

private:
    void _ActiveHidePnl();
    void _Percentage();
    void activateObj(int i, bool status);
    void _GettingReady();
    void _InstallationFinished();
    void _WindowComplete();
    void EndOfRun();

    void StartRun();
    void EndRunSteps();
    void ShowDollarBar(bool shown);
    vb::Node* Page(int i) const;

    bool started_ = false;
    vb::Vec3 shownScale_{1.0f};           // the scale a run grows from, as the scene gives it
    std::vector<std::string> itemTexts_;  // the items' texts before their first count
    // Every step of the current run hangs on this; ending it drops the run's pending steps. There
    // is one before the first run too, for steps called from outside before the wizard was shown.
    std::unique_ptr<vb::Lifetime> run_ = std::make_unique<vb::Lifetime>();
};

// What scripts may reach of Window_Manager (Window_Manager_bindings.cpp).
void bind_Window_Manager(vb::Bindings& bindings);
