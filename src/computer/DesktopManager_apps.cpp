// The desktop's app installer: the install and remove tabs, the 10 s progress overlay and the
// saved installed flags that the lists and the desktop icons show.
#include <charconv>
#include <string>
#include <string_view>

#include "computer/DesktopManager.h"
#include "core/SavedKeys.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/store/pref_store.h"
#include "engine/tween/tweens.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_tweens.h"
#include "ui/SoundManager.h"
#include "ui/UITutorialManager.h"

namespace {

void click_sound() {
    if (SoundManager::instance) SoundManager::instance->ClickBtnSound();
}

void tutorial_step(int step) {
    if (UITutorialManager::Instance) UITutorialManager::Instance->activeNext(step);
}

template <class T>
T* behaviour_of(vb::Node* node) {
    return node ? node->get<T>() : nullptr;
}

void show(vb::Node* node, bool shown) {
    if (node) node->set_active(shown);
}

// A whole decimal name ("0", "12"), or -1.
int index_named(std::string_view name) {
    int value = -1;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), value);
    // from_chars stops at the first character that does not fit, so "12a" parses as 12 and is
    // caught by the end test. An empty or overflowing name gives an error, and "-3" parses but is
    // refused as negative.
    if (error != std::errc() || end != name.data() + name.size() || value < 0) return -1;
    return value;
}

}  // namespace

bool DesktopManager::IsInstalled(int app) const { return world().prefs().get_int(SavedKeys::Install(app)) != 0; }

// The overlay's active flag is the only record of a running install or removal: Laoding() sets it
// and the end of its tween clears it.
bool DesktopManager::IsLoading() const { return InstallingLoadingPnl && InstallingLoadingPnl->active_self(); }

// Writes a flag only where none is saved, so earlier installs are kept. The overlay's parts are
// then found by position; without an overlay they stay as they were.
void DesktopManager::_AppStart() {
    vb::PrefStore& prefs = world().prefs();
    for (int i = 0; i < AppCount(); ++i) {
        const std::string key = SavedKeys::Install(i);
        if (!prefs.has_key(key)) prefs.set_int(key, 0);
    }
    vb::Node* card = InstallingLoadingPnl ? InstallingLoadingPnl->child(0) : nullptr;
    if (!card) return;
    FillImg = behaviour_of<vb::Image>(card->child(0));
    FillBG = behaviour_of<vb::Image>(card->child(1));
    Icon = behaviour_of<vb::Image>(card->child(2));
    Title = behaviour_of<vb::TextLabel>(card->child(3));
    StatusTxt = behaviour_of<vb::TextLabel>(card->child(4));
}

// Entry i of both lists and of AppsList must mean the same app. A flag of 1 hides the app's
// install entry and shows its remove entry and desktop icon; 0 does the reverse.
void DesktopManager::_AppStatus() {
    for (int i = 0; i < AppCount(); ++i) {
        const bool installed = IsInstalled(i);
        const auto entry = static_cast<std::size_t>(i);
        if (InstallList) show(InstallList->child(entry), !installed);
        if (RemoveList) show(RemoveList->child(entry), installed);
        show(AppsList[entry].get(), installed);
    }
}

void DesktopManager::_OnClickInstallBtn() {
    click_sound();
    const vb::EventSystem* events = world().find_service<vb::EventSystem>();
    // The handler gets no argument, so the pressed tab is taken from the event system's selection;
    // without an event system btn becomes null and the pages still switch.
    btn = events ? events->selected() : nullptr;
    if (vb::Image* tab = behaviour_of<vb::Image>(btn.get())) tab->set_color(vb::Vec4(1.0f));
    show(InstallScroll.get(), true);
    show(UnInstallScroll.get(), false);
}

void DesktopManager::_OnClickUNInstallBtn() {
    click_sound();
    const vb::EventSystem* events = world().find_service<vb::EventSystem>();
    btn = events ? events->selected() : nullptr;
    if (vb::Image* tab = behaviour_of<vb::Image>(btn.get())) tab->set_color(vb::Vec4(1.0f));
    show(UnInstallScroll.get(), true);
    show(InstallScroll.get(), false);
}

void DesktopManager::_Install() {
    // Tested before the sound and the tutorial step, so an ignored press has no effect at all.
    // _InstallProcess() tests again because it can also be called directly.
    if (IsLoading()) return;
    click_sound();
    tutorial_step(4);
    _InstallProcess();
}

void DesktopManager::_Remove() {
    if (IsLoading()) return;
    click_sound();
    _RemoveProcess();
}

void DesktopManager::_InstallProcess() {
    // The order matters: ProcessPressed() saves the flag and moves CurrentObjIndex, which must not
    // happen while the overlay is busy with another app.
    if (IsLoading() || !ProcessPressed(1)) return;
    if (vb::TextLabel* status = StatusTxt.get()) status->set_text_id("apps.installing");
    Laoding(1.0f);
}

void DesktopManager::_RemoveProcess() {
    if (IsLoading() || !ProcessPressed(0)) return;
    if (vb::TextLabel* status = StatusTxt.get()) status->set_text_id("apps.removing");
    Laoding(0.0f);
}

// Saves the flag only: no overlay runs, and the lists keep their old look until the next
// _AppStatus().
void DesktopManager::_Process(int val) { ProcessPressed(val); }

// Finds the app from the scene: the selected button's parent is the entry, and its name is the
// index, so a button under a node named "3" acts on app 3. On false neither CurrentObjIndex nor a
// saved flag has changed.
bool DesktopManager::ProcessPressed(int val) {
    const vb::EventSystem* events = world().find_service<vb::EventSystem>();
    const vb::Node* pressed = events ? events->selected() : nullptr;
    const vb::Node* entry = pressed ? pressed->parent() : nullptr;
    const int index = entry ? index_named(entry->name()) : -1;
    if (index < 0 || index >= AppCount()) {
        // Only an entry's button names an app; anything else pressed installs nothing.
        vb::log::warn("app installer: the pressed control is not an install or remove button of an app");
        return false;
    }
    CurrentObjIndex = index;
    world().prefs().set_int(SavedKeys::Install(index), val);
    return true;
}

// Shows the progress of a change that ProcessPressed() has already saved, for the app in
// CurrentObjIndex. An index outside AppsList gives an empty title and no picture.
void DesktopManager::Laoding(float val) {
    if (SoundManager::instance) SoundManager::instance->_Install_Remove_ScanSound();
    const bool known = CurrentObjIndex >= 0 && CurrentObjIndex < AppCount();
    vb::Node* app = known ? AppsList[static_cast<std::size_t>(CurrentObjIndex)].get() : nullptr;
    const vb::Image* app_icon = behaviour_of<vb::Image>(app);
    const vb::Picture* picture = app_icon ? app_icon->picture() : nullptr;
    for (const vb::Ref<vb::Image>& image : {Icon, FillBG, FillImg})
        if (vb::Image* i = image.get()) i->set_picture(picture);
    if (vb::TextLabel* title = Title.get()) title->set_text(app ? app->name() : std::string());

    vb::Image* fill = FillImg.get();
    // The fill starts at the end opposite to its target: an install runs from 0 to 1, a removal
    // from 1 to 0. Other values would animate from wherever the fill stands.
    if (fill && val == 1.0f) fill->set_fill_amount(0.0f);
    if (fill && val == 0.0f) fill->set_fill_amount(1.0f);
    if (!fill) {  // nothing to animate: show the saved state at once
        _AppStatus();
        return;
    }
    // Shown only once there is a fill to animate, because the end of that tween is what hides the
    // overlay. Left open, it would make IsLoading() refuse later presses.
    show(InstallingLoadingPnl.get(), true);
    const vb::Ref<DesktopManager> self(this);
    vb::ui_tweens::fill(*fill, val, kLoadingTime).on_complete([self] {
        DesktopManager* desktop = self.get();
        if (!desktop) return;
        // The lists and icons change while the overlay is still up, so they are already right when
        // it goes. Step 5 is reported after removals as well as installs.
        desktop->_AppStatus();
        show(desktop->InstallingLoadingPnl.get(), false);
        tutorial_step(5);
    });
}
