#include "scenes/settings_language_row.h"

#include "engine/core/node.h"
#include "engine/ui/choice_list.h"
#include "engine/ui/text_catalogue.h"
#include "engine/ui/text_label.h"
#include "scenes/languages.h"
#include "scenes/settings_rows.h"

namespace vb::game {

ChoiceList& add_language_row(World& world, Node& page, float y) {
    Node& r = settings_rows::row(world, page, "Language", y, TextId{"settings.language"});
    ChoiceList& choice = settings_rows::add_choice(world, r, "LanguageDropDown", -40.0f, 240.0f, {});
    int shown = 0;
    const std::string& current = texts_of(world).language();
    for (std::size_t i = 0; i < kLanguages.size(); ++i) {
        // A language is named in its own words, so that a player lost in another can find theirs.
        choice.add_option(std::string(kLanguages[i].name));
        if (kLanguages[i].code == current) shown = static_cast<int>(i);
    }
    choice.set_value_without_notify(shown);
    World* w = &world;
    // Changed elsewhere (another panel's row, a script), the list shows it too.
    if (auto* texts = world.find_service<TextCatalogue>()) {
        texts->changed().add(choice, [w, list = &choice] {
            for (std::size_t i = 0; i < kLanguages.size(); ++i)
                if (kLanguages[i].code == texts_of(*w).language()) list->set_value_without_notify(static_cast<int>(i));
        });
    }
    choice.on_value_changed().add(choice, [w](int index) {
        if (index >= 0 && index < static_cast<int>(kLanguages.size()))
            choose_language(*w, kLanguages[static_cast<std::size_t>(index)].code);
    });
    return choice;
}

}  // namespace vb::game
