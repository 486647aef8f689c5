/*
 * Hands out sound-effect channels in round-robin order and lowers their volumes as more of them
 * play. PlayGameSound finds a member through GetChannel, rebalances the pool with the newcomer
 * counted in, then starts the sound. Manage balances without a newcomer, so volumes rise again
 * after sounds end only when it or another balancing runs. Current is the cursor that the search
 * moves and StopGameChannel resets.
 */
#include "framework/channels.h"

#include <algorithm>

#include "framework/game.h"
#include "framework/game_sound.h"
#include "platform/audio/audio.h"

std::shared_ptr<TGameChannel> TGameChannel::Create() {
    auto member = std::make_shared<TGameChannel>();
    member->Channel = plat::AllocChannel();
    return member;
}

int TGameChannel::Kill() {
    if (Channel) plat::StopChannel(Channel);
    Channel = nullptr;
    return 0;
}

std::shared_ptr<TChannelArray> TChannelArray::Create(int count) {
    auto pool = std::make_shared<TChannelArray>();
    for (int i = 0; i < count; ++i) pool->AddLast(TGameChannel::Create());
    pool->Current = pool->First();
    return pool;
}

std::shared_ptr<TGameChannel> TChannelArray::GetChannel() {
    const auto start = Current;
    // Going round once is at most one step per member; the bound also ends a search
    // that starts from no member at all.
    for (size_t step = 0; step < Count(); ++step) {
        // A Current that is null or has left the list has no link, so the search goes on from the
        // first member, as it does after the last.
        const auto link = Current ? FindLink(Current.get()) : nullptr;
        const auto next = link ? link->NextLink() : nullptr;
        Current = next ? next->Value() : First();
        // With four members and Current at the third, the search tries the fourth, first and
        // second, then gives up with Current back where it was.
        if (Current == start) return nullptr;
        if (Current && Current->Reserved == 0 &&
            (Current->PlayWhenFinished == 0 || !plat::ChannelPlaying(Current->Channel)))
            return Current;
    }
    return nullptr;
}

std::shared_ptr<TGameChannel> TChannelArray::PlayGameSound(const std::shared_ptr<TGameSound>& sound,
                                                           std::shared_ptr<TGameChannel> channel,
                                                           float volume, float pan) {
    if (!channel) channel = GetChannel();
    if (!channel) return nullptr;
    // Set before the balancing, which already applies it to this member's channel.
    channel->OriginalVolume = volume;
    // The new sound has not started, so it is counted as the extra one: beside two playing members
    // the factor is 1.5 / 3 = 0.5.
    const float factor = BalanceVolumes(1);
    TGameSound& played = plat::Deref(sound);
    // Owners that keep the channel tell by the name whether it still plays their sound.
    channel->name = played.name;
    played.volume = factor * volume;
    played.PlayInChannel(channel->Channel, pan);
    return channel;
}

int TChannelArray::StopGameChannel(const std::shared_ptr<TGameChannel>& channel) {
    if (!channel) return 0;
    if (Remove(channel)) {
        plat::StopChannel(channel->Channel);
        // An owner still holding the old member cannot disturb later sounds through it. The
        // replacement starts with default flags; Reserved and PlayWhenFinished are not carried
        // over.
        auto fresh = TGameChannel::Create();
        AddLast(fresh);
        Current = fresh;
    } else {
        plat::StopChannel(channel->Channel);
    }
    return 0;
}

float TChannelArray::BalanceVolumes(int extra) {
    const int n = CountPlaying() + extra;
    float factor = 1.0f;
    // The test avoids a division by zero. One sound gives 1.5, capped to 1; two give 0.75.
    if (n != 0) factor = std::min(MaxVol / static_cast<float>(n), 1.0f);
    SetVolume(factor);
    return factor;
}

int TChannelArray::SetVolume(float factor) {
    const float effects = static_cast<float>(plat::Deref(Game).SoundVolume) / 100.0f;
    for (const auto& member : *this) {
        if (member)
            plat::SetChannelVolume(member->Channel, effects * member->OriginalVolume * factor);
    }
    return 0;
}

int TChannelArray::CountPlaying() {
    int playing = 0;
    for (const auto& member : *this) {
        if (member && plat::ChannelPlaying(member->Channel)) ++playing;
    }
    return playing;
}

std::shared_ptr<TGameChannel> TChannelArray::ChannelByIndex(int index) {
    return ValueAtIndex(std::max(index, 1) - 1);
}

int TChannelArray::Manage() {
    BalanceVolumes(0);
    return 0;
}

int TChannelArray::Kill() {
    for (const auto& member : *this) {
        if (!member) continue;
        plat::StopChannel(member->Channel);
        member->Channel = nullptr;
    }
    Clear();
    Current = nullptr;
    return 0;
}
