/*
 * Polls a choice list once a frame and copies its value into an image: Follow looks the pictures
 * up in advance and clears shown_, and on_frame swaps the picture when the value differs from
 * shown_.
 */
#include "scenes/choice_picture.h"

#include "engine/core/world.h"
#include "engine/ui/choice_list.h"
#include "engine/ui/image.h"

namespace vb::game {

void ChoicePicture::Follow(ChoiceList& choice, Image& image) {
    choice_ = Ref<ChoiceList>(&choice);
    image_ = Ref<Image>(&image);
    for (std::size_t k = 0; k < pictures_.size(); ++k) pictures_[k] = world().pictures().find(kProfilePictures[k]);
    // A list standing at 0 still differs from -1, so the next frame sets its picture without
    // waiting for a change.
    shown_ = -1;
}

void ChoicePicture::on_frame() {
    const ChoiceList* choice = choice_.get();
    Image* image = image_.get();
    if (!choice || !image || choice->value() == shown_) return;
    // Stored before the range test, so a value outside the array keeps the former picture and
    // isn't tested again each frame.
    shown_ = choice->value();
    if (shown_ >= 0 && std::size_t(shown_) < pictures_.size()) image->set_picture(pictures_[std::size_t(shown_)]);
}

}  // namespace vb::game
