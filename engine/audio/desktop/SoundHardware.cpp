#include "engine/audio/SoundHardware.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace pa {

bool SoundOutputMayExist() {
    namespace fs = std::filesystem;
    std::error_code ec;
    // A driver or server chosen by name is the user's to try.
    if (std::getenv("SDL_AUDIODRIVER") || std::getenv("PULSE_SERVER") || std::getenv("PIPEWIRE_REMOTE")) return true;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"))
        for (const char* socket : {"pulse/native", "pipewire-0"})
            if (fs::exists(fs::path(runtime) / socket, ec)) return true;
    // A system-wide PulseAudio.
    if (fs::exists("/run/pulse/native", ec) || fs::exists("/var/run/pulse/native", ec)) return true;
    for (const auto& entry : fs::directory_iterator("/dev/snd", ec))
        if (entry.path().filename().string().rfind("pcm", 0) == 0) return true;
    return false;
}

}  // namespace pa
