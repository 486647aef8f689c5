// The pool of sound-effect channels. A search for a free channel starts after the
// member chosen last and goes round; the playing members' volumes are balanced
// against a maximum total.
#pragma once

#include <memory>

#include "platform/core/list.h"
#include "platform/core/string.h"

namespace plat {
class Channel;
}  // namespace plat

class TGameSound;

class TGameChannel {
public:
    virtual ~TGameChannel() = default;

    std::shared_ptr<plat::Channel> Channel;
    String name;
    // Never chosen by the search.
    int Reserved = 0;
    // Chosen only while idle, so its sound plays to the end; 0 lets a search cut it.
    int PlayWhenFinished = 1;
    // The volume asked for when the current sound started; balancing scales from it.
    float OriginalVolume = 1.0f;

    // A member with a freshly allocated channel.
    static std::shared_ptr<TGameChannel> Create();
    virtual int Kill();
};

class TChannelArray : public plat::TList<TGameChannel> {
public:
    virtual ~TChannelArray() = default;

    float MaxVol = 1.5f;
    std::shared_ptr<TGameChannel> Current;

    // The balancing factor (MaxVol over the playing members plus extra, at most 1),
    // applied to every member.
    virtual float BalanceVolumes(int extra);
    // 1-based; below 1 gives the first member, past the last none.
    virtual std::shared_ptr<TGameChannel> ChannelByIndex(int index);
    virtual int CountPlaying();
    static std::shared_ptr<TChannelArray> Create(int count);
    // The next free member after Current, going round; none when the search comes back
    // to where it started (the member chosen last is not looked at).
    virtual std::shared_ptr<TGameChannel> GetChannel();
    virtual int Kill();
    virtual int Manage();
    // Plays in the given member or, with none, in the next free one. The member used,
    // or none when no member was free (the sound is dropped).
    virtual std::shared_ptr<TGameChannel> PlayGameSound(const std::shared_ptr<TGameSound>& sound,
                                                        std::shared_ptr<TGameChannel> channel,
                                                        float volume, float pan);
    // Every member's channel volume: effects volume x its OriginalVolume x factor.
    virtual int SetVolume(float factor);
    // Stops the member's sound; a member of the pool is replaced by a fresh one at the
    // end, which becomes Current.
    virtual int StopGameChannel(const std::shared_ptr<TGameChannel>& channel);
};
