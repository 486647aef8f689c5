// Spoken lines: texts read aloud by espeak-ng (a build tool, never shipped) and encoded as
// the other sounds are: the tutorial's voice-overs in the narrator's voice and the story
// comics' bubbles, each in its speaker's own voice. Any other script that names spoken
// lines can use the same calls.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace gen {

// The texts of a text table (content/text/*.txt): "[TEXT]", the key, then the text's
// lines up to the next "[TEXT]". Throws std::runtime_error when it cannot be read.
std::map<std::string, std::string> ReadTextTable(const std::string& path);

// A speaker: an espeak-ng voice (language and variant), its speed and its pitch (0-99).
struct SpeechVoice {
    const char* voice;
    int wordsPerMinute;
    int pitch;
};

// The tutorial's narrator.
extern const SpeechVoice kNarrator;

// The voice a comic figure speaks in, by the figure's name in the scripts (any case);
// nullptr for a figure that has none.
const SpeechVoice* FigureVoice(const std::string& figure);

// A name the game may open below its speech folder as it stands: a plain lower-case .ogg
// file name, never a path.
bool IsPlainSpeechName(const std::string& file);

// The text spoken in the voice, as mono samples at the generator's rate.
// Throws std::runtime_error with a clear message when espeak-ng is missing or fails.
std::vector<float> Speak(const std::string& text, const SpeechVoice& voice = kNarrator);

// Speaks the text and writes it as Ogg Vorbis to path (kept as it is when unchanged).
void WriteSpokenLine(const std::string& text, const std::string& path,
                     const SpeechVoice& voice = kNarrator);

// Every spoken line into dataDir/speech: the tutorial's voice-overs, one file per step of
// content/tutorial.dat that names one, spoken from its text in text/tutorial.txt, and the
// comics' bubbles, one file per TALK line of content/comics/comic*.dat that names a
// voice, spoken from its text in text/comicstrip.txt in its figure's voice. A name that
// is not a plain lower-case .ogg file name, a name used twice, a missing text key or a
// figure without a voice stops the generator, naming the file.
void WriteSpeech(const std::string& contentDir, const std::string& dataDir, unsigned threads);

}  // namespace gen
