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
#include <sstream>
#include <stdexcept>
#include <thread>

#include "tools/contentgen/audio.h"
#include "tools/contentgen/text_util.h"

extern char** environ;

namespace gen {

namespace fs = std::filesystem;

namespace {

// The narrator: one voice, speed and pitch for every line the game speaks.
constexpr const char* kVoice = "en-gb+f3";
constexpr const char* kWordsPerMinute = "150";
constexpr const char* kPitch = "55";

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
        if (id == "fmt " && size >= 16) {
            channels = static_cast<int>(Le(b, body + 2, 2));
            rate = static_cast<int>(Le(b, body + 4, 4));
            bits = static_cast<int>(Le(b, body + 14, 2));
        } else if (id == "data") {
            if (channels != 1 || bits != 16 || rate <= 0)
                throw std::runtime_error("espeak-ng wrote an unexpected WAV format");
            std::vector<float> out(size / 2);
            for (std::size_t i = 0; i < out.size(); ++i)
                out[i] = static_cast<float>(static_cast<std::int16_t>(Le(b, body + 2 * i, 2))) /
                         32768.0f;
            return out;
        }
        at = body + size + (size & 1);
    }
    throw std::runtime_error("espeak-ng's WAV file has no samples");
}

// Linear resampling to the generator's rate, then the same peak as the other sounds.
std::vector<float> ToGameRate(const std::vector<float>& in, int rate) {
    const double step = static_cast<double>(rate) / kSampleRate;
    const auto n = static_cast<std::size_t>(std::floor(static_cast<double>(in.size()) / step));
    std::vector<float> out(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double at = static_cast<double>(i) * step;
        const auto j = static_cast<std::size_t>(at);
        const float f = static_cast<float>(at - static_cast<double>(j));
        const float a = in[j], b = j + 1 < in.size() ? in[j + 1] : in[j];
        out[i] = a + (b - a) * f;
    }
    float peak = 0;
    for (float s : out) peak = std::max(peak, std::fabs(s));
    if (peak > 0)
        for (float& s : out) s *= 0.8f / peak;
    // The silence espeak-ng leaves round a line would only delay it in a short step.
    const auto loud = [](float s) { return std::fabs(s) > 0.02f; };
    const auto first = std::find_if(out.begin(), out.end(), loud);
    const auto last = std::find_if(out.rbegin(), out.rend(), loud).base();
    if (first >= last) return out;
    constexpr long kPad = kSampleRate / 20;
    const auto begin = out.begin() + std::max(0L, long(first - out.begin()) - kPad);
    const auto end = out.begin() + std::min(long(out.size()), long(last - out.begin()) + kPad);
    return {begin, end};
}

int RunProgram(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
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
        std::istringstream parts(line.substr(7, line.find('=', 7) - 7));
        for (std::string f; std::getline(parts, f, ',');) fields.push_back(f);
        if (fields.size() >= 11 && !fields[10].empty()) named.emplace_back(fields[10], fields[4]);
    }
    return named;
}

}  // namespace

std::map<std::string, std::string> ReadTextTable(const std::string& path) {
    std::map<std::string, std::string> table;
    std::istringstream in(ReadFile(path));
    std::string key, text;
    bool wantKey = false;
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
            text += (text.empty() ? "" : "\n") + line;
        }
    }
    keep();
    return table;
}

std::vector<float> Speak(const std::string& text) {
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
        // Each text line is read as its own sentence, as the bubble shows it.
        std::string spoken = text;
        std::replace(spoken.begin(), spoken.end(), '\n', ' ');
        f << spoken << '\n';
    }
    const int rc = RunProgram(
        {espeak, "-v", kVoice, "-s", kWordsPerMinute, "-p", kPitch, "-f", in, "-w", out});
    std::string wav;
    if (rc == 0) wav = ReadFile(out);
    fs::remove_all(dir);
    if (rc != 0) throw std::runtime_error("espeak-ng failed on: " + text);
    int rate = 0;
    std::vector<float> samples = ReadSpeechWav(wav, rate);
    return ToGameRate(samples, rate);
}

void WriteSpokenLine(const std::string& text, const std::string& path) {
    const auto bytes = EncodeVorbis(Speak(text), 0.3f);
    WriteFileIfChanged(path, std::string(bytes.begin(), bytes.end()));
}

void WriteSpeech(const std::string& contentDir, const std::string& dataDir, unsigned threads) {
    const auto named = ScriptVoiceOvers(contentDir + "/tutorial.dat");
    const auto texts = ReadTextTable(contentDir + "/text/tutorial.txt");
    for (const auto& [file, key] : named) {
        // The game opens the name below its speech folder as it stands: a plain
        // lower-case file name, never a path.
        const bool plain = EndsWith(file, ".ogg") && file.size() > 4 &&
                           std::all_of(file.begin(), file.end(),
                                       [](char c) {
                                           return (c >= 'a' && c <= 'z') ||
                                                  (c >= '0' && c <= '9') || c == '_' || c == '-' ||
                                                  c == '.';
                                       }) &&
                           file.find("..") == std::string::npos;
        if (!plain)
            throw std::runtime_error("tutorial.dat: voice-over \"" + file +
                                     "\" is not a lower-case .ogg file name");
        if (!texts.count(key))
            throw std::runtime_error("tutorial.dat: voice-over " + file + " has no text \"" + key +
                                     "\" in text/tutorial.txt");
    }
    fs::create_directories(dataDir + "/speech");
    std::atomic<std::size_t> next{0};
    std::mutex errorMutex;
    std::string error;
    auto worker = [&] {
        for (std::size_t i; (i = next++) < named.size();) {
            try {
                WriteSpokenLine(texts.at(named[i].second), dataDir + "/speech/" + named[i].first);
            } catch (const std::exception& e) {
                std::lock_guard lock(errorMutex);
                if (error.empty()) error = e.what();
            }
        }
    };
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < std::max(1u, std::min(threads, 8u)); ++t) pool.emplace_back(worker);
    for (auto& t : pool) t.join();
    if (!error.empty()) throw std::runtime_error(error);
}

}  // namespace gen
