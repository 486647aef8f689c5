// The OpenAL Soft back end.
//
// Channels hold an OpenAL source only while they play or are paused mid-sound; a
// stopped or finished channel gives its source back, so any number of channels can
// live at once within the device's source limit. Whether a channel plays is asked
// very often: the channel follows its own play position on the steady clock and only
// asks the device once the sound should have ended.
//
// Music streams are refilled from UpdateAudio, four buffers of 250 ms each, so a frame
// rate of 30 to 60 never lets them run dry. A loop that blocks the main loop for longer
// does; the next UpdateAudio finds the source stopped although the stream should play
// and starts it again from where the decoder stands.
//
// A device that goes away (ALC_EXT_disconnect) is closed with its context; the default
// device is then opened again, retried now and then, and every channel that should be
// playing carries on from its position. Sounds keep their samples on the CPU side, so
// they are simply uploaded again.
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>

#include "platform/audio/audio.h"
#include "platform/audio/sound_decode.h"

namespace plat {

namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr int kStreamBuffers = 4;
constexpr double kStreamBufferSeconds = 0.25;
constexpr float kMinRate = 0.001f;
constexpr float kMaxRate = 255.0f;

const char16_t kDriverNone[] = u"None";
const char16_t kDriverOpenAL[] = u"OpenAL";
const char16_t kDriverOpenALSoftware[] = u"OpenAL Generic Software";

class Core;

// A sound's samples on the device. Deleted with the sound, unless the device it
// belongs to has been closed meanwhile (then the buffer went with it).
struct AlUpload final : Sound::Upload {
    ~AlUpload() override;
    std::weak_ptr<Core> core;
    const Core* owner = nullptr;
    unsigned epoch = 0;
    ALuint buffer = 0;
};

struct Stream {
    std::unique_ptr<audio::OggDecoder> decoder;
    bool loop = false;
    std::vector<int16_t> scratch;
    ALuint buffers[kStreamBuffers] = {};
    unsigned epoch = 0;  // device generation of `buffers`; 0 = none made
};

enum class State { Idle, Paused, Playing };

class AlChannel final : public Channel {
public:
    explicit AlChannel(std::shared_ptr<Core> owner);
    ~AlChannel() override;

    // Play position in seconds of the sound, as the steady clock has it.
    double Position(SteadyClock::time_point now) const {
        if (state != State::Playing) return basePos;
        return basePos + std::chrono::duration<double>(now - resumedAt).count() * rate;
    }
    // A one-shot sound whose play position has passed its length.
    bool PastEnd(SteadyClock::time_point now) const {
        return sound && !sound->Loops() && Position(now) >= sound->Seconds();
    }

    std::shared_ptr<Core> core;
    SoundPtr sound;
    std::unique_ptr<Stream> stream;
    State state = State::Idle;
    float volume = 1.0f;
    float pan = 0.0f;
    float rate = 1.0f;
    double basePos = 0.0;
    SteadyClock::time_point resumedAt;
    ALuint source = 0;
};

ALenum FormatOf(int channels) {
    return channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
}

float Clamp(float v, float lo, float hi, float fallback) {
    if (!std::isfinite(v)) return fallback;
    return std::clamp(v, lo, hi);
}

class Core : public std::enable_shared_from_this<Core> {
public:
    explicit Core(AudioDeviceSeam seam) : seam_(std::move(seam)) {}
    ~Core() { CloseDevice(); }

    // --- drivers ---

    bool EnableOpenAL() {
        openalEnabled_ = true;
        return true;
    }

    std::vector<String> Drivers() const {
        std::vector<String> names{kDriverNone};
        if (openalEnabled_) {
            names.emplace_back(kDriverOpenAL);
            names.emplace_back(kDriverOpenALSoftware);
        }
        return names;
    }

    bool SetDriver(const String& name) {
        StopAll();
        CloseDevice();
        lost_ = false;
        driver_ = kDriverNone;
        if (name == kDriverNone) return true;
        const bool known =
            openalEnabled_ && (name == kDriverOpenAL || name == kDriverOpenALSoftware);
        if (!known || !OpenDevice()) return false;
        driver_ = name;
        return true;
    }

    const String& Driver() const { return driver_; }

    void Shutdown() {
        StopAll();
        CloseDevice();
        lost_ = false;
        driver_ = kDriverNone;
    }

    // --- channels ---

    void Register(AlChannel* ch) { channels_.push_back(ch); }

    void Forget(AlChannel* ch) {
        Stop(*ch);
        channels_.erase(std::remove(channels_.begin(), channels_.end(), ch), channels_.end());
    }

    void Cue(AlChannel& ch, const SoundPtr& sound) {
        Stop(ch);
        if (!sound) return;
        ch.sound = sound;
        ch.state = State::Paused;
    }

    void SetVolume(AlChannel& ch, float volume) {
        ch.volume = Clamp(volume, 0.0f, 1.0f, 0.0f);
        if (ch.source) {
            MakeCurrent();
            alSourcef(ch.source, AL_GAIN, ch.volume);
        }
    }

    void SetPan(AlChannel& ch, float pan) {
        ch.pan = Clamp(pan, -1.0f, 1.0f, 0.0f);
        if (ch.source) {
            MakeCurrent();
            ApplyPan(ch);
        }
    }

    void SetRate(AlChannel& ch, float rate) {
        const auto now = SteadyClock::now();
        ch.basePos = ch.Position(now);
        ch.resumedAt = now;
        ch.rate = Clamp(rate, kMinRate, kMaxRate, 1.0f);
        if (ch.source) {
            MakeCurrent();
            alSourcef(ch.source, AL_PITCH, ch.rate);
        }
    }

    void Resume(AlChannel& ch) {
        // Without any output a channel never starts; while a lost device is being
        // reopened it plays on in silence and is heard again once the device is back.
        if (ch.state != State::Paused || (!device_ && !lost_)) return;
        ch.state = State::Playing;
        ch.resumedAt = SteadyClock::now();
        if (!device_) return;
        if (!ch.source && !Attach(ch)) return;
        MakeCurrent();
        alSourcePlay(ch.source);
    }

    void Pause(AlChannel& ch) {
        if (ch.state != State::Playing) return;
        ch.basePos = ch.Position(SteadyClock::now());
        ch.state = State::Paused;
        if (ch.source) {
            MakeCurrent();
            alSourcePause(ch.source);
        }
    }

    void Stop(AlChannel& ch) {
        ReleaseSource(ch);
        DropStreamBuffers(ch);
        ch.stream.reset();
        ch.sound.reset();
        ch.state = State::Idle;
        ch.basePos = 0.0;
    }

    bool Playing(AlChannel& ch) {
        if (ch.state != State::Playing) return false;
        if (ch.stream) return true;
        if (!ch.sound) return false;
        if (ch.sound->Loops()) return true;
        if (!ch.PastEnd(SteadyClock::now())) return true;
        // By the clock it is over; the device may still be mixing the last period.
        if (ch.source && SourceState(ch.source) == AL_PLAYING) return true;
        Stop(ch);
        return false;
    }

    ChannelPtr OpenStream(const String& path, bool loop) {
        auto decoder = audio::OggDecoder::OpenFile(ToUtf8(path));
        if (!decoder) return nullptr;
        auto ch = std::make_shared<AlChannel>(shared_from_this());
        ch->stream = std::make_unique<Stream>();
        ch->stream->decoder = std::move(decoder);
        ch->stream->loop = loop;
        ch->state = State::Paused;
        return ch;
    }

    // --- the tick ---

    void Update() {
        const auto now = SteadyClock::now();
        if (device_ && !Connected()) {
            CloseDevice();
            lost_ = true;
            lastTry_ = now - std::chrono::milliseconds(seam_.retryMs);
        }
        if (lost_ && now - lastTry_ >= std::chrono::milliseconds(seam_.retryMs)) {
            lastTry_ = now;
            if (OpenDevice()) {
                lost_ = false;
                for (AlChannel* ch : channels_) {
                    if (ch->state != State::Playing) continue;
                    if (ch->PastEnd(now)) {
                        Stop(*ch);
                    } else if (Attach(*ch)) {
                        alSourcePlay(ch->source);
                    }
                }
            }
        }
        if (!device_) return;
        MakeCurrent();
        for (AlChannel* ch : channels_) {
            if (ch->state != State::Playing) continue;
            if (ch->stream) {
                ServiceStream(*ch);
            } else if (ch->source && ch->PastEnd(now) && SourceState(ch->source) != AL_PLAYING) {
                Stop(*ch);  // finished: its source goes back to the pool
            }
        }
    }

private:
    bool Connected() {
        ALCint connected = 1;
        if (canDetectDisconnect_) alcGetIntegerv(device_, ALC_CONNECTED, 1, &connected);
        const bool reported = connected != 0;
        return seam_.connected ? seam_.connected(reported) : reported;
    }

    bool OpenDevice() {
        if (seam_.mayOpen && !seam_.mayOpen()) return false;
        device_ = alcOpenDevice(nullptr);
        if (!device_) return false;
        context_ = alcCreateContext(device_, nullptr);
        if (!context_ || !alcMakeContextCurrent(context_)) {
            if (context_) alcDestroyContext(context_);
            alcCloseDevice(device_);
            context_ = nullptr;
            device_ = nullptr;
            return false;
        }
        canDetectDisconnect_ = alcIsExtensionPresent(device_, "ALC_EXT_disconnect") == ALC_TRUE;
        stereoAngles_ = alIsExtensionPresent("AL_EXT_STEREO_ANGLES") == AL_TRUE;
        return true;
    }

    // Deletes everything made on the device and closes it. Channels keep their state;
    // the next device generation makes new sources and buffers for them.
    void CloseDevice() {
        if (!device_) return;
        MakeCurrent();
        for (AlChannel* ch : channels_) {
            ReleaseSource(*ch);
            DropStreamBuffers(*ch);
        }
        if (!freeSources_.empty()) {
            alDeleteSources(static_cast<ALsizei>(freeSources_.size()), freeSources_.data());
        }
        freeSources_.clear();
        for (AlUpload* upload : uploads_) {
            alDeleteBuffers(1, &upload->buffer);
            upload->buffer = 0;
        }
        uploads_.clear();
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
        alcCloseDevice(device_);
        context_ = nullptr;
        device_ = nullptr;
        ++epoch_;
    }

    void StopAll() {
        for (AlChannel* ch : channels_) Stop(*ch);
    }

    void MakeCurrent() {
        if (context_ && alcGetCurrentContext() != context_) alcMakeContextCurrent(context_);
    }

    ALint SourceState(ALuint source) {
        MakeCurrent();
        ALint state = AL_STOPPED;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        return state;
    }

    ALuint AcquireSource() {
        if (freeSources_.empty()) {
            ALuint source = 0;
            alGetError();
            alGenSources(1, &source);
            if (alGetError() == AL_NO_ERROR) return source;
            // The device has no more: take back those of sounds that have ended.
            const auto now = SteadyClock::now();
            for (AlChannel* ch : channels_) {
                if (ch->source && ch->state == State::Playing && ch->PastEnd(now) &&
                    SourceState(ch->source) != AL_PLAYING) {
                    Stop(*ch);
                }
            }
            if (freeSources_.empty()) return 0;
        }
        const ALuint source = freeSources_.back();
        freeSources_.pop_back();
        return source;
    }

    void ReleaseSource(AlChannel& ch) {
        if (!ch.source) return;
        MakeCurrent();
        alSourceStop(ch.source);
        alSourcei(ch.source, AL_BUFFER, 0);
        freeSources_.push_back(ch.source);
        ch.source = 0;
    }

    void DropStreamBuffers(AlChannel& ch) {
        if (!ch.stream || ch.stream->epoch == 0) return;
        if (ch.stream->epoch == epoch_ && context_) {
            MakeCurrent();
            alDeleteBuffers(kStreamBuffers, ch.stream->buffers);
        }
        ch.stream->epoch = 0;
    }

    void ApplyPan(AlChannel& ch) {
        const int channels = ch.stream ? ch.stream->decoder->Channels() : ch.sound->Channels();
        const float p = ch.pan;
        if (channels == 1) {
            // On a circle of radius 1 around the listener, from left through front to right.
            alSource3f(ch.source, AL_POSITION, p, 0.0f, -std::sqrt(std::max(0.0f, 1.0f - p * p)));
        } else if (stereoAngles_) {
            // The two speakers' directions (counter-clockwise, radians) move together
            // towards one side: at 1 both sit at the right, at -1 both at the left.
            constexpr float kSixth = std::numbers::pi_v<float> / 6.0f;
            constexpr float kThird = std::numbers::pi_v<float> / 3.0f;
            const float angles[2] = {p >= 0 ? kSixth - p * 2 * kThird : kSixth - p * kThird,
                                     p >= 0 ? -kSixth - p * kThird : -kSixth - p * 2 * kThird};
            alSourcefv(ch.source, AL_STEREO_ANGLES, angles);
        }
    }

    // Gives a playing or paused channel a source with its sound and settings. False
    // when the device has no source for it (it then plays on without being heard) or
    // when a stream has nothing left to play (the channel has then ended).
    bool Attach(AlChannel& ch) {
        MakeCurrent();
        const ALuint source = AcquireSource();
        if (!source) return false;
        ch.source = source;
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
        alSourcef(source, AL_GAIN, ch.volume);
        alSourcef(source, AL_PITCH, ch.rate);
        ApplyPan(ch);
        if (ch.stream) {
            alSourcei(source, AL_LOOPING, AL_FALSE);
            return QueueStream(ch);
        }
        const ALuint buffer = Upload(*ch.sound);
        if (!buffer) {
            ReleaseSource(ch);
            return false;
        }
        alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
        alSourcei(source, AL_LOOPING, ch.sound->Loops() ? AL_TRUE : AL_FALSE);
        double pos = ch.Position(SteadyClock::now());
        if (ch.sound->Loops()) pos = std::fmod(pos, ch.sound->Seconds());
        if (pos > 0.0) alSourcef(source, AL_SEC_OFFSET, static_cast<float>(pos));
        return true;
    }

    ALuint Upload(const Sound& sound) {
        auto* have = dynamic_cast<AlUpload*>(sound.BackendUpload());
        if (have && have->owner == this && have->epoch == epoch_ && have->buffer) {
            return have->buffer;
        }
        ALuint buffer = 0;
        alGetError();
        alGenBuffers(1, &buffer);
        if (alGetError() != AL_NO_ERROR) return 0;
        const auto& samples = sound.Samples();
        alBufferData(buffer, FormatOf(sound.Channels()), samples.data(),
                     static_cast<ALsizei>(samples.size() * sizeof(int16_t)), sound.Rate());
        if (alGetError() != AL_NO_ERROR) {
            alDeleteBuffers(1, &buffer);
            return 0;
        }
        auto upload = std::make_unique<AlUpload>();
        upload->core = weak_from_this();
        upload->owner = this;
        upload->epoch = epoch_;
        upload->buffer = buffer;
        uploads_.push_back(upload.get());
        sound.SetBackendUpload(std::move(upload));
        return buffer;
    }

public:
    void ForgetUpload(AlUpload* upload) {
        if (upload->epoch != epoch_ || !upload->buffer || !context_) return;
        MakeCurrent();
        alDeleteBuffers(1, &upload->buffer);
        uploads_.erase(std::remove(uploads_.begin(), uploads_.end(), upload), uploads_.end());
    }

private:
    // Decodes the next 250 ms into a buffer, going round to the start of a looping
    // stream without a gap. False when the stream has nothing more.
    bool Fill(Stream& s, ALuint buffer) {
        const int channels = s.decoder->Channels();
        const auto frames = static_cast<std::size_t>(s.decoder->Rate() * kStreamBufferSeconds);
        s.scratch.resize(frames * static_cast<std::size_t>(channels));
        std::size_t got = 0;
        bool rewound = false;
        while (got < frames) {
            const std::size_t n = s.decoder->Read(s.scratch.data() + got * channels, frames - got);
            if (n > 0) {
                got += n;
                rewound = false;
                continue;
            }
            // A file that gives nothing right after going back to its start ends here.
            if (!s.loop || rewound || !s.decoder->Rewind()) break;
            rewound = true;
        }
        if (got == 0) return false;
        alGetError();
        alBufferData(buffer, FormatOf(channels), s.scratch.data(),
                     static_cast<ALsizei>(got * static_cast<std::size_t>(channels) * 2),
                     s.decoder->Rate());
        return alGetError() == AL_NO_ERROR;
    }

    bool QueueStream(AlChannel& ch) {
        Stream& s = *ch.stream;
        if (s.epoch != epoch_) {
            alGetError();
            alGenBuffers(kStreamBuffers, s.buffers);
            if (alGetError() != AL_NO_ERROR) {
                ReleaseSource(ch);
                return false;
            }
            s.epoch = epoch_;
        }
        int queued = 0;
        for (ALuint buffer : s.buffers) {
            if (!Fill(s, buffer)) break;
            alSourceQueueBuffers(ch.source, 1, &buffer);
            ++queued;
        }
        if (queued == 0) {
            Stop(ch);
            return false;
        }
        return true;
    }

    void ServiceStream(AlChannel& ch) {
        if (!ch.source) {
            // No source was free when it started: try again, music must be heard.
            if (Attach(ch)) alSourcePlay(ch.source);
            return;
        }
        ALint processed = 0;
        alGetSourcei(ch.source, AL_BUFFERS_PROCESSED, &processed);
        for (; processed > 0; --processed) {
            ALuint buffer = 0;
            alSourceUnqueueBuffers(ch.source, 1, &buffer);
            if (Fill(*ch.stream, buffer)) alSourceQueueBuffers(ch.source, 1, &buffer);
        }
        ALint queued = 0;
        alGetSourcei(ch.source, AL_BUFFERS_QUEUED, &queued);
        if (SourceState(ch.source) != AL_PLAYING) {
            if (queued > 0) {
                alSourcePlay(ch.source);  // ran dry while the main loop was held up
            } else {
                Stop(ch);  // played to its end
            }
        }
    }

    AudioDeviceSeam seam_;
    bool openalEnabled_ = false;
    String driver_ = kDriverNone;
    bool lost_ = false;
    SteadyClock::time_point lastTry_;
    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    unsigned epoch_ = 1;  // device generation; starts at 1 so that 0 means "none"
    bool canDetectDisconnect_ = false;
    bool stereoAngles_ = false;
    std::vector<ALuint> freeSources_;
    std::vector<AlChannel*> channels_;
    std::vector<AlUpload*> uploads_;
};

AlUpload::~AlUpload() {
    if (auto c = core.lock()) c->ForgetUpload(this);
}

AlChannel::AlChannel(std::shared_ptr<Core> owner) : Channel(owner.get()), core(std::move(owner)) {
    core->Register(this);
}

AlChannel::~AlChannel() {
    core->Forget(this);
}

class OpenALAudio final : public Audio {
public:
    explicit OpenALAudio(AudioDeviceSeam seam) : core_(std::make_shared<Core>(std::move(seam))) {}
    // Channels the game still holds keep the core alive, but the device goes now.
    ~OpenALAudio() override { core_->Shutdown(); }

    bool EnableOpenAL() override { return core_->EnableOpenAL(); }
    std::vector<String> Drivers() const override { return core_->Drivers(); }
    bool SetDriver(const String& name) override { return core_->SetDriver(name); }
    String Driver() const override { return core_->Driver(); }

    ChannelPtr AllocChannel() override { return std::make_shared<AlChannel>(core_); }
    void Cue(Channel& c, const SoundPtr& sound) override {
        if (auto* ch = Mine(c)) core_->Cue(*ch, sound);
    }
    void SetVolume(Channel& c, float v) override {
        if (auto* ch = Mine(c)) core_->SetVolume(*ch, v);
    }
    void SetPan(Channel& c, float p) override {
        if (auto* ch = Mine(c)) core_->SetPan(*ch, p);
    }
    void SetRate(Channel& c, float r) override {
        if (auto* ch = Mine(c)) core_->SetRate(*ch, r);
    }
    void Resume(Channel& c) override {
        if (auto* ch = Mine(c)) core_->Resume(*ch);
    }
    void Pause(Channel& c) override {
        if (auto* ch = Mine(c)) core_->Pause(*ch);
    }
    void Stop(Channel& c) override {
        if (auto* ch = Mine(c)) core_->Stop(*ch);
    }
    bool Playing(Channel& c) override {
        auto* ch = Mine(c);
        return ch && core_->Playing(*ch);
    }
    ChannelPtr OpenStream(const String& path, bool loop) override {
        return core_->OpenStream(path, loop);
    }
    void Update() override { core_->Update(); }

private:
    AlChannel* Mine(Channel& c) const {
        return c.Owner() == core_.get() ? static_cast<AlChannel*>(&c) : nullptr;
    }

    std::shared_ptr<Core> core_;
};

}  // namespace

std::unique_ptr<Audio> CreateOpenALAudio(AudioDeviceSeam seam) {
    return std::make_unique<OpenALAudio>(std::move(seam));
}

}  // namespace plat
