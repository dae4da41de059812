/*
 * Starts effects and lists the channel of each name's first running playing until it completes or
 * is stopped.
 */
#include "toolkit/dyn_sound.hpp"

#include "platform/audio.hpp"

#include <map>

namespace zorvane::DynSound {

namespace {

// The keys do not own their text.
std::map<std::string_view, Audio::Channel> sonsArray;

} // namespace

bool createSound(SoundName name, double volume, Callback<> onComplete) {
    if (!canPlaySound || !name) {
        return false;
    }
    // Shared because the completion callback is made before the channel is known.
    const auto channel = std::make_shared<std::optional<Audio::Channel>>();
    *channel = Audio::playEffect(std::string(name.text), 2 * volume, [channel, onComplete] {
        onComplete();
        // Matched by channel, so the end of an unremembered playing leaves the remembered one
        // listed.
        std::erase_if(sonsArray, [&](const auto& record) { return record.second == *channel; });
    });
    if (*channel) {
        sonsArray.try_emplace(name.text, **channel);
    }
    return channel->has_value();
}

void stopSound(SoundName name) {
    if (const auto record = sonsArray.extract(name.text)) {
        Audio::stop(record.mapped());
    }
}

void stopAllSounds(SoundName except) {
    for (const auto& [name, channel] : std::exchange(sonsArray, {})) {
        if (name != except.text) {
            Audio::stop(channel);
        }
    }
}

bool IsPlaying(SoundName name) {
    return sonsArray.contains(name.text);
}

} // namespace zorvane::DynSound
