/*
 * Turns sound files or bytes into Sound objects and offers free functions over the audio service
 * held by the platform. A file's samples come from the prefetch if it can supply them, otherwise
 * from a decode on the spot, and both ways end in MakeSound. Playback has two steps, cueing a
 * sound on a channel and resuming that channel. Loading works without a service, but the driver,
 * channel and stream calls need one to exist.
 */
#include "platform/audio/audio.h"

#include <limits>

#include "platform/audio/sound_decode.h"
#include "platform/audio/sound_prefetch.h"
#include "platform/io/data_path.h"
#include "platform/services.h"

namespace plat {

Sound::Sound(std::vector<int16_t> samples, int channels, int rate, bool loops)
    : samples_(std::move(samples)), channels_(channels), rate_(rate), loops_(loops) {}

Audio::Audio() = default;
Audio::~Audio() = default;

// Gives nullopt when the file cannot be read; callers pass that on as a null sound instead of
// raising an error.
std::optional<audio::Pcm> DecodeSoundFile(const String& path) {
    // A compressed file never holds more than its decoded size; a WAV exactly that.
    auto bytes = audio::ReadFileBytes(ToUtf8(path), audio::kMaxDecodedBytes + 4096);
    if (!bytes) return std::nullopt;
    return audio::DecodeSound(*bytes);
}

SoundPrefetch::SoundPrefetch(std::vector<String> paths, int workers, std::size_t maxBytesAhead)
    : DecodeAhead(
          std::move(paths),
          [](std::size_t, const String& path, std::size_t& bytes) {
              std::optional<audio::Pcm> pcm = DecodeSoundFile(path);
              // Reports the decoded size for the bound on bytes held ahead: 1,000 samples of 16
              // bits count as 2,000 bytes, and a failed decode as 0.
              bytes = pcm ? pcm->samples.size() * sizeof(int16_t) : 0;
              return pcm;
          },
          workers, maxBytesAhead) {}

void Audio::PrefetchSounds(const std::vector<String>& paths) {
    std::vector<String> files;
    files.reserve(paths.size());
    for (const String& p : paths) files.push_back(LowerForData(p));
    // Drops the old prefetch before the new one is built. A plain assignment would construct the
    // new one first and have both alive at once.
    prefetch_.reset();
    // Every sound keeps its samples for the whole run, so decoding all of them ahead
    // holds nothing that the loads would not hold anyway: no bound.
    prefetch_ = std::make_unique<SoundPrefetch>(std::move(files), UsableCores(),
                                                std::numeric_limits<std::size_t>::max());
}

void Audio::EndSoundPrefetch() {
    prefetch_.reset();
}

bool Audio::TakePrefetched(const String& path, std::optional<audio::Pcm>& pcm) {
    return prefetch_ && prefetch_->Take(path, pcm);
}

namespace {
// Dereferences without a test, so the platform's audio service must be set up before any caller
// gets here.
Audio& Service() {
    return *Platform().audio;
}

SoundPtr MakeSound(std::optional<audio::Pcm> pcm, int flags) {
    if (!pcm) return nullptr;
    return std::make_shared<Sound>(std::move(pcm->samples), pcm->channels, pcm->rate,
                                   (flags & kSoundLoop) != 0);
}
}  // namespace

SoundPtr LoadSound(const String& path, int flags) {
    std::optional<audio::Pcm> pcm;
    Audio* service = Platform().audio.get();
    // A true result from the prefetch is final: if it delivers no samples, the file is not decoded
    // a second time and the sound is null.
    if (!service || !service->TakePrefetched(path, pcm)) pcm = DecodeSoundFile(path);
    return MakeSound(std::move(pcm), flags);
}

SoundPtr LoadSound(std::span<const std::uint8_t> bytes, int flags) {
    return MakeSound(audio::DecodeSound(bytes), flags);
}

void PrefetchSounds(const std::vector<String>& paths) {
    if (Audio* service = Platform().audio.get()) service->PrefetchSounds(paths);
}
void EndSoundPrefetch() {
    if (Audio* service = Platform().audio.get()) service->EndSoundPrefetch();
}

bool EnableOpenALAudio() {
    return Service().EnableOpenAL();
}
std::vector<String> AudioDrivers() {
    return Service().Drivers();
}
bool SetAudioDriver(const String& name) {
    return Service().SetDriver(name);
}
String AudioDriver() {
    return Service().Driver();
}

ChannelPtr AllocChannel() {
    return Service().AllocChannel();
}

// Without a channel a new one is allocated. A null sound leaves the channel as it was but still
// returns it, and nothing is resumed here, so volume, pan or rate can be set before ResumeChannel.
ChannelPtr CueSound(const SoundPtr& sound, const ChannelPtr& channel) {
    ChannelPtr target = channel ? channel : Service().AllocChannel();
    if (target && sound) Service().Cue(*target, sound);
    return target;
}

ChannelPtr PlaySound(const SoundPtr& sound, const ChannelPtr& channel) {
    ChannelPtr target = CueSound(sound, channel);
    if (target && sound) Service().Resume(*target);
    return target;
}

// As in the setters and controls below, a null channel is ignored, so the result of a failed
// allocation can be passed straight in.
void SetChannelVolume(const ChannelPtr& channel, float volume) {
    if (channel) Service().SetVolume(*channel, volume);
}
void SetChannelPan(const ChannelPtr& channel, float pan) {
    if (channel) Service().SetPan(*channel, pan);
}
void SetChannelRate(const ChannelPtr& channel, float rate) {
    if (channel) Service().SetRate(*channel, rate);
}
void ResumeChannel(const ChannelPtr& channel) {
    if (channel) Service().Resume(*channel);
}
void PauseChannel(const ChannelPtr& channel) {
    if (channel) Service().Pause(*channel);
}
void StopChannel(const ChannelPtr& channel) {
    if (channel) Service().Stop(*channel);
}
// A null channel counts as not playing, and the service is not touched for it.
bool ChannelPlaying(const ChannelPtr& channel) {
    return channel && Service().Playing(*channel);
}

ChannelPtr OpenStreamChannel(const String& path, bool loop) {
    return Service().OpenStream(path, loop);
}

void UpdateAudio() {
    Service().Update();
}

}  // namespace plat
