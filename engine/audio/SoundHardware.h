#pragma once

namespace pa {

// Whether this machine may have somewhere to play sound: a sound server's socket (PulseAudio,
// PipeWire) or a sound card's device. False only when there is plainly none, so that the game
// does not ask SDL to try each driver in turn, whose libraries then print their own failures
// (ALSA's, eight lines of them) before the game can say that sound is off. Always true in a
// browser, which has its own.
bool SoundOutputMayExist();

}  // namespace pa
