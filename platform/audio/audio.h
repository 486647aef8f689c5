// Audio: whole sounds on channels and streamed Ogg music.
//
// A Sound is decoded once into 16-bit PCM and keeps that CPU copy for its whole life:
// the back end uploads it to the device when it is first played and again after the
// device has been reopened. A Channel is where one sound (or one music stream) plays;
// a sound is cued into a channel paused, its volume, pan and rate set, then resumed.
//
// Everything runs on the main thread, except that the start-up may have its sounds
// decoded ahead on worker threads (PrefetchSounds). Music streams are refilled by UpdateAudio,
// which the framework calls every tick; it also notices a lost output device and reopens the
// default one. Without a device the driver is "None" and every call does nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/core/string.h"

namespace plat {

namespace audio {
struct Pcm;
}
class SoundPrefetch;

// Load flag: the sound loops when it plays.
constexpr int kSoundLoop = 1;

// A sound loaded whole: interleaved signed 16-bit samples, one or two channels.
class Sound {
public:
    // Where a back end keeps its device copy of the samples; it goes with the sound.
    class Upload {
    public:
        virtual ~Upload() = default;
    };

    Sound(std::vector<int16_t> samples, int channels, int rate, bool loops);
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    const std::vector<int16_t>& Samples() const { return samples_; }
    int Channels() const { return channels_; }
    int Rate() const { return rate_; }
    bool Loops() const { return loops_; }
    std::size_t Frames() const { return samples_.size() / static_cast<std::size_t>(channels_); }
    double Seconds() const { return static_cast<double>(Frames()) / rate_; }

    Upload* BackendUpload() const { return upload_.get(); }
    void SetBackendUpload(std::unique_ptr<Upload> upload) const { upload_ = std::move(upload); }

private:
    std::vector<int16_t> samples_;
    int channels_;
    int rate_;
    bool loops_;
    mutable std::unique_ptr<Upload> upload_;
};

// An audio channel. Back ends derive their own; `Owner` tells them apart.
class Channel {
public:
    virtual ~Channel() = default;
    Channel(const Channel&) = delete;
    Channel& operator=(const Channel&) = delete;
    const void* Owner() const { return owner_; }

protected:
    explicit Channel(const void* owner) : owner_(owner) {}

private:
    const void* owner_;
};

using SoundPtr = std::shared_ptr<Sound>;
using ChannelPtr = std::shared_ptr<Channel>;

// The audio service. Channels handed to it that it did not make are ignored.
class Audio {
public:
    Audio();
    virtual ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    virtual bool EnableOpenAL() = 0;
    virtual std::vector<String> Drivers() const = 0;
    virtual bool SetDriver(const String& name) = 0;
    virtual String Driver() const = 0;

    virtual ChannelPtr AllocChannel() = 0;
    virtual void Cue(Channel& channel, const SoundPtr& sound) = 0;
    virtual void SetVolume(Channel& channel, float volume) = 0;
    virtual void SetPan(Channel& channel, float pan) = 0;
    virtual void SetRate(Channel& channel, float rate) = 0;
    virtual void Resume(Channel& channel) = 0;
    virtual void Pause(Channel& channel) = 0;
    virtual void Stop(Channel& channel) = 0;
    virtual bool Playing(Channel& channel) = 0;

    virtual ChannelPtr OpenStream(const String& path, bool loop) = 0;
    virtual void Update() = 0;

    // Sounds decoded ahead (PrefetchSounds below), the same for every back end.
    void PrefetchSounds(const std::vector<String>& paths);
    void EndSoundPrefetch();
    // For a file still queued: waits for its decoding, gives its samples (none when it
    // could not be read or decoded) and true. False for any other file.
    bool TakePrefetched(const String& path, std::optional<audio::Pcm>& pcm);

private:
    std::unique_ptr<SoundPrefetch> prefetch_;
};

// --- Sounds (no device needed) ----------------------------------------------------

// Loads a WAV (PCM, 8 or 16 bits, mono or stereo) or Ogg Vorbis sound, recognised by
// its content. flags: kSoundLoop. Null when the file is missing or not a sound we read.
SoundPtr LoadSound(const String& path, int flags);
SoundPtr LoadSound(std::span<const std::uint8_t> bytes, int flags);

// Decodes these files ahead on worker threads (one per usable core), in their order.
// Until EndSoundPrefetch, each LoadSound of one of them takes its decoded samples, in
// the order of the loads, on the caller's thread; a file that cannot be read or
// decoded fails its load as usual, so the first failure is the first in load order.
// Other files load as usual. The samples are the same as a load's on this thread.
void PrefetchSounds(const std::vector<String>& paths);
void EndSoundPrefetch();

// --- Drivers ----------------------------------------------------------------------

// Makes the OpenAL drivers known ("OpenAL", "OpenAL Generic Software"). False when the
// back end has none.
bool EnableOpenALAudio();
// The driver names SetAudioDriver accepts now; "None" is always one of them.
std::vector<String> AudioDrivers();
// Opens the output for a driver. On failure the driver is "None" and sound is off.
bool SetAudioDriver(const String& name);
// The driver in use, "None" without output.
String AudioDriver();

// --- Channels ---------------------------------------------------------------------

ChannelPtr AllocChannel();
// Cues the sound paused into the channel (a fresh one when none is given), replacing
// what it held, and returns that channel.
ChannelPtr CueSound(const SoundPtr& sound, const ChannelPtr& channel = nullptr);
// CueSound, then ResumeChannel.
ChannelPtr PlaySound(const SoundPtr& sound, const ChannelPtr& channel = nullptr);
void SetChannelVolume(const ChannelPtr& channel, float volume);  // 0..1
void SetChannelPan(const ChannelPtr& channel, float pan);        // -1 left .. 1 right
void SetChannelRate(const ChannelPtr& channel, float rate);      // 1 = as recorded
void ResumeChannel(const ChannelPtr& channel);
void PauseChannel(const ChannelPtr& channel);
void StopChannel(const ChannelPtr& channel);
// True while the channel's sound or stream plays (not paused, not ended). Cheap.
bool ChannelPlaying(const ChannelPtr& channel);

// --- Streamed music ---------------------------------------------------------------

// Opens an Ogg Vorbis file as a music stream in a new channel, paused. The channel
// takes the calls above. Null when the file cannot be opened.
ChannelPtr OpenStreamChannel(const String& path, bool loop);

// Refills the music streams, restarts a stream that ran dry while it should play, and
// watches the output device. Called from the main loop every tick.
void UpdateAudio();

// --- The OpenAL back end and its device seam --------------------------------------

// What the OpenAL back end asks before it opens the default device and while it uses
// it. The real device answers alone; tests put a stand-in in between.
struct AudioDeviceSeam {
    // False refuses the device as if none could be opened.
    std::function<bool()> mayOpen;
    // Given what the device reports (ALC_CONNECTED), returns whether it is still there.
    std::function<bool(bool reported)> connected;
    // How long to wait between attempts to reopen a lost device.
    int retryMs = 1000;
};

std::unique_ptr<Audio> CreateOpenALAudio(AudioDeviceSeam seam = {});
std::unique_ptr<Audio> CreateNullAudio();

}  // namespace plat
