// The game's sound catalogue as data: every sound effect the loading screen loads into the
// sound bank, in loading order, with the file it reads and whether it loops. The music tracks
// the screens stream are listed beside it. The game and the content generator share the tables.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace res {

struct SoundEntry {
    std::string_view name;  // as catalogued (stored in the bank without extension, upper-cased)
    std::string_view file;  // the file read from the sound folder, lower-case
    bool loops;
    std::uint8_t section;  // 1 to 3: the loading bar advances after each section
};

inline constexpr std::size_t kSoundCatalogueSize = 60;
inline constexpr int kSoundSectionCount = 3;
extern const std::array<SoundEntry, kSoundCatalogueSize> kSoundCatalogue;

// Music files of the music folder ("data/music"), streamed and looped by the screens.
inline constexpr std::size_t kMusicTrackCount = 7;
extern const std::array<std::string_view, kMusicTrackCount> kMusicTracks;

// Sounds that widgets load from the sound folder themselves, outside the catalogue.
inline constexpr std::size_t kWidgetSoundCount = 1;
extern const std::array<std::string_view, kWidgetSoundCount> kWidgetSounds;

}  // namespace res
