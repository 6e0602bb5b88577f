/*
 * Publishes six Window_Manager calls and its single-object references to scripts. The lists
 * windowPnl, txt, displayTxt and screenTxt are not published, nor are the counters pnlIndx and
 * txtIndx, so a script advances the wizard through calls such as _NextPnl.
 */
#include "computer/Window_Manager.h"

#include "engine/core/bindings.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "engine/ui/toggle.h"
#include "workshop/GameManager.h"

// A script calling _InstallingOS starts the progress count directly, without a change of page.
void bind_Window_Manager(vb::Bindings& bindings) {
    bindings.bind_class<Window_Manager>("Window_Manager")
        .call("_NextPnl", &Window_Manager::_NextPnl)
        .call("_FollowTermCondition", &Window_Manager::_FollowTermCondition)
        .call("_ActiveExitPnl", &Window_Manager::_ActiveExitPnl)
        .call("_OnClickNo", &Window_Manager::_OnClickNo)
        .call("_OnClickYes", &Window_Manager::_OnClickYes)
        .call("_InstallingOS", &Window_Manager::_InstallingOS)
        .field("NextBtn", &Window_Manager::NextBtn)
        .field("ToggleCheck", &Window_Manager::ToggleCheck)
        .field("texts", &Window_Manager::texts)
        .field("rotator", &Window_Manager::rotator)
        .field("Complete", &Window_Manager::Complete)
        .field("rotateObject", &Window_Manager::rotateObject)
        .field("fillBar", &Window_Manager::fillBar)
        .field("fillTxt", &Window_Manager::fillTxt)
        .field("FinishBtn", &Window_Manager::FinishBtn)
        .field("WindowExitPnl", &Window_Manager::WindowExitPnl)
        .field("GM", &Window_Manager::GM);
}
