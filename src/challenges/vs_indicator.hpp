// The versus intro before a match: the contestants fly in one by one, then the start button. Each match
// makes its own.
#pragma once

#include "challenges/match.hpp"
#include "runtime/clip.hpp"
#include "toolkit/sequence_max.hpp"

#include <span>

namespace zorvane {

class VsIndicator : public Clip {
public:
    // Unseen until it is introduced. The members are given by slot.
    VsIndicator(MatchType type, std::span<const int> members);

    void introduce(Callback<> onReady);
    void dismiss();

private:
    void pushEntrance(Clip& clip, double seconds, Point from);
    Clip& logo(int slot) const;

    Ref<SequenceMax> sequence = make<SequenceMax>();
};

} // namespace zorvane
