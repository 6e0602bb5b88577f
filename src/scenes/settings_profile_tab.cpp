/*
 * Lays out the profile page in two rows, a picture and gender choice beside an avatar, then a name
 * field, and stores the controls in the SoundManager. A change to one of them calls the manager's
 * matching update method. ChoicePicture is given both the picture list and the avatar image to
 * work on.
 */
#include "engine/core/node.h"
#include "engine/ui/choice_list.h"
#include "engine/ui/text_field.h"
#include "scenes/choice_picture.h"
#include "scenes/profile_pictures.h"
#include "scenes/settings_rows.h"
#include "scenes/settings_tabs.h"
#include "scenes/ui_kit.h"
#include "ui/SoundManager.h"

namespace vb::game {

using namespace settings_rows;
using namespace ui_kit;
using namespace style;

void build_profile_tab(World& world, Node& page, SoundManager& sound) {
    // The avatar is 80 tall in a 56 tall row and sticks out 12 above and below, so -12 puts its
    // top level with the page's.
    Node& profile = row(world, page, "Profile", -12.0f, "");
    Node& avatar = element(world, profile, "Avatar", kLeft, {40.0f, 0.0f}, {80.0f, 80.0f});
    Image& avatar_img = avatar.add<Image>(Vec4(1.0f));
    avatar_img.set_raycast_target(false);
    avatar_img.set_picture(world.pictures().find(kProfilePictures[0]));
    ChoiceList& pic = add_choice(world, profile, "PicDropDown", -260.0f, 200.0f, {});
    for (const char* o : kProfilePictureNames) pic.add_option(o);
    ChoiceList& gender = add_choice(world, profile, "GenderDropDown", -40.0f, 200.0f, {});
    for (const char* o : kGenders) gender.add_option(o);
    sound.PicDropDown = &pic;
    sound.GenderDropDown = &gender;
    // -12 - 56 - 30 is -98, which is 18 below the avatar's lower edge at -80.
    Node& name = row(world, page, "Name", -12.0f - kRowStep - 30.0f, TextId{"settings.name"});
    sound.NameTxt = &add_name_field(world, name, "NameTxt");

    SoundManager* s = &sound;
    pic.on_value_changed().add(sound, [s](int) { s->UpdateProfilePic(); });
    gender.on_value_changed().add(sound, [s](int) { s->UpdateGender(); });
    TextField* field = sound.NameTxt.get();
    field->on_end_edit().add(sound, [s, field](const std::string&) { s->UpdateName(*field); });
    avatar.add<ChoicePicture>().Follow(pic, avatar_img);
}

}  // namespace vb::game
