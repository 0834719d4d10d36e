#pragma once

#include <vector>

#include "Track.h"
#include "Wave.h"

namespace synth {

constexpr int MusicRate = 22050;

// One note of `timbre`: held for `held` seconds, then whatever tail the instrument has (a bell
// rings on, an organ stops). `note` is a MIDI note number; `velocity` 0..1.
Wave PlayNote(Timbre timbre, double note, double held, float velocity);

// A chord of `tone` held for `held` seconds, with its own swell and release.
Wave PlayChord(PadTone tone, const std::vector<int>& notes, double held);

}  // namespace synth
