#pragma once
#include <string>
#include <string_view>

// Every key the game keeps in the preference store, spelled exactly as stored. Numbered keys
// are built with the decimal number appended: no leading zeros, no separator.
namespace SavedKeys {

inline constexpr std::string_view Dollar = "Dollar";
inline constexpr std::string_view firstTime = "firstTime";
inline constexpr std::string_view Tutorial = "Tutorial";
inline constexpr std::string_view isInstruction = "isInstruction";
inline constexpr std::string_view isProfileSet = "isProfileSet";
inline constexpr std::string_view UserName = "UserName";  // a text key
inline constexpr std::string_view Language = "Language";  // a text key: "en", "de", "es"
inline constexpr std::string_view UserProfile = "UserProfile";
inline constexpr std::string_view UserGender = "UserGender";
inline constexpr std::string_view Glow = "Glow";
// The settings sliders, in hundredths: the store keeps whole numbers only.
inline constexpr std::string_view Sensitivity = "Sensitivity";
inline constexpr std::string_view Speed = "Speed";
// 0..100 each, 100 when absent.
inline constexpr std::string_view MusicVolume = "MusicVolume";
inline constexpr std::string_view SoundVolume = "SoundVolume";
inline constexpr std::string_view InvertLook = "InvertLook";
inline constexpr std::string_view WPIndex = "WPIndex";
inline constexpr std::string_view MissionMaxTask = "MissionMaxTask";
inline constexpr std::string_view MissionCompletTask = "MissionCompletTask";
inline constexpr std::string_view MissionTaskSet = "MissionTaskSet";
inline constexpr std::string_view MissionCount = "MissionCount";

// Read defaults that are not 0. Every other int key reads 0 when absent.
inline constexpr int MissionCompletTaskAbsent = 1;

// Stock of item n (1..4) of category number c (1..6): component(1, 2) is "component12".
std::string component(int category, int item);
// Installed flag of app index i.
std::string Install(int app);
// Confirmed order of mail row i.
std::string TaskComplete(int mail);
// The key bound to a keyboard action, by the action's name: "Key.WalkForward" holds "W".
std::string KeyBinding(std::string_view action);

}  // namespace SavedKeys
