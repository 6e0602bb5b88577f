/*
 * Keeps option texts with a chosen index, mirrors the chosen text in a caption, and builds a
 * pop-up of buttons on demand. Texts and catalogue ids sit in two vectors that must stay the same
 * length. Index changes go through clamp_index, and then show_caption brings the label up to date.
 * The pop-up is a snapshot: it is built from the options when opened and destroyed when closed,
 * never updated in place.
 */
#include "engine/ui/choice_list.h"

#include <algorithm>

#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text_catalogue.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_rect.h"

namespace vb {

namespace {
// Lets selected_text() return a reference even when there are no options.
const std::string kNothing;
const Vec4 kListColor{0.96f, 0.96f, 0.96f, 1.0f};
const Vec4 kRowColor{1.0f, 1.0f, 1.0f, 1.0f};
const Vec4 kChosenRowColor{0.78f, 0.87f, 1.0f, 1.0f};
const Vec4 kRowText{0.12f, 0.12f, 0.12f, 1.0f};
}  // namespace

void ChoiceList::set_options(std::vector<std::string> options) {
    options_ = std::move(options);
    // Empty ids mark these texts as literal, so resolve_options() leaves them alone.
    option_ids_.assign(options_.size(), std::string());
    // With value 4, a new list of three options moves the value to 2 without notifying the
    // listeners.
    value_ = clamp_index(value_);
    show_caption();
}

void ChoiceList::add_option(std::string option) {
    options_.push_back(std::move(option));
    option_ids_.resize(options_.size());
    show_caption();
}

void ChoiceList::add_option_id(std::string_view id) {
    // Before the control is attached there is no world to look the text up in, so the id itself
    // stands in until resolve_options() runs.
    options_.push_back(attached() ? tr(world(), id) : std::string(id));
    option_ids_.resize(options_.size());
    option_ids_.back().assign(id.data(), id.size());
    show_caption();
}

void ChoiceList::resolve_options() {
    if (!attached()) return;
    bool changed = false;
    for (std::size_t i = 0; i < options_.size() && i < option_ids_.size(); ++i) {
        if (option_ids_[i].empty()) continue;
        const std::string& text = tr(world(), option_ids_[i]);
        changed = changed || text != options_[i];
        options_[i] = text;
    }
    if (!changed) return;
    show_caption();
    // An open pop-up shows the options as they were: it is built again on the next open.
    if (options_open()) hide_options();
}

int ChoiceList::clamp_index(int index) const {
    // Without this, the upper bound would be -1, below the lower one, which std::clamp does not
    // allow.
    if (options_.empty()) return 0;
    return std::clamp(index, 0, static_cast<int>(options_.size()) - 1);
}

void ChoiceList::set_value(int index) {
    const int before = value_;
    set_value_without_notify(index);
    // Compared after clamping: with three options and value 2, set_value(7) ends at 2 again and
    // notifies nobody.
    if (value_ != before) on_value_changed_.invoke(value_);
}

void ChoiceList::set_value_without_notify(int index) {
    value_ = clamp_index(index);
    show_caption();
}

const std::string& ChoiceList::selected_text() const {
    if (options_.empty()) return kNothing;
    return options_[static_cast<std::size_t>(value_)];
}

void ChoiceList::set_caption(TextLabel* caption) {
    caption_ = Ref<TextLabel>(caption);
    show_caption();
}

void ChoiceList::show_caption() {
    if (TextLabel* c = caption_.get()) c->set_text(selected_text());
}

void ChoiceList::on_click(const PointerEvent&) {
    if (options_open()) {
        hide_options();
    } else {
        show_options();
    }
}

void ChoiceList::show_options() {
    if (options_open()) return;
    Canvas* canvas = Canvas::of(node());
    if (!canvas) return;
    const UiFrame frame = ui_frame(node());
    const Vec2 at_min = frame.canvas_min();
    const Vec2 at_max = frame.canvas_max();
    // At least one unit, so a flat control still gets rows with some height.
    const float row_h = std::max(at_max.y - at_min.y, 1.0f);
    const float width = at_max.x - at_min.x;

    // A see-through blocker over the whole canvas: pressing beside the list closes it.
    Node& popup = canvas->node().add_child(node().name() + " Options");
    // The pop-up hangs from the canvas, not the control, so a clipping scroll view around the
    // control cannot cut it off, and canvas coordinates can be used as they are.
    popup.add<UiRect>().stretch();
    // A Button alone does not catch pointers in the hit test; the invisible image is there to be
    // hit.
    popup.add<Image>(Vec4(0.0f));
    Button& blocker = popup.add<Button>();
    blocker.on_click().add(*this, [this] { hide_options(); });
    // Also closes a pop-up whose list is gone, so it can never be left stuck over the screen.
    blocker.on_click().add(popup, [&popup] {
        // One click runs both listeners; this check and the same one in hide_options() keep the
        // node from being destroyed twice.
        if (!popup.destroy_pending()) popup.world().destroy(popup);
    });

    // The list hangs below the control, or stands above it where the canvas ends too soon.
    const float list_h = row_h * static_cast<float>(options_.size());
    // y grows upwards. For a control from 100 to 140 on a canvas 720 high, six rows of 40 need
    // 240: 100 - 240 is below 0 and 140 + 240 fits, so the list goes above. If neither side has
    // room, it stays below.
    const bool below = at_min.y - list_h >= 0.0f || at_max.y + list_h > canvas->size().y;
    Node& list = popup.add_child("List");
    UiRect& list_rect = list.add<UiRect>();
    list_rect.set_anchors(Vec2(0.0f), Vec2(0.0f));
    list_rect.set_pivot({0.0f, below ? 1.0f : 0.0f});
    list_rect.set_anchored_position({at_min.x, below ? at_min.y : at_max.y});
    list_rect.set_size_delta({width, list_h});
    list.add<Image>(kListColor);

    const float label_size = caption_ ? caption_->font_size() : row_h * 0.5f;
    for (std::size_t i = 0; i < options_.size(); ++i) {
        Node& row = list.add_child("Option " + std::to_string(i));
        UiRect& r = row.add<UiRect>();
        // Rows are pinned to the list's top edge and take its full width; row 2 with height 40
        // sits at -80.
        r.set_anchors({0.0f, 1.0f}, {1.0f, 1.0f});
        r.set_pivot({0.5f, 1.0f});
        r.set_anchored_position({0.0f, -row_h * static_cast<float>(i)});
        r.set_size_delta({0.0f, row_h});
        row.add<Image>(static_cast<int>(i) == value_ ? kChosenRowColor : kRowColor);
        const int index = static_cast<int>(i);
        row.add<Button>().on_click().add(*this, [this, index] {
            // Listeners run while the pop-up is still open. Picking the row already chosen just
            // closes it.
            set_value(index);
            hide_options();
        });
        Node& text = row.add_child("Label");
        text.add<UiRect>().stretch(4.0f);
        TextLabel& label = text.add<TextLabel>(options_[i], label_size);
        label.set_color(kRowText);
        // Option texts are shown literally, even if they contain markup.
        label.set_rich_text(false);
        label.set_raycast_target(false);
    }
    popup_ = Ref<Node>(&popup);
}

void ChoiceList::hide_options() {
    if (Node* p = popup_.get()) {
        if (!p->destroy_pending()) p->world().destroy(*p);
    }
    // Cleared at once, so options_open() is false even while the node still waits to be destroyed.
    popup_ = nullptr;
}

}  // namespace vb
