/*
 * Animates UI elements by handing the world's tween service small closures together with the
 * element's lifetime. Property tweens pass a getter, a setter and an end value, so the service
 * drives one float; both fades share a helper through the visual base class. Text tweens pass only
 * a setter, which rebuilds the label's string from a whole number or from progress. The closures
 * hold raw pointers to the element, so the lifetime passed along is what ties them to it.
 */
#include "engine/ui/ui_tweens.h"

#include <algorithm>
#include <cmath>

#include "engine/core/node.h"
#include "engine/ui/culture.h"
#include "engine/ui/image.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text_catalogue.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_rect.h"

namespace vb::ui_tweens {

namespace {

Tweens& service(Behaviour& b) { return b.world().service<Tweens>(); }

Tween fade_visual(UiVisual& v, float alpha, float time) {
    UiVisual* target = &v;
    return service(v).value([target] { return target->alpha(); }, [target](float a) { target->set_alpha(a); }, alpha,
                            time, v.lifetime());
}

}  // namespace

Tween fade(Image& image, float alpha, float time) { return fade_visual(image, alpha, time); }

Tween fade(TextLabel& label, float alpha, float time) { return fade_visual(label, alpha, time); }

Tween fill(Image& image, float amount, float time) {
    Image* target = &image;
    return service(image).value([target] { return target->fill_amount(); },
                                [target](float f) { target->set_fill_amount(f); }, amount, time, image.lifetime());
}

Tween anchored_y(UiRect& rect, float y, float time) {
    UiRect* target = &rect;
    return service(rect).value([target] { return target->anchored_y(); },
                               [target](float v) { target->set_anchored_y(v); }, y, time, rect.lifetime());
}

Tween counter(TextLabel& label, int from, int to, float time, std::string suffix, bool grouping) {
    TextLabel* target = &label;
    // One buffer per tween, so the text is rebuilt without new storage every update.
    return service(label).count(
        from, to, time,
        [target, suffix = std::move(suffix), grouping, text = std::string()](int value) mutable {
            text.clear();
            if (grouping) {
                append_grouped(text, value);
            } else {
                text += std::to_string(value);
            }
            text += suffix;
            target->set_text(text);
        },
        label.lifetime());
}

Tween reveal(TextLabel& label, std::string text, float time) {
    TextLabel* target = &label;
    // A text from the catalogue is typed on in the new language when the language changes.
    const TextCatalogue& texts = texts_of(label.world());
    // Looked up before the text is moved into the closure below. A text the catalogue doesn't know
    // gets an empty id and is typed as given.
    const std::string* found = texts.id_of(text);
    std::string id = found ? *found : std::string();
    std::uint64_t generation = texts.generation();
    int total = visible_length(text, true);
    return service(label).progress(
        time,
        [target, text = std::move(text), total, id = std::move(id), generation](float t) mutable {
            if (!id.empty()) {
                const TextCatalogue& now = texts_of(target->world());
                // Progress carries on across a language change: at t = 0.5, going from 10 to 20
                // visible characters moves the count shown from 5 to 10.
                if (now.generation() != generation) {
                    generation = now.generation();
                    text = now.text(id);
                    total = visible_length(text, true);
                }
            }
            target->set_rich_text(true);
            // Rounds down, so 10 characters at t = 0.37 show 3. From t = 1 the total is taken
            // directly, and the clamp turns a negative t into 0.
            const int shown =
                t >= 1.0f ? total : std::clamp(static_cast<int>(std::floor(t * static_cast<float>(total))), 0, total);
            target->set_text(visible_prefix(text, shown, true));
        },
        label.lifetime());
}

}  // namespace vb::ui_tweens
