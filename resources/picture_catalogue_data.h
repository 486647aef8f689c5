// The game's picture catalogue as data: every picture the loading screen registers, in
// registration order, with its kind, its slot in the picture slots and, for animation strips,
// the frame geometry the animations count on. The game's image loading and the content
// generator both walk these tables, so every registered picture exists with the right geometry.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace res {

enum class PictureKind : std::uint8_t {
    LoadNow,   // registered and loaded at once, a still picture named without extension
    OnDemand,  // registered at start-up, loaded at its first draw
    Strip,     // an animation strip, named with ".png", cut into frames
};

struct PictureEntry {
    std::string_view name;  // as registered; stills add ".png" for the file
    std::string_view slot;  // field of the picture slots that keeps the record, or empty
    PictureKind kind;
    std::uint8_t section;       // 1 to 39: the loading bar advances after each section
    std::uint16_t frameWidth;   // strips only
    std::uint16_t frameHeight;  // strips only
    std::uint16_t frameCount;   // strips only (stills: 1)
};

inline constexpr std::size_t kPictureCatalogueSize = 661;
inline constexpr int kPictureSectionCount = 39;
extern const std::array<PictureEntry, kPictureCatalogueSize> kPictureCatalogue;

// Who fills a slot of the picture slots.
enum class SlotFill : std::uint8_t {
    PreLoad,    // the pictures registered before the loading screen shows
    Catalogue,  // the picture catalogue above
    Never,      // declared but never filled
};

struct PictureSlot {
    std::string_view slot;     // field name, in declared order
    std::string_view picture;  // picture name it holds (empty when never filled)
    SlotFill fill;
};

inline constexpr std::size_t kPictureSlotCount = 267;
extern const std::array<PictureSlot, kPictureSlotCount> kPictureSlots;

// Where a picture registered before the loading screen comes from.
enum class PreloadSource : std::uint8_t { PictureFolder, Archive };

struct PreloadPicture {
    std::string_view name;  // without extension: ".png"; with one: that file
    PreloadSource source;
    bool centred;           // drawing handle at the centre (else top-left)
    std::string_view slot;  // empty: found by name
};

inline constexpr std::size_t kPreloadPictureCount = 15;
extern const std::array<PreloadPicture, kPreloadPictureCount> kPreloadPictures;

// Pictures of the picture folder ("data/graphics") that start-up and this wave's screens load
// directly, outside the catalogue (file names as written by their loaders; ".png" added when
// the name has no extension).
inline constexpr std::size_t kDirectPictureCount = 13;
extern const std::array<std::string_view, kDirectPictureCount> kDirectPictures;

// Pictures of the menu picture folder ("data/menus") that the dialogs, the title screen and
// its windows and the tutorial load (buttons with their "MO" and "dis" forms, check boxes).
inline constexpr std::size_t kMenuPictureCount = 217;
extern const std::array<std::string_view, kMenuPictureCount> kMenuPictures;

// Pictures that start-up takes from the resource archive.
inline constexpr std::size_t kArchivePictureCount = 5;
extern const std::array<std::string_view, kArchivePictureCount> kArchivePictures;

}  // namespace res
