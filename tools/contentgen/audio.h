// Synthesised sound effects and music: recipes from content/sounds.txt and content/music.txt,
// written as WAV (".wav" names) or Ogg Vorbis.
#pragma once

#include <string>
#include <vector>

namespace gen {

inline constexpr int kSampleRate = 44100;

// Renders every sound and music track into dataDir/sound and dataDir/music. Throws
// std::runtime_error for a bad recipe or a file the game loads that has no recipe.
void WriteSounds(const std::string& contentDir, const std::string& dataDir, unsigned threads);

// Encoders, exposed for the tests of the written files.
std::vector<unsigned char> EncodeWav(const std::vector<float>& samples);
std::vector<unsigned char> EncodeVorbis(const std::vector<float>& samples, float quality);

}  // namespace gen
