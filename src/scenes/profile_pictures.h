#pragma once
#include <array>

namespace vb {
class World;
}

namespace vb::game {

// The player's profile pictures, in the order of the picture choice lists.
inline constexpr std::array<const char*, 4> kProfilePictures = {"AvatarTechnician", "AvatarGamer", "AvatarArtist",
                                                                "AvatarRobot"};
inline constexpr std::array<const char*, 4> kProfilePictureNames = {"Technician", "Gamer", "Artist", "Robot"};
inline constexpr std::array<const char*, 3> kGenders = {"Male", "Female", "Other"};

// The profile pictures, the settings gear and the loading spinner; drawn once per world.
void draw_front_end_pictures(World& world);

}  // namespace vb::game
