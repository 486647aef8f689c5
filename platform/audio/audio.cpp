#include "platform/audio/audio.h"

#include "platform/audio/sound_decode.h"
#include "platform/services.h"

namespace plat {

Sound::Sound(std::vector<int16_t> samples, int channels, int rate, bool loops)
    : samples_(std::move(samples)), channels_(channels), rate_(rate), loops_(loops) {}

namespace {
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
    // A compressed file never holds more than its decoded size; a WAV exactly that.
    auto bytes = audio::ReadFileBytes(ToUtf8(path), audio::kMaxDecodedBytes + 4096);
    if (!bytes) return nullptr;
    return MakeSound(audio::DecodeSound(*bytes), flags);
}

SoundPtr LoadSound(std::span<const std::uint8_t> bytes, int flags) {
    return MakeSound(audio::DecodeSound(bytes), flags);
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
