// The game's sound effects.
#pragma once

#include <string_view>

namespace zorvane {

// Only ever one of the constants below, so that a misspelt name does not compile. Empty for silence.
struct SoundName {
    // Leaves the text empty, which makes the name test false.
    constexpr SoundName() = default;
    // Explicit, so that a bare string cannot slip in where a `SoundName` is expected; it has to be
    // wrapped on purpose.
    constexpr explicit SoundName(std::string_view text) : text(text) {}

    constexpr explicit operator bool() const { return !text.empty(); }
    // Compares the characters and not their addresses, so two names built separately from equal
    // text are equal.
    bool operator==(const SoundName&) const = default;

    // A view owns nothing: the characters must outlive the name. The literals below last as long
    // as the program.
    std::string_view text;
};

// Being `constexpr`, these are ready before any dynamic initialisation, so static objects
// elsewhere can use them. Being `inline`, each is one object across all the sources that include
// it.
inline constexpr SoundName SND_ALERT{"SNDAlert"};
inline constexpr SoundName SND_ASCEND{"SNDAscend"};
inline constexpr SoundName SND_BEST{"SNDBest"};
inline constexpr SoundName SND_BONK{"SNDBonk"};
inline constexpr SoundName SND_BRIGHT{"SNDBright"};
inline constexpr SoundName SND_BURST{"SNDBurst"};
inline constexpr SoundName SND_CASH{"SNDCash"};
inline constexpr SoundName SND_CHANGE{"SNDChange"};
inline constexpr SoundName SND_CORK_POP{"SNDCorkPop"};
inline constexpr SoundName SND_DESCEND{"SNDDescend"};
inline constexpr SoundName SND_DUMP{"SNDDump"};
inline constexpr SoundName SND_FANFARRE{"SNDFanfarre"};
// Differs from the one above by a single letter; both compile, so a mix-up shows only in the
// sound.
inline constexpr SoundName SND_FANFARRER{"SNDFanfarrer"};
inline constexpr SoundName SND_GROW{"SNDGrow"};
inline constexpr SoundName SND_HIT{"SNDHit"};
inline constexpr SoundName SND_HIT_HARD{"SNDHitHard"};
inline constexpr SoundName SND_INCREMENT{"SNDIncrement"};
inline constexpr SoundName SND_LITTLE_POP{"SNDLittlePop"};
inline constexpr SoundName SND_MAGIC{"SNDMagic"};
inline constexpr SoundName SND_MOUTH_POP{"SNDMouthPop"};
inline constexpr SoundName SND_PLOP{"SNDPlop"};
inline constexpr SoundName SND_SELECT{"SNDSelect"};
inline constexpr SoundName SND_SIZE_CHANGE{"SNDSizeChange"};
inline constexpr SoundName SND_SMOOTH_WHIP{"SNDSmoothWhip"};
inline constexpr SoundName SND_SPRAY{"SNDSpray"};
inline constexpr SoundName SND_TADA1{"SNDTada1"};
inline constexpr SoundName SND_TADA2{"SNDTada2"};
inline constexpr SoundName SND_TADA3{"SNDTada3"};
inline constexpr SoundName SND_TURBO{"SNDTurbo"};
inline constexpr SoundName SND_WHEEL{"SNDWheel"};
inline constexpr SoundName SND_WHIP_IN{"SNDWhipIn"};
inline constexpr SoundName SND_WHIP_OUT{"SNDWhipOut"};

} // namespace zorvane
