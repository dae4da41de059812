#include "platform/audio.hpp"

#include "platform/clock.hpp"
#include "platform/device.hpp"
#include "platform/driver_leaks.hpp"
#include "platform/log.hpp"
#include "platform/muted_errors.hpp"
#include "platform/sdl.hpp"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace zorvane::Audio {

namespace {

constexpr int SAMPLES_PER_SECOND = 44100;
constexpr int STEREO = 2;
constexpr int BUFFER_SAMPLES = 1024;
constexpr int FOREVER = -1;
constexpr int ANY_GROUP = -1;
constexpr int EVERY_SLOT = -1;

struct Voice {
    Channel channel;
    Playing playing;
    std::int64_t endTick;
    std::function<void()> onComplete;
};

struct Mixer {
    std::map<std::string, SdlHandle<Mix_Chunk, Mix_FreeChunk>> effects;
    SdlHandle<Mix_Music, Mix_FreeMusic> music;
};

std::optional<Mixer> mixer; // while a device is open
std::vector<Voice> voices;
std::optional<Playing> music;
int channelsUsed = 0;

bool openDevice() {
    const MutedErrors muted;
    const IgnoredDriverLeaks whileDriversLoad;
    return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 &&
           Mix_OpenAudio(SAMPLES_PER_SECOND, MIX_DEFAULT_FORMAT, STEREO, BUFFER_SAMPLES) == 0;
}

std::filesystem::path effectFile(const std::string& name) {
    return Device::current().applicationDirectory / "Sounds" / (name + ".wav");
}

std::optional<double> measureSeconds(const std::filesystem::path& file) {
    SDL_AudioSpec format;
    Uint8* samples = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(file.c_str(), &format, &samples, &bytes)) {
        return std::nullopt;
    }
    SDL_FreeWAV(samples);
    return bytes * 8.0 / SDL_AUDIO_BITSIZE(format.format) / format.channels / format.freq;
}

std::optional<double> effectSeconds(const std::string& name) {
    static std::map<std::string, std::optional<double>> lengths;
    const auto [known, isNew] = lengths.try_emplace(name);
    if (isNew) {
        known->second = measureSeconds(effectFile(name));
    }
    return known->second;
}

int mixerVolume(double volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0, 1.0) * MIX_MAX_VOLUME));
}

// Copies that start together (three stars won at once) would add up to one that is loud enough to crackle.
bool hasTwin(const Voice& voice) {
    return std::ranges::any_of(voices, [&](const Voice& other) {
        return &other != &voice && other.playing == voice.playing && other.endTick == voice.endTick;
    });
}

void sound(const Voice& voice, int repeats) {
    auto& chunk = mixer->effects[voice.playing.name];
    if (!chunk) {
        chunk.reset(Mix_LoadWAV(effectFile(voice.playing.name).c_str()));
    }
    const int slot = Mix_GroupAvailable(ANY_GROUP);
    if (chunk && slot >= 0) {
        Mix_GroupChannel(slot, static_cast<int>(voice.channel));
        Mix_Volume(slot, mixerVolume(voice.playing.volume));
        Mix_PlayChannel(slot, chunk.get(), repeats);
    }
}

} // namespace

Output::Output() {
    if (!openDevice()) {
        Log::warn("no sound device was found, so the game is silent");
        return;
    }
    Mix_AllocateChannels(MAX_EFFECTS);
    mixer.emplace();
}

Output::~Output() {
    if (mixer) {
        mixer.reset();
        Mix_CloseAudio();
        Mix_Quit();
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::optional<Channel> playEffect(const std::string& name, double volume, std::function<void()> onComplete,
                                  int repeats) {
    const auto seconds = effectSeconds(name);
    if (!seconds || voices.size() >= MAX_EFFECTS) {
        return std::nullopt;
    }
    const auto ticks = static_cast<std::int64_t>(std::ceil(*seconds * (repeats + 1) * TICKS_PER_SECOND));
    voices.push_back({Channel{++channelsUsed},
                      {name, volume},
                      Clock::ticks() + std::max<std::int64_t>(ticks, 1),
                      std::move(onComplete)});
    if (mixer && !hasTwin(voices.back())) {
        sound(voices.back(), repeats);
    }
    return voices.back().channel;
}

void stop(Channel channel) {
    const bool wasPlaying =
        std::erase_if(voices, [&](const Voice& voice) { return voice.channel == channel; });
    if (wasPlaying && mixer) {
        Mix_HaltGroup(static_cast<int>(channel));
    }
}

bool playMusic(const std::filesystem::path& file, double volume) {
    stopMusic();
    if (std::error_code unreadable; !std::filesystem::is_regular_file(file, unreadable)) {
        return false;
    }
    if (mixer) {
        mixer->music.reset(Mix_LoadMUSType_RW(SDL_RWFromFile(file.c_str(), "rb"), MUS_MP3, SDL_TRUE));
        Mix_VolumeMusic(mixerVolume(volume));
        if (!mixer->music || Mix_PlayMusic(mixer->music.get(), FOREVER) != 0) {
            Log::warn("cannot play " + file.string() + ": " + Mix_GetError());
            return false;
        }
    }
    music = {file.stem().string(), volume};
    return true;
}

void stopMusic() {
    music.reset();
    if (mixer) {
        mixer->music.reset();
    }
}

void suspend(bool isSuspended) {
    if (mixer && isSuspended) {
        Mix_Pause(EVERY_SLOT);
        Mix_PauseMusic();
    } else if (mixer) {
        Mix_Resume(EVERY_SLOT);
        Mix_ResumeMusic();
    }
}

void deliverNotices() {
    const auto hasEnded = [](const Voice& voice) { return voice.endTick <= Clock::ticks(); };
    // One at a time, because a completion function may start and stop other effects.
    for (auto ended = std::ranges::find_if(voices, hasEnded); ended != voices.end();
         ended = std::ranges::find_if(voices, hasEnded)) {
        const auto onComplete = std::move(ended->onComplete);
        voices.erase(ended);
        if (onComplete) {
            onComplete();
        }
    }
}

std::vector<Playing> playingEffects() {
    std::vector<Playing> playing;
    for (const Voice& voice : voices) {
        playing.push_back(voice.playing);
    }
    return playing;
}

std::optional<Playing> playingMusic() {
    return music;
}

} // namespace zorvane::Audio
