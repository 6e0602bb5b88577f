#pragma once
#include <array>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "scenes/profile_pictures.h"

namespace vb {
class ChoiceList;
class Image;
struct Picture;
}  // namespace vb

namespace vb::game {

// Shows the profile picture a choice list holds, whoever set it (the player, or the settings
// panel opening on the saved one).
class ChoicePicture : public Behaviour {
public:
    void Follow(ChoiceList& choice, Image& image);

protected:
    void on_frame() override;

private:
    Ref<ChoiceList> choice_;
    Ref<Image> image_;
    std::array<const Picture*, kProfilePictures.size()> pictures_{};
    int shown_ = -1;
};

}  // namespace vb::game
