#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Wave.h"

namespace synth {

// A mono Ogg Vorbis file of `wave`, at Vorbis quality `quality` (-0.1 … 1; 0.4 is about
// 64 kbit/s at 44.1 kHz and transparent for this music). The stream's serial number comes from
// `name`, so the same wave and name always give the same bytes.
std::vector<std::uint8_t> EncodeOgg(const Wave& wave, const std::string& name, float quality = 0.4f);

}  // namespace synth
