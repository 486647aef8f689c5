/*
 * Turns the text recipes in sounds.txt and music.txt into the sound and music files below the data
 * directory. WriteSounds first checks that the catalogue's entries have recipes, then lets a pool
 * of threads render and encode one item at a time. Sounds are mixed layer by layer in Render,
 * while RenderMusic composes notes and feeds them to the same RenderTone and RenderNoise as text
 * fields. Either buffer is normalised and passed to an encoder as mono float samples. Each item
 * owns its buffer and its noise source, seeded from its name, so the result does not depend on the
 * thread count or order.
 */
#include "tools/contentgen/audio.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "resources/sound_catalogue_data.h"
#include "tools/contentgen/canvas.h"
#include "tools/contentgen/text_util.h"

namespace gen {

namespace {

// A small deterministic noise source, so every build writes the same bytes.
class Noise {
public:
    // Zero is replaced because shifts and exclusive-ors of a zero state give zero for ever, which
    // would make the noise a constant.
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1) {}
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // Maps the 32-bit state onto -1 to 1; after rounding to float both ends can occur.
        return static_cast<float>(state_) / 2147483648.0f - 1.0f;
    }

private:
    std::uint32_t state_;
};

// One-pole low and high pass, enough for shaping noise.
struct OnePole {
    // With a at 1 the filter follows its input exactly; z is the last output and carries over
    // between calls, so samples must be fed in order.
    float a = 1, z = 0;
    void SetCutoff(float hz) {
        // A cutoff of zero or less means no filtering, as Low then returns its input unchanged.
        a = hz <= 0 ? 1.0f : 1.0f - std::exp(-2.0f * static_cast<float>(M_PI) * hz / kSampleRate);
    }
    float Low(float x) { return z += a * (x - z); }
};

float Oscillator(const std::string& wave, double phase) {
    const double p = phase - std::floor(phase);
    if (wave == "square") return p < 0.5 ? 0.6f : -0.6f;
    if (wave == "saw") return static_cast<float>(2 * p - 1) * 0.7f;
    if (wave == "tri") return static_cast<float>(p < 0.5 ? 4 * p - 1 : 3 - 4 * p);
    return static_cast<float>(std::sin(2 * M_PI * p));
}

// Linear fade in and out, as a factor from 0 to 1. With a duration of 1, an attack of 0.1 and a
// release of 0.5, time 0.05 gives 0.5 and time 0.75 gives 0.25 / 0.5 = 0.5. Where attack and
// release overlap, the two factors multiply. A zero attack or release is skipped, which avoids
// dividing by zero and leaves a hard edge.
float Envelope(double t, double dur, double attack, double release) {
    if (t < 0 || t >= dur) return 0;
    float e = 1;
    if (attack > 0 && t < attack) e = static_cast<float>(t / attack);
    const double untilEnd = dur - t;
    if (release > 0 && untilEnd < release) e *= static_cast<float>(untilEnd / release);
    return e;
}

// Adds a sample at index i; a looping buffer wraps, so the tail of a layer continues at the
// start and the loop point is seamless.
void Add(std::vector<float>& buf, long i, float v, bool loop) {
    const long n = static_cast<long>(buf.size());
    // The remainder below needs a length other than zero.
    if (n == 0) return;
    if (loop) {
        i %= n;
        // The remainder keeps the sign of i, so -1 stays -1 here and becomes the last sample, n -
        // 1.
        if (i < 0) i += n;
    } else if (i < 0 || i >= n) {
        return;
    }
    buf[static_cast<std::size_t>(i)] += v;
}

struct Layer {
    std::vector<std::string> f;
};

// Index 0 is the layer's keyword, so the arguments count from 1. A missing field takes the
// fallback, but one that is present and not a number makes std::stod throw.
double Num(const std::vector<std::string>& f, std::size_t i, double fallback = 0) {
    return i < f.size() ? std::stod(f[i]) : fallback;
}

// tone WAVE F0 F1 START DUR ATTACK RELEASE AMP [VIBRATO_HZ VIBRATO_DEPTH]
void RenderTone(std::vector<float>& buf, const std::vector<std::string>& f, double offset,
                bool loop) {
    const std::string& wave = f.at(1);
    const double f0 = Num(f, 2), f1 = Num(f, 3), start = Num(f, 4) + offset, dur = Num(f, 5);
    const double attack = Num(f, 6), release = Num(f, 7), amp = Num(f, 8);
    const double vibHz = Num(f, 9), vibDepth = Num(f, 10);
    // Missing frequencies or durations arrive here as 0 and are refused. Both frequencies must be
    // positive because the glide below raises their ratio to a power.
    if (f0 <= 0 || f1 <= 0 || dur <= 0 || dur > 120) throw std::runtime_error("bad tone line");
    const long first = std::lround(start * kSampleRate);
    const long count = std::lround(dur * kSampleRate);
    double phase = 0;
    for (long s = 0; s < count; ++s) {
        const double t = static_cast<double>(s) / kSampleRate;
        // The pitch glides by equal ratios, not equal steps: from 110 to 45 Hz the halfway point
        // is about 70 Hz, the geometric mean.
        double freq = f0 * std::pow(f1 / f0, t / dur);
        if (vibHz > 0) freq *= 1 + vibDepth * std::sin(2 * M_PI * vibHz * t);
        // Summing the phase sample by sample keeps the wave continuous while the frequency
        // changes; computing it as frequency times time would bend the glide and the vibrato.
        phase += freq / kSampleRate;
        Add(buf, first + s,
            static_cast<float>(amp) * Envelope(t, dur, attack, release) * Oscillator(wave, phase),
            loop);
    }
}

// noise START DUR ATTACK RELEASE AMP LOWPASS [HIGHPASS [TREMOLO_HZ]]
void RenderNoise(std::vector<float>& buf, const std::vector<std::string>& f, double offset,
                 bool loop, Noise& noise) {
    const double start = Num(f, 1) + offset, dur = Num(f, 2), attack = Num(f, 3);
    const double release = Num(f, 4), amp = Num(f, 5), tremolo = Num(f, 8);
    if (dur <= 0 || dur > 120) throw std::runtime_error("bad noise line");
    OnePole low, high;
    low.SetCutoff(static_cast<float>(Num(f, 6, 8000)));
    high.SetCutoff(static_cast<float>(Num(f, 7, 0)));
    // The high pass is the signal minus its low-passed part. With no cutoff that part equals the
    // whole signal, so the subtraction must be skipped or the layer would be silent.
    const bool hasHigh = Num(f, 7, 0) > 0;
    const long first = std::lround(start * kSampleRate);
    const long count = std::lround(dur * kSampleRate);
    for (long s = 0; s < count; ++s) {
        const double t = static_cast<double>(s) / kSampleRate;
        // Draws one value per sample from the caller's generator, so changing a layer's length
        // also changes the noise and jitter of the layers after it.
        float v = low.Low(noise.Next());
        if (hasHigh) v -= high.Low(v);
        float e = Envelope(t, dur, attack, release);
        // Swings the level between 0 and 1, starting at one half.
        if (tremolo > 0) e *= 0.5f + 0.5f * static_cast<float>(std::sin(2 * M_PI * tremolo * t));
        Add(buf, first + s, static_cast<float>(amp) * e * v, loop);
    }
}

// Scales the loudest sample to the given peak, so amplitudes in a recipe only matter relative to
// each other. Silence is left alone, since there is nothing to divide by.
void Normalise(std::vector<float>& buf, float peak) {
    float max = 0;
    for (float v : buf) max = std::max(max, std::fabs(v));
    if (max <= 0) return;
    const float k = peak / max;
    for (float& v : buf) v *= k;
}

// Layers stay as raw text fields in file order; their numbers and kinds are checked only when the
// sound is rendered.
struct SoundRecipe {
    std::string file;
    double duration = 0;
    bool loop = false;
    std::vector<std::vector<std::string>> layers;
};

std::vector<float> Render(const SoundRecipe& r) {
    std::vector<float> buf(static_cast<std::size_t>(std::lround(r.duration * kSampleRate)), 0.0f);
    // The seed comes from the file name, so renaming a sound changes its noise and jitter.
    Noise noise(NameHash(r.file));
    for (std::size_t i = 0; i < r.layers.size(); ++i) {
        const auto& f = r.layers[i];
        int repeats = 1;
        double every = 0, jitter = 0;
        std::vector<std::string> layer = f;
        if (f[0] == "repeat") {  // repeat COUNT EVERY JITTER then a layer
            repeats = static_cast<int>(Num(f, 1));
            every = Num(f, 2);
            jitter = Num(f, 3);
            // Drops the four repeat fields, which puts the layer's own keyword back at index 0
            // where the render functions expect it.
            layer.assign(f.begin() + 4, f.end());
            if (repeats < 1 || repeats > 1000 || layer.empty()) {
                throw std::runtime_error(r.file + ": bad repeat");
            }
        }
        for (int k = 0; k < repeats; ++k) {
            // The noise is mapped to 0 to 1, so jitter only delays. With "repeat 3 0.5 0.1" the
            // copies are shifted by 0 to 0.1, 0.5 to 0.6 and 1.0 to 1.1 seconds. A value is drawn
            // even when jitter is 0, so each copy moves the generator on.
            const double offset = k * every + jitter * (noise.Next() * 0.5 + 0.5);
            if (layer[0] == "tone") {
                RenderTone(buf, layer, offset, r.loop);
            } else if (layer[0] == "noise") {
                RenderNoise(buf, layer, offset, r.loop, noise);
            } else {
                throw std::runtime_error(r.file + ": unknown layer " + layer[0]);
            }
        }
    }
    Normalise(buf, 0.89f);
    return buf;
}

// A "sound" line opens a recipe and the lines after it are added to that recipe until the next
// one, so line order matters. A layer with an unknown keyword is accepted here and refused by
// Render.
std::vector<SoundRecipe> ReadSoundRecipes(const std::string& path) {
    std::vector<SoundRecipe> recipes;
    for (auto& f : ReadRecipeLines(path)) {
        if (f[0] == "sound") {
            if (f.size() < 3) throw std::runtime_error("sounds: bad sound line");
            SoundRecipe r;
            r.file = f[1];
            r.duration = std::stod(f[2]);
            r.loop = f.size() > 3 && f[3] == "loop";
            if (r.duration <= 0 || r.duration > 120) throw std::runtime_error(r.file + ": length");
            recipes.push_back(std::move(r));
        } else {
            if (recipes.empty()) throw std::runtime_error("sounds: layer before any sound");
            recipes.back().layers.push_back(std::move(f));
        }
    }
    return recipes;
}

// Writes little-endian fields and four-letter tags into a buffer sized up front. No
// appends of initializer lists: GCC 12 at -O3 sees false overflows in those.
class LittleEndianWriter {
public:
    // Keeps a reference, so the buffer must outlive the writer and already have its final size;
    // at() throws if a field would run past the end.
    explicit LittleEndianWriter(std::vector<unsigned char>& out) : out_(out) {}
    void U16(unsigned v) {
        out_.at(at_++) = static_cast<unsigned char>(v & 0xFF);
        out_.at(at_++) = static_cast<unsigned char>((v >> 8) & 0xFF);
    }
    void U32(std::uint32_t v) {
        U16(v & 0xFFFF);
        U16(v >> 16);
    }
    // The array of five is four letters and the closing zero, so a tag of another length does not
    // compile.
    void Tag(const char (&tag)[5]) {
        for (int i = 0; i < 4; ++i) out_.at(at_++) = static_cast<unsigned char>(tag[i]);
    }

private:
    std::vector<unsigned char>& out_;
    std::size_t at_ = 0;
};

}  // namespace

std::vector<unsigned char> EncodeWav(const std::vector<float>& samples) {
    constexpr std::uint32_t kHeaderBytes = 44;
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<unsigned char> o(kHeaderBytes + std::size_t{dataBytes});
    LittleEndianWriter w(o);
    w.Tag("RIFF");
    // The RIFF size leaves out its own tag and size field. For 1000 samples the data is 2000
    // bytes, this field is 2036 and the whole buffer 2044.
    w.U32(kHeaderBytes - 8 + dataBytes);
    w.Tag("WAVE");
    w.Tag("fmt ");
    w.U32(16);
    w.U16(1);  // PCM
    w.U16(1);  // mono
    w.U32(kSampleRate);
    // Bytes per second, then bytes per sample frame and bits per sample: they must change together
    // if the format does.
    w.U32(kSampleRate * 2);
    w.U16(2);
    w.U16(16);
    w.Tag("data");
    w.U32(dataBytes);
    for (float v : samples) {
        // Clamping first keeps the result within -32767 to 32767, so the narrowing to 16 bits
        // cannot overflow.
        const long s = std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f);
        w.U16(static_cast<unsigned>(static_cast<std::uint16_t>(static_cast<std::int16_t>(s))));
    }
    return o;
}

// Samples pass through the analysis state into blocks, blocks become packets, and packets are
// gathered into Ogg pages that are appended to the output. An empty input goes straight to the
// end-of-stream step.
std::vector<unsigned char> EncodeVorbis(const std::vector<float>& samples, float quality) {
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, 1, kSampleRate, quality) != 0) {
        // Only the info structure exists at this point, so it is all there is to release before
        // throwing.
        vorbis_info_clear(&vi);
        throw std::runtime_error("vorbis encoder set-up failed");
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_comment_add_tag(&vc, "ENCODER", "bwd-contentgen");
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 0x42574400);  // fixed serial: the same bytes every build
    std::vector<unsigned char> out;
    ogg_page og;
    // Without force a page comes out only once enough data has gathered; with force the remainder
    // is written as a short page.
    auto flushPages = [&](bool force) {
        while ((force ? ogg_stream_flush(&os, &og) : ogg_stream_pageout(&os, &og)) != 0) {
            // The page points into the stream's own storage, so its bytes are copied before the
            // next call on the stream.
            out.insert(out.end(), og.header, og.header + og.header_len);
            out.insert(out.end(), og.body, og.body + og.body_len);
        }
    };
    ogg_packet header, comment, code;
    vorbis_analysis_headerout(&vd, &vc, &header, &comment, &code);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comment);
    ogg_stream_packetin(&os, &code);
    // Vorbis requires the three headers first and in this order, with audio starting on a fresh
    // page; the forced flush ensures that.
    flushPages(true);

    std::size_t pos = 0;
    bool eos = false;
    while (!eos) {
        const std::size_t chunk = std::min<std::size_t>(4096, samples.size() - pos);
        if (chunk == 0) {
            // Reporting zero samples marks the end of the input, which lets the encoder release
            // its last blocks and flag the final packet.
            vorbis_analysis_wrote(&vd, 0);
        } else {
            float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(chunk));
            std::copy_n(samples.begin() + static_cast<std::ptrdiff_t>(pos), chunk, buffer[0]);
            vorbis_analysis_wrote(&vd, static_cast<int>(chunk));
            pos += chunk;
        }
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&vd, &packet) != 0) {
                ogg_stream_packetin(&os, &packet);
                flushPages(false);
                if (ogg_page_eos(&og)) eos = true;
            }
        }
        if (chunk == 0) {
            flushPages(true);
            eos = true;
        }
    }
    // The block and analysis state are released before the info structure they were built on.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}

// A music track from a line of content/music.txt: FILE key=value... (bpm, bars, root as a MIDI
// note, scale major or minor, chords as scale degrees 1-7 one per bar, seed, swing). Bass, pad,
// arpeggio, a seeded melody and soft drums, rendered around the loop so the seam is silent.
std::vector<float> RenderMusic(const std::vector<std::string>& recipe) {
    // A key given twice keeps its last value; index 0 is the track's file name and is skipped.
    std::map<std::string, std::string> kv;
    for (std::size_t i = 1; i < recipe.size(); ++i) {
        const auto eq = recipe[i].find('=');
        if (eq == std::string::npos) throw std::runtime_error(recipe[0] + ": bad field");
        kv[recipe[i].substr(0, eq)] = recipe[i].substr(eq + 1);
    }
    auto get = [&](const char* k, const char* d) { return kv.count(k) ? kv[k] : std::string(d); };
    const double bpm = std::stod(get("bpm", "100"));
    const int bars = std::stoi(get("bars", "8"));
    const int root = std::stoi(get("root", "60"));
    const bool minor = get("scale", "major") == "minor";
    const double melodyLevel = std::stod(get("melody", "1"));
    const double drumLevel = std::stod(get("drums", "1"));
    std::vector<int> chords;
    {
        std::stringstream ss(get("chords", "1,5,6,4"));
        for (std::string c; std::getline(ss, c, ',');) chords.push_back(std::stoi(c));
    }
    // These limits also bound the work: 64 bars at 40 beats per minute last 384 seconds, and the
    // longest note, four beats, stays at 6 seconds, well below RenderTone's limit.
    if (bpm < 40 || bpm > 240 || bars < 1 || bars > 64 || chords.empty() || root < 24 ||
        root > 96) {
        throw std::runtime_error(recipe[0] + ": bad music settings");
    }
    for (int c : chords) {
        if (c < 1 || c > 7) throw std::runtime_error(recipe[0] + ": chord degree out of range");
    }
    const int majorSteps[7] = {0, 2, 4, 5, 7, 9, 11};
    const int minorSteps[7] = {0, 2, 3, 5, 7, 8, 10};
    const int* steps = minor ? minorSteps : majorSteps;
    auto degreeNote = [&](int degree) {  // degree 0-based, any integer
        // Rounds down for negative degrees too, so the index into steps stays 0 to 6. Degree -1
        // gives octave -1 and step 6, in major root - 12 + 11, one semitone below the root.
        const int octave = degree >= 0 ? degree / 7 : -((-degree + 6) / 7);
        const int d = degree - octave * 7;
        return root + 12 * octave + steps[d];
    };
    // Equal temperament with note 69 at 440 Hz; note 57, an octave lower, gives 220.
    auto hz = [](int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); };

    const double beat = 60.0 / bpm;
    const double length = bars * 4 * beat;
    std::vector<float> buf(static_cast<std::size_t>(std::lround(length * kSampleRate)), 0.0f);
    // This one generator serves both the melody and the hats, so switching either off, or changing
    // the tempo, alters the random choices in later bars.
    Noise noise(NameHash(recipe[0]) ^ static_cast<std::uint32_t>(std::stoul(get("seed", "1"))));
    auto tone = [&](const char* wave, double f, double start, double dur, double a, double r,
                    double amp, double vib = 0) {
        // RenderTone takes recipe fields, so the numbers are turned into text in its order. The
        // frequency appears twice because the note does not glide, and any vibrato runs at 5 Hz.
        const std::vector<std::string> f2 = {"tone",
                                             wave,
                                             std::to_string(f),
                                             std::to_string(f),
                                             std::to_string(start),
                                             std::to_string(dur),
                                             std::to_string(a),
                                             std::to_string(r),
                                             std::to_string(amp),
                                             std::to_string(vib ? 5.0 : 0),
                                             std::to_string(vib)};
        RenderTone(buf, f2, 0, true);
    };
    // Plucked notes decay quickly: a short tone with a long release reads as a pluck.
    auto pluck = [&](double f, double start, double dur, double amp) {
        tone("tri", f, start, dur, 0.005, dur * 0.95, amp);
        // A quieter, shorter sine an octave higher brightens the start of the note.
        tone("sine", f * 2, start, dur * 0.5, 0.003, dur * 0.45, amp * 0.3);
    };

    // Lives outside the bar loop so the melody walks on from one bar to the next; 7 is the root an
    // octave up.
    int melodyDegree = 7;
    for (int bar = 0; bar < bars; ++bar) {
        // The chord list repeats when there are more bars than chords, and degrees become 0-based
        // here.
        const int chord = chords[static_cast<std::size_t>(bar) % chords.size()] - 1;
        const double t0 = bar * 4 * beat;
        // Bass on beats 1 and 3.
        for (int b : {0, 2}) {
            tone("tri", hz(degreeNote(chord - 7)), t0 + b * beat, beat * 1.8, 0.01, beat * 0.8,
                 0.45);
        }
        // Pad: the triad, held through the bar with a soft swell.
        for (int n = 0; n < 3; ++n) {
            // Every second scale degree from the chord's own gives the triad. Chord 5 in major
            // uses degrees 4, 6 and 8, which are 7, 11 and 14 semitones above the root.
            tone("sine", hz(degreeNote(chord + 2 * n)), t0, 4 * beat, beat, beat * 1.5, 0.12,
                 0.004);
        }
        // Arpeggio in eighths.
        for (int e = 0; e < 8; ++e) {
            const int pattern[8] = {0, 2, 4, 7, 4, 2, 0, 2};
            pluck(hz(degreeNote(chord + pattern[e] + 7)), t0 + e * beat / 2, beat * 0.45, 0.16);
        }
        // Melody: a seeded walk that leans on chord tones, with rests.
        if (melodyLevel > 0) {
            // q counts eighths. A quarter begun on the last eighth runs half a beat into the next
            // bar, or wraps to the start of the track from the last bar.
            for (int q = 0; q < 8;) {
                // Values are spread over -1 to 1, so about 35 percent of the slots are quarters;
                // the next test leaves about 20 percent silent.
                const int len = (noise.Next() > 0.3f) ? 2 : 1;  // quarter or eighth
                if (noise.Next() > -0.6f) {
                    // Rounds to a step of -2 to 2 scale degrees, with the two outer steps half as
                    // likely as the others.
                    const int step = static_cast<int>(std::lround(noise.Next() * 2.0f));
                    melodyDegree = std::clamp(melodyDegree + step, 4, 12);
                    // A note on the bar's first beat snaps to the chord: its root an octave up, or
                    // the third above if the walk stands higher. For chord 1 a walk at 10 becomes
                    // 9, and one at 8 becomes 7.
                    if (q == 0) melodyDegree = chord + 7 + (melodyDegree > chord + 9 ? 2 : 0);
                    pluck(hz(degreeNote(melodyDegree)), t0 + q * beat / 2, len * beat / 2 * 0.95,
                          0.28 * melodyLevel);
                }
                q += len;
            }
        }
        // Drums: kick on 1 and 3, a soft hat on every off-beat.
        if (drumLevel > 0) {
            for (int b : {0, 2}) {
                const std::vector<std::string> kick = {"tone",
                                                       "sine",
                                                       "110",
                                                       "45",
                                                       std::to_string(t0 + b * beat),
                                                       "0.18",
                                                       "0.002",
                                                       "0.15",
                                                       std::to_string(0.5 * drumLevel)};
                RenderTone(buf, kick, 0, true);
            }
            for (int e = 1; e < 8; e += 2) {
                // Low pass at 12000 Hz and high pass at 6000 Hz leave a thin, bright band for a
                // twentieth of a second.
                const std::vector<std::string> hat = {
                    "noise", std::to_string(t0 + e * beat / 2), "0.05",  "0.001",
                    "0.045", std::to_string(0.12 * drumLevel),  "12000", "6000"};
                RenderNoise(buf, hat, 0, true, noise);
            }
        }
    }
    // Comes after all parts are mixed, so the melody and drums settings shift the balance and not
    // the final peak.
    Normalise(buf, 0.8f);
    return buf;
}

void WriteSounds(const std::string& contentDir, const std::string& dataDir, unsigned threads) {
    std::vector<SoundRecipe> sounds = ReadSoundRecipes(contentDir + "/sounds.txt");
    std::set<std::string> have;
    for (const auto& s : sounds) have.insert(s.file);
    // These checks come before any rendering, so a missing recipe stops the run with nothing
    // written. Recipes that no list asks for are still rendered.
    for (const res::SoundEntry& e : res::kSoundCatalogue) {
        if (!have.count(std::string(e.file))) {
            throw std::runtime_error("no sound recipe for " + std::string(e.file));
        }
    }
    for (std::string_view f : res::kWidgetSounds) {
        if (!have.count(std::string(f)))
            throw std::runtime_error("no recipe for " + std::string(f));
    }
    std::vector<std::vector<std::string>> music = ReadRecipeLines(contentDir + "/music.txt");
    for (std::string_view track : res::kMusicTracks) {
        const bool found =
            std::any_of(music.begin(), music.end(), [&](const auto& f) { return f[0] == track; });
        if (!found) throw std::runtime_error("no music recipe for " + std::string(track));
    }

    // Work items: every sound, then every track; taken by the threads in turn.
    const std::size_t total = sounds.size() + music.size();
    std::atomic<std::size_t> next{0};
    std::mutex errorMutex;
    std::string error;
    auto worker = [&] {
        // The atomic increment hands each index to exactly one thread, and a thread ends once the
        // indices run out.
        for (std::size_t i; (i = next++) < total;) {
            try {
                if (i < sounds.size()) {
                    const SoundRecipe& r = sounds[i];
                    const std::vector<float> pcm = Render(r);
                    const auto bytes =
                        EndsWith(r.file, ".wav") ? EncodeWav(pcm) : EncodeVorbis(pcm, 0.4f);
                    WriteFileIfChanged(dataDir + "/sound/" + Lower(r.file),
                                       std::string(bytes.begin(), bytes.end()));
                } else {
                    const auto& m = music[i - sounds.size()];
                    const auto bytes = EncodeVorbis(RenderMusic(m), 0.3f);
                    WriteFileIfChanged(dataDir + "/music/" + Lower(m[0]),
                                       std::string(bytes.begin(), bytes.end()));
                }
            } catch (const std::exception& e) {
                // An exception leaving a thread would end the program, so it is kept here. Only
                // the first message is stored, and the other items are still processed.
                std::lock_guard lock(errorMutex);
                if (error.empty()) error = e.what();
            }
        }
    };
    std::vector<std::thread> pool;
    // A thread count of 0 still starts one worker.
    for (unsigned t = 0; t < std::max(1u, threads); ++t) pool.emplace_back(worker);
    for (auto& t : pool) t.join();
    // Read without the lock because the workers have been joined.
    if (!error.empty()) throw std::runtime_error(error);
}

}  // namespace gen
