#include "platform/audio.hpp"

#include "platform/clock.hpp"
#include "platform/device.hpp"
#include "platform/driver_leaks.hpp"
#include "platform/log.hpp"
#include "platform/platform_error.hpp"
#include "platform/sdl.hpp"
#include "platform/shared_library.hpp"

#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <map>

namespace zorvane::Audio {

namespace {

constexpr int SAMPLES_PER_SECOND = 44100;
constexpr int STEREO = 2;
constexpr int BUFFER_SAMPLES = 1024;
constexpr int FOREVER = -1;
constexpr int ANY_GROUP = -1;
constexpr int EVERY_SLOT = -1;

// SDL2_mixer, which the program does not link: with its decoders, synthesiser and sound servers it is some
// seventy libraries, which the first picture would wait for.
struct MixerLibrary {
    SharedLibrary library{"libSDL2_mixer-2.0.so.0"};

#define MIX_FUNCTION(name) decltype(&Mix_##name) name = library.function<decltype(&Mix_##name)>("Mix_" #name)
    MIX_FUNCTION(OpenAudio);
    MIX_FUNCTION(AllocateChannels);
    MIX_FUNCTION(CloseAudio);
    MIX_FUNCTION(Quit);
    MIX_FUNCTION(LoadWAV);
    MIX_FUNCTION(FreeChunk);
    MIX_FUNCTION(GroupAvailable);
    MIX_FUNCTION(GroupChannel);
    MIX_FUNCTION(HaltGroup);
    MIX_FUNCTION(Volume);
    MIX_FUNCTION(PlayChannel);
    MIX_FUNCTION(Pause);
    MIX_FUNCTION(Resume);
    MIX_FUNCTION(LoadMUSType_RW);
    MIX_FUNCTION(FreeMusic);
    MIX_FUNCTION(VolumeMusic);
    MIX_FUNCTION(PlayMusic);
    MIX_FUNCTION(PauseMusic);
    MIX_FUNCTION(ResumeMusic);
#undef MIX_FUNCTION
};

LaterLibrary<MixerLibrary> library("is silent");

// Only once the library is known to be there.
const MixerLibrary& mix() {
    return *library.load();
}

template <auto release>
struct MixerDeleter {
    void operator()(auto* handle) const { (mix().*release)(handle); }
};

template <class T, auto release>
using MixerHandle = std::unique_ptr<T, MixerDeleter<release>>;

struct Voice {
    Channel channel;
    Playing playing;
    std::int64_t endTick;
    std::function<void()> onComplete;
};

struct Song {
    Playing playing;
    std::filesystem::path file;
};

struct Mixer {
    std::map<std::string, MixerHandle<Mix_Chunk, &MixerLibrary::FreeChunk>> effects;
    MixerHandle<Mix_Music, &MixerLibrary::FreeMusic> music;
};

std::shared_future<bool> opening; // from an Output's start until the device is taken up
std::optional<Mixer> mixer;       // while a device is open and taken up
std::vector<Voice> voices;
std::optional<Song> music;
bool isSuspended = false;
int channelsUsed = 0;

// SDL's audio starts its events too, as the window may be doing on the game's thread at the same moment: the
// two take turns.
bool startAudio() {
    const std::lock_guard starting(sdlParts());
    return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
}

using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error,
                                  const char* format, ...);

// What ALSA writes as SDL tries it on a machine without a sound device: a page of lines for a developer.
void traceAlsa(const char*, int, const char*, int, const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    std::array<char, 512> line{};
    std::vsnprintf(line.data(), line.size(), format, arguments);
    va_end(arguments);
    Log::trace(std::string("ALSA: ") + line.data());
}

// Only the sound drivers are silenced, so that every other thread's lines still get through. Without ALSA,
// SDL does not try it either.
void quietenDrivers() {
    try {
        static const SharedLibrary alsa("libasound.so.2");
        alsa.function<int (*)(AlsaErrorHandler)>("snd_lib_error_set_handler")(traceAlsa);
    } catch (const PlatformError&) {
    }
}

// On the Output's thread, once the library is there.
bool openDevice() {
    quietenDrivers();
    if (!startAudio() ||
        mix().OpenAudio(SAMPLES_PER_SECOND, MIX_DEFAULT_FORMAT, STEREO, BUFFER_SAMPLES) != 0) {
        return false;
    }
    mix().AllocateChannels(MAX_EFFECTS);
    return true;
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
        chunk.reset(mix().LoadWAV(effectFile(voice.playing.name).c_str()));
    }
    const int slot = mix().GroupAvailable(ANY_GROUP);
    if (chunk && slot >= 0) {
        mix().GroupChannel(slot, static_cast<int>(voice.channel));
        mix().Volume(slot, mixerVolume(voice.playing.volume));
        mix().PlayChannel(slot, chunk.get(), repeats);
    }
}

bool sound(const Song& song) {
    mixer->music.reset(mix().LoadMUSType_RW(SDL_RWFromFile(song.file.c_str(), "rb"), MUS_MP3, SDL_TRUE));
    mix().VolumeMusic(mixerVolume(song.playing.volume));
    if (!mixer->music || mix().PlayMusic(mixer->music.get(), FOREVER) != 0) {
        Log::warn("cannot play " + song.file.string() + ": " + Mix_GetError());
        return false;
    }
    return true;
}

void pauseDevice() {
    mix().Pause(EVERY_SLOT);
    mix().PauseMusic();
}

// Once the device is open, the next call in here takes it up. The effects playing by then are left silent,
// as their start has passed, but the music starts from its beginning.
void takeUpDevice() {
    if (!opening.valid() || opening.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        return;
    }
    const bool isOpen = opening.get();
    opening = {};
    if (!isOpen) {
        return;
    }
    mixer.emplace();
    if (music && !sound(*music)) {
        music.reset();
    }
    if (isSuspended) {
        pauseDevice();
    }
}

} // namespace

Output::Output() {
    std::packaged_task<bool()> open([] {
        const IgnoredDriverLeaks whileDriversLoad;
        if (!library.load()) {
            return false; // which it has said
        }
        if (!openDevice()) {
            Log::warn("no sound device was found, so the game is silent");
            return false;
        }
        return true;
    });
    isOpen = open.get_future().share();
    opening = isOpen;
    opener = std::thread(std::move(open));
}

Output::~Output() {
    opener.join();
    opening = {};
    if (isOpen.get()) {
        mixer.reset();
        mix().CloseAudio();
        mix().Quit();
    }
    const std::lock_guard stopping(sdlParts());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool Output::waitUntilOpen() const {
    return isOpen.get();
}

std::optional<Channel> playEffect(const std::string& name, double volume, std::function<void()> onComplete,
                                  int repeats) {
    takeUpDevice();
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
    takeUpDevice();
    const bool wasPlaying =
        std::erase_if(voices, [&](const Voice& voice) { return voice.channel == channel; });
    if (wasPlaying && mixer) {
        mix().HaltGroup(static_cast<int>(channel));
    }
}

bool playMusic(const std::filesystem::path& file, double volume) {
    stopMusic();
    if (std::error_code unreadable; !std::filesystem::is_regular_file(file, unreadable)) {
        return false;
    }
    Song song{{file.stem().string(), volume}, file};
    if (mixer && !sound(song)) {
        return false;
    }
    music = std::move(song);
    return true;
}

void stopMusic() {
    takeUpDevice();
    music.reset();
    if (mixer) {
        mixer->music.reset();
    }
}

void suspend(bool isSuspendedNow) {
    takeUpDevice();
    isSuspended = isSuspendedNow;
    if (mixer && isSuspended) {
        pauseDevice();
    } else if (mixer) {
        mix().Resume(EVERY_SLOT);
        mix().ResumeMusic();
    }
}

void deliverNotices() {
    takeUpDevice();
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
    takeUpDevice();
    if (music) {
        return music->playing;
    }
    return std::nullopt;
}

} // namespace zorvane::Audio
