// The cast of the story comics: the heroine's poses and the other people's looks, shared by
// the comics' figures and the pictures that show the story (the gallery's thumbnails).
#pragma once

#include "tools/contentgen/art_heroine_rig.h"
#include "tools/contentgen/art_person.h"

namespace gen::art {

inline constexpr double kComicScale = 4.7;  // the heroine's farm size to the comics' panels

// Her nine poses in the comics (1 .. 9), at the comics' scale.
HeroinePose ComicHeroine(int k);

// The other people of the story.
inline constexpr Person kFather{{0.95, 0.78, 0.64},
                                {0.55, 0.30, 0.15},
                                {0.35, 0.50, 0.30},
                                {0.90, 0.78, 0.42},
                                Hair::Short,
                                Hat::Straw,
                                true,
                                false,
                                false,
                                1.08,
                                {}};
inline constexpr Person kMother{{0.98, 0.84, 0.72},
                                {0.72, 0.30, 0.14},
                                {0.70, 0.35, 0.45},
                                {},
                                Hair::Bun,
                                Hat::None,
                                false,
                                false,
                                true,
                                0.95,
                                {}};
inline constexpr Person kMayor{{0.96, 0.80, 0.68},
                               {0.85, 0.85, 0.88},
                               {0.30, 0.25, 0.50},
                               {0.15, 0.15, 0.18},
                               Hair::Bald,
                               Hat::Top,
                               true,
                               true,
                               false,
                               1.12,
                               {}};
inline constexpr Person kEvil{{0.80, 0.82, 0.72},
                              {0.12, 0.10, 0.14},
                              {0.25, 0.18, 0.28},
                              {0.20, 0.12, 0.24},
                              Hair::Long,
                              Hat::Top,
                              false,
                              false,
                              false,
                              0.9,
                              {}};
inline constexpr Person kWizard{{0.96, 0.82, 0.70},
                                {0.95, 0.95, 0.96},
                                {0.30, 0.35, 0.75},
                                {0.30, 0.35, 0.75},
                                Hair::Bald,
                                Hat::Beret,
                                true,
                                true,
                                false,
                                1.0,
                                {}};
inline constexpr Person kWorker{{0.78, 0.58, 0.42},
                                {0.22, 0.15, 0.10},
                                {0.85, 0.55, 0.20},
                                {0.95, 0.80, 0.20},
                                Hair::Short,
                                Hat::Cap,
                                false,
                                false,
                                true,
                                1.05,
                                {}};

// A comics figure's mood in its k-th picture.
Mood ComicMood(int k);

}  // namespace gen::art
