// The back-end choice, and the silent back end: a machine without sound, or a test.
#include "platform/audio/audio.h"
#include "platform/audio/sound_decode.h"
#include "platform/services.h"

namespace plat {

namespace {

class NullChannel final : public Channel {
public:
    explicit NullChannel(const void* owner) : Channel(owner) {}
};

class NullAudio final : public Audio {
public:
    bool EnableOpenAL() override { return false; }
    std::vector<String> Drivers() const override { return {S("None")}; }
    bool SetDriver(const String& name) override { return name == S("None"); }
    String Driver() const override { return S("None"); }

    ChannelPtr AllocChannel() override { return std::make_shared<NullChannel>(this); }
    void Cue(Channel&, const SoundPtr&) override {}
    void SetVolume(Channel&, float) override {}
    void SetPan(Channel&, float) override {}
    void SetRate(Channel&, float) override {}
    void Resume(Channel&) override {}
    void Pause(Channel&) override {}
    void Stop(Channel&) override {}
    bool Playing(Channel&) override { return false; }

    // Like the real back end, a file that is no Ogg Vorbis music gives no channel.
    ChannelPtr OpenStream(const String& path, bool) override {
        if (!audio::OggDecoder::OpenFile(ToUtf8(path))) return nullptr;
        return AllocChannel();
    }
    void Update() override {}
};

}  // namespace

std::unique_ptr<Audio> CreateNullAudio() {
    return std::make_unique<NullAudio>();
}

std::unique_ptr<Audio> CreateAudio(Backend kind) {
    return kind == Backend::Real ? CreateOpenALAudio() : CreateNullAudio();
}

}  // namespace plat
