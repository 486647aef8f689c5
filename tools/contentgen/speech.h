// Spoken lines: texts read aloud by espeak-ng (a build tool, never shipped) in the game's
// one narrator voice and encoded as the other sounds are. The tutorial's voice-overs are
// written here; any other script that names spoken lines can use the same calls.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace gen {

// The texts of a text table (content/text/*.txt): "[TEXT]", the key, then the text's
// lines up to the next "[TEXT]". Throws std::runtime_error when it cannot be read.
std::map<std::string, std::string> ReadTextTable(const std::string& path);

// The text spoken in the narrator's voice, as mono samples at the generator's rate.
// Throws std::runtime_error with a clear message when espeak-ng is missing or fails.
std::vector<float> Speak(const std::string& text);

// Speaks the text and writes it as Ogg Vorbis to path (kept as it is when unchanged).
void WriteSpokenLine(const std::string& text, const std::string& path);

// The tutorial's voice-overs: one file under dataDir/speech per step of
// content/tutorial.dat that names one, spoken from its text in text/tutorial.txt. A name
// that is not a plain lower-case .ogg file name, or whose text key is missing, stops the
// generator.
void WriteSpeech(const std::string& contentDir, const std::string& dataDir, unsigned threads);

}  // namespace gen
