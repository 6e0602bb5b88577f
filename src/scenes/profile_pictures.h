#pragma once
#include <array>

namespace vb {
class World;
}

namespace vb::game {

// The player's profile pictures, in the order of the picture choice lists.
inline constexpr std::array<const char*, 4> kProfilePictures = {"AvatarTechnician", "AvatarGamer", "AvatarArtist",
                                                                "AvatarRobot"};
// The choices' names, as text ids.
inline constexpr std::array<const char*, 4> kProfilePictureNameIds = {"profile.pic_technician", "profile.pic_gamer",
                                                                      "profile.pic_artist", "profile.pic_robot"};
inline constexpr std::array<const char*, 3> kGenderIds = {"profile.gender_male", "profile.gender_female",
                                                          "profile.gender_other"};

// The profile pictures, the settings gear and the loading spinner; drawn once per world.
void draw_front_end_pictures(World& world);

}  // namespace vb::game
