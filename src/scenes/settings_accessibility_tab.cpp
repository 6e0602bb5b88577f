/*
 * Builds the settings page for interface size, reduced motion, captions and high contrast, and
 * keeps its widgets in step with the Accessibility service. The builder lays out four rows, hands
 * their widgets to an AccessibilityTab and then connects clicks and list choices to its methods. A
 * choice goes through change(), which edits a copy of the settings, applies and saves it, and ends
 * in refresh(). The tab keeps no settings of its own: refresh() reads them back from the service,
 * also when the page is enabled or the language changes.
 */
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/store/pref_store.h"
#include "engine/ui/accessibility.h"
#include "engine/ui/choice_list.h"
#include "engine/ui/text_catalogue.h"
#include "engine/ui/text_label.h"
#include "scenes/accessibility_options.h"
#include "scenes/settings_rows.h"
#include "scenes/settings_tabs.h"
#include "scenes/ui_kit.h"
#include "ui/SoundManager.h"

namespace vb::game {
namespace {

using namespace settings_rows;

// A list rather than a slider: the panel itself grows with the scale, so a handle dragged
// across it would run away from the pointer.
constexpr int kScales[] = {80, 90, 100, 110, 120, 130, 140, 150};

// The accessibility rows: each change is in force at once and saved under its own key.
class AccessibilityTab final : public Behaviour {
public:
    Ref<ChoiceList> scale;
    Ref<Node> motion_on, motion_off, captions_on, captions_off, contrast_on, contrast_off;

    // The index is a position in kScales, not a percentage: 3 gives 110. One outside the list is
    // dropped before anything is applied or saved.
    void choose_scale(int index) {
        if (index < 0 || index >= int(std::size(kScales))) return;
        change([&](AccessibilitySettings& s) { s.interface_scale = kScales[index]; },
               [](PrefStore& p, const AccessibilitySettings& s) {
                   p.set_int(accessibility_keys::InterfaceScale, s.interface_scale);
               });
    }
    // Flips what the service holds, not what the switch shows, so a setting changed elsewhere is
    // still turned the right way. The second lambda gets the edited copy and so writes the new
    // state, as 1 or 0.
    void toggle_motion() {
        change([](AccessibilitySettings& s) { s.reduced_motion = !s.reduced_motion; },
               [](PrefStore& p, const AccessibilitySettings& s) {
                   p.set_int(accessibility_keys::ReducedMotion, s.reduced_motion ? 1 : 0);
               });
    }
    void toggle_captions() {
        change([](AccessibilitySettings& s) { s.captions = !s.captions; },
               [](PrefStore& p, const AccessibilitySettings& s) {
                   p.set_int(accessibility_keys::Captions, s.captions ? 1 : 0);
               });
    }
    void toggle_contrast() {
        change([](AccessibilitySettings& s) { s.high_contrast = !s.high_contrast; },
               [](PrefStore& p, const AccessibilitySettings& s) {
                   p.set_int(accessibility_keys::HighContrast, s.high_contrast ? 1 : 0);
               });
    }

    void refresh() {
        const AccessibilitySettings& s = world().service<Accessibility>().settings();
        // The Ref is empty until the builder sets it; a refresh before that skips the list.
        if (ChoiceList* l = scale.get()) {
            std::vector<std::string> texts;
            for (int each : kScales)
                texts.push_back(tr_format(world(), "settings.scale_percent", {std::to_string(each)}));
            l->set_options(std::move(texts));
            // The scale in force need not be one of kScales, so the closest entry is shown. The
            // comparison is strict, so a tie keeps the smaller: 105 is 5 away from both 100 and
            // 110 and shows as 100. The setting itself stays 105 until a scale is picked.
            int nearest = 0;
            for (int i = 0; i < int(std::size(kScales)); ++i) {
                if (std::abs(kScales[i] - s.interface_scale) < std::abs(kScales[nearest] - s.interface_scale)) {
                    nearest = i;
                }
            }
            // A notified value would reach choose_scale(), which would apply, save and refresh
            // again.
            l->set_value_without_notify(nearest);
        }
        show_switch(motion_on, motion_off, s.reduced_motion);
        show_switch(captions_on, captions_off, s.captions);
        show_switch(contrast_on, contrast_off, s.high_contrast);
    }

protected:
    // The percentages are composed by tr_format() in refresh(), so a new language needs them
    // composed again.
    void on_created() override {
        if (auto* texts = world().find_service<TextCatalogue>()) texts->changed().add(*this, [this] { refresh(); });
    }
    void on_enabled() override { refresh(); }

private:
    template <class Change, class Save>
    void change(Change&& edit, Save&& save) {
        // A copy, so that nothing changes in the service until the whole edit is applied. Without
        // prefs the change is still applied, just not saved. The refresh comes last so that the
        // rows show the settings after the change.
        AccessibilitySettings s = world().service<Accessibility>().settings();
        edit(s);
        apply_accessibility(world(), s);
        if (world().has_prefs()) save(world().prefs(), s);
        if (SoundManager::instance) SoundManager::instance->ClickBtnSound();
        refresh();
    }
    static void show_switch(Ref<Node>& on, Ref<Node>& off, bool value) {
        if (Node* n = on.get()) n->set_active(value);
        if (Node* n = off.get()) n->set_active(!value);
    }
};

// A row whose caption is the catalogue's text `id`.
Node& text_row(World& world, Node& page, std::string name, float y, const char* id) {
    // The row starts with an empty caption, and its label is then given the text id in place of
    // fixed words.
    Node& r = row(world, page, std::move(name), y, "");
    if (Node* caption = r.find("Caption")) {
        if (TextLabel* l = caption->get<TextLabel>()) l->set_text_id(id);
    }
    return r;
}

}  // namespace

void build_accessibility_tab(World& world, Node& page, SoundManager& sound) {
    (void)sound;
    auto& tab = page.add<AccessibilityTab>();
    Node& scale = text_row(world, page, "InterfaceScale", 0.0f, "settings.interface_size");
    ChoiceList& scale_list = add_choice(world, scale, "InterfaceScaleList", -40.0f, 250.0f, {});
    Node& motion = text_row(world, page, "ReducedMotion", -kRowStep, "settings.reduced_motion");
    add_switch(world, motion, "ToggleReducedMotion", tab.motion_on, tab.motion_off, "ReducedMotionOn",
               "ReducedMotionOff");
    Node& captions = text_row(world, page, "Captions", -2.0f * kRowStep, "settings.captions");
    add_switch(world, captions, "ToggleCaptions", tab.captions_on, tab.captions_off, "CaptionsOn", "CaptionsOff");
    Node& contrast = text_row(world, page, "HighContrast", -3.0f * kRowStep, "settings.high_contrast");
    add_switch(world, contrast, "ToggleHighContrast", tab.contrast_on, tab.contrast_off, "HighContrastOn",
               "HighContrastOff");
    tab.scale = &scale_list;
    // By now the list and the switch nodes are all in the tab's fields, so this first refresh
    // reaches them. The handlers are attached after it, so filling the list is not taken for a
    // choice.
    tab.refresh();

    AccessibilityTab* t = &tab;
    // These names must match the ones given to add_switch() above, as the node found is used
    // directly.
    ui_kit::on_click(*motion.find("ToggleReducedMotion"), tab, [t] { t->toggle_motion(); });
    ui_kit::on_click(*captions.find("ToggleCaptions"), tab, [t] { t->toggle_captions(); });
    ui_kit::on_click(*contrast.find("ToggleHighContrast"), tab, [t] { t->toggle_contrast(); });
    scale_list.on_value_changed().add(tab, [t](int i) { t->choose_scale(i); });
}

}  // namespace vb::game
