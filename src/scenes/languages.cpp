#include "scenes/languages.h"

#include <cstdlib>

#include "core/SavedKeys.h"
#include "engine/core/node.h"
#include "engine/store/pref_store.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/culture.h"
#include "engine/ui/text_catalogue.h"
#include "scenes/game_scene/pictures.h"
#include "scenes/ui_kit.h"

namespace vb::game {

namespace {
constexpr int kTextsNoteOrder = 900;  // over every canvas of the game, under the house ads
}  // namespace

const Language* find_language(std::string_view code) {
    for (const Language& l : kLanguages) {
        if (l.code == code) return &l;
    }
    return nullptr;
}

std::string_view language_of_locale(std::string_view locale) {
    // "de_DE.UTF-8@euro": the language is what comes before the territory.
    const std::size_t end = locale.find_first_of("_.@-");
    const std::string_view code = locale.substr(0, end);
    const Language* l = find_language(code);
    return l ? l->code : TextCatalogue::kEnglish;
}

std::string_view system_language() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) return language_of_locale(value);
    }
    return TextCatalogue::kEnglish;
}

std::string start_language_code(World& world, const std::optional<std::string>& for_this_run) {
    if (for_this_run && find_language(*for_this_run)) return *for_this_run;
    PrefStore& prefs = world.prefs();
    const std::string saved = prefs.get_text(SavedKeys::Language);
    if (find_language(saved)) return saved;
    const std::string system(system_language());
    prefs.set_text(SavedKeys::Language, system);
    return system;
}

void apply_language(World& world, std::string_view code) {
    const Language* l = find_language(code);
    if (!l) l = &kLanguages[0];
    set_current_culture(l->culture);
    change_language(world, l->code);
    game::redraw_worded_pictures(world);
}

void choose_language(World& world, std::string_view code) {
    const Language* l = find_language(code);
    if (!l) return;
    world.prefs().set_text(SavedKeys::Language, l->code);
    apply_language(world, l->code);
    tell_of_text_problem(world);
}

void tell_of_text_problem(World& world) {
    auto* texts = world.find_service<TextCatalogue>();
    const std::string problem = texts ? texts->take_untold_problem() : std::string();
    if (problem.empty()) return;
    using namespace ui_kit;
    World::BuildScope build(world);
    if (Node* old = world.find_node("TextsNote")) world.destroy(*old);
    Node& root = world.create_node("TextsNote");
    root.add<Canvas>().set_sorting_order(kTextsNoteOrder);
    world.keep_alive(root);  // a problem found on the title is still worth reading in the shop
    Node& note = element(world, root, "TextsNotePnl", kTop, {0.0f, -20.0f}, {1160.0f, 110.0f});
    panel(world, note, rgb(60, 24, 28, 0.94f), 14);
    Node& text = element(world, note, "TextsNoteTxt", kLeft, {20.0f, 0.0f}, {960.0f, 98.0f});
    // Said as it stands: the texts that would say it are the ones that could not be read.
    plain_label(text, problem, 18.0f, rgb(255, 236, 230), TextAlign::Left);
    Node& close = button(world, note, "CloseTextsNote", kRight, {-90.0f, 0.0f}, {140.0f, 56.0f}, style::kAccent,
                         TextId{"instruction.ok"}, 26.0f, style::kInk, style::kRoundButton);
    Node* shown = &root;  // the note outlives its button's listener: the button is inside it
    on_click(close, *close.get<Button>(), [shown] { shown->set_active(false); });
}

}  // namespace vb::game
