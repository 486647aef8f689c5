/*
 * Voices the lines that the tutorial script and the comic scripts name, by running espeak-ng once
 * for each line and encoding its sound as Ogg Vorbis. WriteSpeech first gathers the lines of both,
 * finds their texts by key and checks the file names, so a fault in these stops it before any
 * sound is written. Worker threads then take lines from a shared counter and pass each text
 * through SpokenForm, espeak-ng, ReadSpeechWav and ToGameRate to the encoder. The voices are
 * constants the lines point to, and the first failure is thrown once the workers have finished.
 */
#include "tools/contentgen/speech.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "tools/contentgen/audio.h"
#include "tools/contentgen/text_util.h"

extern char** environ;

namespace gen {

namespace fs = std::filesystem;

const SpeechVoice kNarrator{"en-gb+f3", 150, 55};

namespace {

// The comics' cast, each told apart by accent, variant, speed and pitch: the heroine near
// the narrator (she is the one who teaches the farm), her parents warmer and lower, the
// mayor slow and formal, the Count low and drawling, the wizard old and croaking, the
// worker quick, the cat high and fast.
const std::pair<const char*, SpeechVoice> kCast[] = {
    {"miravel", {"en-gb+f3", 155, 62}},         {"mother", {"en-gb+f2", 140, 48}},
    {"father", {"en-gb-scotland+m3", 140, 38}}, {"mayor", {"en-gb-x-rp+m1", 130, 42}},
    {"villain", {"en-gb-x-rp+m7", 125, 18}},    {"wizard", {"en-gb+croak", 120, 30}},
    {"worker", {"en-us+m2", 165, 50}},          {"cat", {"en-gb+f4", 175, 95}},
};

// The words espeak-ng would spell out letter by letter (the cat's noises), said in its
// phoneme notation instead; the bubble still shows them as written.
const std::pair<const char*, const char*> kSaidAs[] = {
    {"Mrrrow", "[[m@r'aU]]"},
    {"Purrr", "[[p'3::]]"},
    {"Mrrp", "[[m'3:p]]"},
    {"Hsss", "[[h'Sss]]"},
};

// ASCII letters only: digits, punctuation and the bytes of accented UTF-8 letters all count as the
// edge of a word.
bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The text as espeak-ng should read it: the lines joined into one (each bubble is said
// as it is read) and the words of kSaidAs replaced where they stand alone.
std::string SpokenForm(const std::string& text) {
    std::string spoken = text;
    std::replace(spoken.begin(), spoken.end(), '\n', ' ');
    for (const auto& [word, phonemes] : kSaidAs) {
        const std::string w = word;
        for (std::size_t at = 0; (at = spoken.find(w, at)) != std::string::npos;) {
            const std::size_t end = at + w.size();
            // A match inside a longer word is left alone: in "Purrrr" the match of "Purrr" ends
            // before another r, so the search goes on behind it.
            if ((at > 0 && IsLetter(spoken[at - 1])) ||
                (end < spoken.size() && IsLetter(spoken[end]))) {
                at = end;
                continue;
            }
            spoken.replace(at, w.size(), phonemes);
            // Stepping over the inserted phonemes keeps the search from looking for the word
            // inside its own replacement.
            at += std::string(phonemes).size();
        }
    }
    return spoken;
}

// One line to speak into the speech folder, with where its name came from for the
// messages.
struct SpokenLine {
    // The text stays empty until WriteSpeech looks it up by key. The voice points at a constant of
    // this file, so lines can be copied and moved freely.
    std::string file, key, text, from;
    const SpeechVoice* voice = &kNarrator;
};

// The full path of the first executable of that name, or an empty string. RunProgram needs the
// full path because posix_spawn, unlike posix_spawnp, does not search PATH.
std::string FindOnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        if (dir.empty()) continue;
        const fs::path candidate = fs::path(dir) / program;
        if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
    }
    return {};
}

// Reads a little-endian number from its highest byte down: the bytes 22 56 (hex) give 0x56, then
// 0x5622, which is 22050. The caller makes sure that the bytes lie inside the string.
std::uint32_t Le(const std::string& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = v << 8 | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
    return v;
}

// The 16-bit PCM samples of espeak-ng's WAV output and their rate.
std::vector<float> ReadSpeechWav(const std::string& b, int& rate) {
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0)
        throw std::runtime_error("espeak-ng wrote no WAV file");
    rate = 0;
    int channels = 0, bits = 0;
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::string id = b.substr(at, 4);
        std::size_t size = Le(b, at + 4, 4);
        const std::size_t body = at + 8;
        // espeak-ng writing to a pipe leaves the sizes open: the data runs to the end.
        if (body + size > b.size()) size = b.size() - body;
        // Offsets 2, 4 and 14 of the format chunk hold the channels, the rate and the bits per
        // sample; the size check keeps these reads inside the chunk.
        if (id == "fmt " && size >= 16) {
            channels = static_cast<int>(Le(b, body + 2, 2));
            rate = static_cast<int>(Le(b, body + 4, 4));
            bits = static_cast<int>(Le(b, body + 14, 2));
        } else if (id == "data") {
            // A data chunk that comes before the format chunk is refused here too, as the rate is
            // then still 0.
            if (channels != 1 || bits != 16 || rate <= 0)
                throw std::runtime_error("espeak-ng wrote an unexpected WAV format");
            std::vector<float> out(size / 2);
            // The cast to 16 bits brings the sign back: 0x8000 becomes -32768 and so -1.0. An odd
            // last byte is dropped by the halved size.
            for (std::size_t i = 0; i < out.size(); ++i)
                out[i] = static_cast<float>(static_cast<std::int16_t>(Le(b, body + 2 * i, 2))) /
                         32768.0f;
            return out;
        }
        // RIFF chunks start at even offsets, so a chunk of 5 bytes is followed by one byte of
        // padding that its size leaves out.
        at = body + size + (size & 1);
    }
    throw std::runtime_error("espeak-ng's WAV file has no samples");
}

// Linear resampling to the generator's rate, then the same peak as the other sounds.
std::vector<float> ToGameRate(const std::vector<float>& in, int rate) {
    // Input samples per output sample. At half the generator's rate this is 0.5: output 3 then
    // lies at 1.5, midway between inputs 1 and 2, and there are twice as many samples.
    const double step = static_cast<double>(rate) / kSampleRate;
    const auto n = static_cast<std::size_t>(std::floor(static_cast<double>(in.size()) / step));
    std::vector<float> out(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double at = static_cast<double>(i) * step;
        const auto j = static_cast<std::size_t>(at);
        const float f = static_cast<float>(at - static_cast<double>(j));
        // The last input sample has no right neighbour, so it is blended with itself instead of
        // reading past the end.
        const float a = in[j], b = j + 1 < in.size() ? in[j + 1] : in[j];
        out[i] = a + (b - a) * f;
    }
    float peak = 0;
    for (float s : out) peak = std::max(peak, std::fabs(s));
    // A line of pure silence has no peak to scale by and stays as it is.
    if (peak > 0)
        for (float& s : out) s *= 0.8f / peak;
    // The silence espeak-ng leaves round a line would only delay it in a short step.
    const auto loud = [](float s) { return std::fabs(s) > 0.02f; };
    const auto first = std::find_if(out.begin(), out.end(), loud);
    // The base of the reverse iterator is one past the last loud sample. When nothing is loud,
    // first is the end and last the beginning, so the test below returns the sound uncut.
    const auto last = std::find_if(out.rbegin(), out.rend(), loud).base();
    if (first >= last) return out;
    // A twentieth of a second is kept on either side so that soft starts and endings are not
    // clipped; the bounds below hold it inside the sound.
    constexpr long kPad = kSampleRate / 20;
    const auto begin = out.begin() + std::max(0L, long(first - out.begin()) - kPad);
    const auto end = out.begin() + std::min(long(out.size()), long(last - out.begin()) + kPad);
    return {begin, end};
}

std::string ToLower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// Runs the program args[0] and waits for it. Gives its exit code, or -1 when it could not be
// started or waited for, or was ended by a signal.
int RunProgram(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    // Waiting for this very child, not for just any, lets several workers run programs at the same
    // time without taking each other's exit status.
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The voice-over names of the script's entries with their text keys, in step order.
std::vector<std::pair<std::string, std::string>> ScriptVoiceOvers(const std::string& script) {
    std::vector<std::pair<std::string, std::string>> named;
    std::istringstream in(ReadFile(script));
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!StartsWith(line, "OBJECT=")) continue;
        std::vector<std::string> fields;
        // Only the part up to the next "=" is split: "OBJECT=a,b=c" gives "a" and "b". Without a
        // second "=" the count is huge and substr stops at the end of the line.
        std::istringstream parts(line.substr(7, line.find('=', 7) - 7));
        for (std::string f; std::getline(parts, f, ',');) fields.push_back(f);
        // Field 10 is the sound file and field 4 its text key, counted from 0; an entry that is
        // shorter or names no file is silent.
        if (fields.size() >= 11 && !fields[10].empty()) named.emplace_back(fields[10], fields[4]);
    }
    return named;
}

// The voiced bubbles of the comic scripts: TALK=figure,text key,voice,... lines, the
// scripts in name order. A voiced bubble of a figure with no voice of its own stops the
// generator.
std::vector<SpokenLine> ComicVoices(const std::string& folder) {
    std::vector<fs::path> scripts;
    if (fs::is_directory(folder))
        for (const auto& e : fs::directory_iterator(folder))
            if (e.path().extension() == ".dat") scripts.push_back(e.path());
    // A directory is listed in no fixed order; sorting makes the order of the lines, and so which
    // fault is reported first, the same on every machine.
    std::sort(scripts.begin(), scripts.end());
    std::vector<SpokenLine> named;
    for (const auto& script : scripts) {
        std::istringstream in(ReadFile(script.string()));
        int lineNo = 0;
        for (std::string line; std::getline(in, line);) {
            ++lineNo;
            line.erase(std::remove(line.begin(), line.end(), '\r'), line.end());
            // The keyword matches in any case, and a match proves that the line has the five
            // characters cut off below.
            if (!StartsWith(ToLower(line.substr(0, 5)), "talk=")) continue;
            std::vector<std::string> fields;
            std::istringstream parts(line.substr(5));
            for (std::string f; std::getline(parts, f, ',');) fields.push_back(f);
            if (fields.size() < 3 || fields[2].empty()) continue;
            SpokenLine l{
                fields[2], fields[1], "",
                script.filename().string() + ", line " + std::to_string(lineNo) + ": voice"};
            l.voice = FigureVoice(fields[0]);
            if (!l.voice)
                throw std::runtime_error(l.from + " " + l.file + ": the figure \"" + fields[0] +
                                         "\" has no voice of its own");
            named.push_back(std::move(l));
        }
    }
    return named;
}

}  // namespace

std::map<std::string, std::string> ReadTextTable(const std::string& path) {
    std::map<std::string, std::string> table;
    std::istringstream in(ReadFile(path));
    std::string key, text;
    bool wantKey = false;
    // Stores the entry read so far and clears it for the next. A key that comes twice keeps its
    // later text, and an entry with an empty key is dropped.
    auto keep = [&] {
        if (!key.empty()) table[key] = text;
        key.clear();
        text.clear();
    };
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line == "[TEXT]") {
            keep();
            wantKey = true;
        } else if (wantKey) {
            key = line;
            wantKey = false;
        } else if (!key.empty()) {
            // Blank lines inside a text are kept: "one", "", "two" become "one\n\ntwo". Blank
            // lines before its first words vanish, because the text is still empty then.
            text += (text.empty() ? "" : "\n") + line;
        }
    }
    // The last entry has no "[TEXT]" after it to store it.
    keep();
    return table;
}

std::vector<float> Speak(const std::string& text, const SpeechVoice& voice) {
    // Looked up once for the whole run; the language makes this first call safe when several
    // workers arrive together.
    static const std::string espeak = FindOnPath("espeak-ng");
    if (espeak.empty())
        throw std::runtime_error(
            "espeak-ng is missing: the voice-overs are spoken by it at build time; install the "
            "Debian package espeak-ng (scripts/install-deps.sh does)");
    // Text and sound go through files of our own, so no text reaches a shell.
    const fs::path dir = fs::temp_directory_path() /
                         ("bwd-speech-" + std::to_string(getpid()) + "-" +
                          std::to_string(std::hash<std::thread::id>{}(std::this_thread::get_id())));
    fs::create_directories(dir);
    const std::string in = (dir / "line.txt").string(), out = (dir / "line.wav").string();
    {
        std::ofstream f(in, std::ios::binary);
        f << SpokenForm(text) << '\n';
    }
    const int rc =
        RunProgram({espeak, "-v", voice.voice, "-s", std::to_string(voice.wordsPerMinute), "-p",
                    std::to_string(voice.pitch), "-f", in, "-w", out});
    std::string wav;
    // The sound must be in memory before the folder goes, and the folder goes before the throw, so
    // a failed run of espeak-ng leaves no files behind.
    if (rc == 0) wav = ReadFile(out);
    fs::remove_all(dir);
    if (rc != 0) throw std::runtime_error("espeak-ng failed on: " + text);
    int rate = 0;
    std::vector<float> samples = ReadSpeechWav(wav, rate);
    return ToGameRate(samples, rate);
}

// The line is spoken and encoded on every call; only the write is spared when the bytes are the
// same. The folder must exist already.
void WriteSpokenLine(const std::string& text, const std::string& path, const SpeechVoice& voice) {
    const auto bytes = EncodeVorbis(Speak(text, voice), 0.3f);
    WriteFileIfChanged(path, std::string(bytes.begin(), bytes.end()));
}

const SpeechVoice* FigureVoice(const std::string& figure) {
    const std::string name = ToLower(figure);
    // Bound by reference, so the address returned is that of the table's own entry and stays
    // valid; a copy would be gone on return.
    for (const auto& [who, voice] : kCast)
        if (name == who) return &voice;
    return nullptr;
}

// Slashes are not among the allowed characters, so "a/b.ogg" fails, as do "Step.ogg" for its
// capital and a bare ".ogg" for its length.
bool IsPlainSpeechName(const std::string& file) {
    return EndsWith(file, ".ogg") && file.size() > 4 &&
           std::all_of(file.begin(), file.end(),
                       [](char c) {
                           return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                                  c == '-' || c == '.';
                       }) &&
           file.find("..") == std::string::npos;
}

void WriteSpeech(const std::string& contentDir, const std::string& dataDir, unsigned threads) {
    std::vector<SpokenLine> lines;
    const auto tutorialTexts = ReadTextTable(contentDir + "/text/tutorial.txt");
    // No voice is given here, so these lines keep the narrator, the default of SpokenLine.
    for (const auto& [file, key] : ScriptVoiceOvers(contentDir + "/tutorial.dat"))
        lines.push_back({file, key, "", "tutorial.dat: voice-over"});
    for (auto& l : lines) {
        const auto it = tutorialTexts.find(l.key);
        if (it == tutorialTexts.end())
            throw std::runtime_error(l.from + " " + l.file + " has no text \"" + l.key +
                                     "\" in text/tutorial.txt");
        l.text = it->second;
    }
    const auto comicTexts = ReadTextTable(contentDir + "/text/comicstrip.txt");
    for (auto& l : ComicVoices(contentDir + "/comics")) {
        const auto it = comicTexts.find(l.key);
        if (it == comicTexts.end())
            throw std::runtime_error(l.from + " " + l.file + " has no text \"" + l.key +
                                     "\" in text/comicstrip.txt");
        l.text = it->second;
        lines.push_back(std::move(l));
    }
    std::set<std::string> names;
    for (const auto& l : lines) {
        if (!IsPlainSpeechName(l.file))
            throw std::runtime_error(l.from + " \"" + l.file +
                                     "\" is not a lower-case .ogg file name");
        // Two lines of one name would have two workers writing the same file, and one text would
        // be lost.
        if (!names.insert(l.file).second)
            throw std::runtime_error(l.from + " " + l.file + " is named twice");
    }
    fs::create_directories(dataDir + "/speech");
    std::atomic<std::size_t> next{0};
    std::mutex errorMutex;
    std::string error;
    auto worker = [&] {
        // The atomic counter hands each index to one worker only, so the list is shared without a
        // lock; nothing changes it while they run.
        for (std::size_t i; (i = next++) < lines.size();) {
            try {
                WriteSpokenLine(lines[i].text, dataDir + "/speech/" + lines[i].file,
                                *lines[i].voice);
            } catch (const std::exception& e) {
                // An exception that left a thread would end the program, so it is kept as text.
                // Later ones are dropped, and the worker goes on with the next line.
                std::lock_guard lock(errorMutex);
                if (error.empty()) error = e.what();
            }
        }
    };
    std::vector<std::thread> pool;
    // Between 1 and 8 workers: 0 asked for gives 1, and 16 gives 8.
    for (unsigned t = 0; t < std::max(1u, std::min(threads, 8u)); ++t) pool.emplace_back(worker);
    for (auto& t : pool) t.join();
    // Read without the lock, which is fine only because all workers have been joined.
    if (!error.empty()) throw std::runtime_error(error);
}

}  // namespace gen
