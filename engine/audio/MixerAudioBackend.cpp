/*
 * Plays voices on SDL_mixer along two paths. Effects are converted whole by ChunkFor, cached in
 * converted_ and played on a mixing channel, with channelOwner_ and voiceChannel_ tying voice ids
 * to channels. Music is a MusicStream that the audio thread pulls from in MixMusic, and a track
 * whose file has not come waits in waitingMusic_ until BeginFrame finds it. The calling thread and
 * the audio thread share music_ under musicLock_, and the music volume and pause flag as atomics.
 * Collect, called once a frame by AudioSystem, lets go of ended tracks and conversions of dead
 * clips.
 */
#include "engine/audio/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace pa {

namespace {

// Shared by the whole process: set once Open has a device and cleared last in the destructor, so a
// new back end can open only after the old one is fully gone.
bool deviceOpen = false;

// Maps 0..1 to SDL_mixer's whole steps of 0..128, rounding to the nearest: 0.42 gives 53.76, so
// 54.
int MixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// SDL_mixer has no pitch control: a pitched clip is resampled as if it had been recorded at a
// different rate.
int RateFor(const AudioClip& clip, float pitch) {
    // A pitch of zero, below zero or NaN plays as 1. A 22050 Hz clip at pitch 2 is declared as
    // 44100 Hz, so it lasts half as long and sounds an octave higher.
    const float p = std::clamp(pitch > 0 ? pitch : 1.0f, 0.1f, 4.0f);
    return std::max(1, static_cast<int>(std::lround(clip.sampleRate * static_cast<double>(p))));
}

}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open(const MixerOptions& options) {
    if (deviceOpen) throw std::runtime_error("the sound device is already open");
    if (!options.driver.empty())
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, options.driver.c_str(), SDL_HINT_OVERRIDE);
    const int init = SDL_InitSubSystem(SDL_INIT_AUDIO);
    // The override is needed only during the init above. It is lifted before the result is
    // checked, so a failed start does not leave it behind.
    if (!options.driver.empty()) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (init < 0) throw std::runtime_error(std::string("cannot start SDL audio: ") + SDL_GetError());

    const char* device = options.device.empty() ? nullptr : options.device.c_str();
    if (Mix_OpenAudioDevice(options.frequency, AUDIO_S16SYS, options.channels, options.bufferFrames, device,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE) < 0) {
        // Copied before the subsystem is shut down, since later SDL calls may replace the error
        // text.
        std::string reason = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        throw std::runtime_error("cannot open the sound device: " + reason);
    }
    deviceOpen = true;

    std::unique_ptr<MixerAudioBackend> backend(new MixerAudioBackend());
    Uint16 format = 0;
    // The device may have settled on another rate or channel count than asked for, so all later
    // conversions use what is read back here.
    Mix_QuerySpec(&backend->frequency_, &format, &backend->channels_);
    backend->format_ = format;
    const char* driver = SDL_GetCurrentAudioDriver();
    backend->driver_ = driver ? driver : "";
    backend->channelCount_ = Mix_AllocateChannels(std::max(1, options.mixChannels));
    backend->channelOwner_.assign(static_cast<size_t>(backend->channelCount_), 0);
    backend->channelBus_.assign(static_cast<size_t>(backend->channelCount_), AudioBus::Effects);
    backend->levels_ = options.levels;
    // The limiter works on 16-bit samples, the format asked for (and never changed by SDL).
    if (options.limiter && backend->format_ == AUDIO_S16SYS) {
        backend->limiter_ = std::make_unique<PeakLimiter>(backend->frequency_, backend->channels_);
        // The audio thread may call the hook at once, so the limiter and the device's channel
        // count must be in place before it is set.
        Mix_SetPostMix(&MixerAudioBackend::LimitMix, backend.get());
    }
    Mix_HookMusic(&MixerAudioBackend::MixMusic, backend.get());
    return backend;
}

MixerAudioBackend::~MixerAudioBackend() {
    // Both hooks come off first, because the audio thread reaches this object through them.
    // Channels are halted before the converted samples they read are freed, and the device closes
    // last.
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HookMusic(nullptr, nullptr);
    StopMusic();
    Mix_HaltChannel(-1);
    for (auto& [key, c] : converted_) FreeConverted(c);
    converted_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    deviceOpen = false;
}

void MixerAudioBackend::FreeConverted(Converted& c) {
    if (!c.chunk) return;
    // A channel may still be reading these samples, so it is halted before they go.
    for (int ch = 0; ch < channelCount_; ++ch)
        if (Mix_GetChunk(ch) == c.chunk) Mix_HaltChannel(ch);
    Mix_FreeChunk(c.chunk);  // a quick-loaded chunk does not own its samples
    c.chunk = nullptr;
    c.buffer.clear();
}

Mix_Chunk* MixerAudioBackend::ChunkFor(const std::shared_ptr<const AudioClip>& clip, float pitch) {
    if (!clip || clip->samples().empty() || clip->channels <= 0 || clip->sampleRate <= 0) return nullptr;
    const int rate = RateFor(*clip, pitch);
    // The rate is part of the key, so one clip played at two pitches has two conversions side by
    // side.
    const auto key = std::make_pair(clip.get(), rate);
    auto it = converted_.find(key);
    if (it != converted_.end()) {
        if (it->second.clip.lock() == clip) return it->second.chunk;
        FreeConverted(it->second);  // an old clip that lived at the same address
        converted_.erase(it);
    }

    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip->channels), rate, format_,
                          static_cast<Uint8>(channels_), frequency_) < 0)
        return nullptr;
    const size_t bytes = clip->samples().size() * sizeof(std::int16_t);
    Converted& c = converted_[key];
    c.clip = clip;
    // SDL converts in place, so the buffer needs room for the widest step as well as the source
    // samples.
    c.buffer.resize(bytes * static_cast<size_t>(std::max(1, cvt.len_mult)));
    std::memcpy(c.buffer.data(), clip->samples().data(), bytes);
    size_t length = bytes;
    if (cvt.needed) {
        cvt.buf = c.buffer.data();
        cvt.len = static_cast<int>(bytes);
        if (SDL_ConvertAudio(&cvt) < 0) {
            converted_.erase(key);
            return nullptr;
        }
        length = static_cast<size_t>(cvt.len_cvt);
        // SDL asks for room for its widest intermediate step (8 times the clip from 22 kHz
        // mono to 44 kHz stereo); what stays is what the device plays.
        c.buffer.resize(length);
        c.buffer.shrink_to_fit();
    }
    // The chunk points into the buffer, so it is made after the last resize, and the buffer must
    // keep its size while the chunk lives. Adding other entries is harmless, as a std::map does
    // not move its elements.
    c.chunk = Mix_QuickLoad_RAW(c.buffer.data(), static_cast<Uint32>(length));
    if (!c.chunk) {
        converted_.erase(key);
        return nullptr;
    }
    return c.chunk;
}

void MixerAudioBackend::StartMusic(const VoiceRequest& request) {
    if (request.clip && request.clip->arriving()) {
        if (std::shared_ptr<const AudioClip> here = request.clip->Arrived()) {
            VoiceRequest now = request;
            now.clip = std::move(here);
            StartMusic(now);
            return;
        }
        // The track that played stops now, as for any new one; this one follows its file.
        StopMusic();
        waitingMusic_ = request;
        // Set although nothing sounds yet, so that Stop, SetVolume and IsPlaying recognise the
        // waiting track by its id.
        musicVoice_ = request.id;
        musicTrack_ = request.clip->path;
        return;
    }
    // Without this, a track still waiting would replace the new one as soon as its file came.
    waitingMusic_.reset();
    // Opened off the lock: the audio thread plays the old track meanwhile.
    std::unique_ptr<MusicStream> next;
    if (request.clip && request.clip->sampleRate > 0)
        next = MusicStream::Open(request.clip, RateFor(*request.clip, request.pitch), request.loop, format_,
                                 channels_, frequency_);
    // Stored before the swap, so the new track's first piece is already mixed at its own level.
    musicVolume_.store(MixVolume(request.volume * levels_.music));
    {
        std::lock_guard lock(musicLock_);
        std::swap(music_, next);
    }
    // When the stream could not be opened, the swap has still silenced the old track, and 0 here
    // makes IsPlaying false for the new voice.
    musicVoice_ = music_ ? request.id : 0;
    musicTrack_ = music_ ? request.clip->path : std::string();
}  // the old track is let go here, off the lock

void MixerAudioBackend::BeginFrame(const Time& /*time*/, bool /*paused*/) {
    if (!waitingMusic_) return;
    std::shared_ptr<const AudioClip> here = waitingMusic_->clip->Arrived();
    if (!here) return;
    // A copy, because StartMusic takes its request by reference and empties waitingMusic_ before
    // it is done reading.
    VoiceRequest request = *waitingMusic_;
    request.clip = std::move(here);
    StartMusic(request);
}

void MixerAudioBackend::StopMusic() {
    waitingMusic_.reset();
    // Declared outside the locked block, so the stream is destroyed after the lock is released and
    // the audio thread does not wait for it.
    std::unique_ptr<MusicStream> old;
    {
        std::lock_guard lock(musicLock_);
        std::swap(music_, old);
    }
    musicVoice_ = 0;
    musicTrack_.clear();
}

bool MixerAudioBackend::MusicPlaying() const {
    // A waiting track counts as playing; otherwise AudioSystem::EndFrame would forget its voice
    // before the file came.
    if (waitingMusic_) return true;
    std::lock_guard lock(musicLock_);
    return music_ && !music_->finished();
}

void MixerAudioBackend::MixMusic(void* self, unsigned char* stream, int bytes) {
    auto* backend = static_cast<MixerAudioBackend*>(self);
    if (backend->musicPaused_.load()) return;  // the buffer holds silence
    // Held while the piece is filled and mixed, so a swap on the other thread cannot free the
    // stream in use.
    std::lock_guard lock(backend->musicLock_);
    if (!backend->music_) return;
    std::vector<unsigned char>& piece = backend->musicPiece_;
    if (piece.size() < static_cast<size_t>(bytes)) piece.resize(static_cast<size_t>(bytes));
    // Near the end of a track this can be less than asked for; only that much is mixed in, and the
    // rest of the buffer stays as it was.
    const int got = backend->music_->Fill(piece.data(), bytes);
    // Mixed the way SDL_mixer mixes a channel, at the channel volume's scale.
    SDL_MixAudioFormat(stream, piece.data(), backend->format_, static_cast<Uint32>(got),
                       backend->musicVolume_.load());
}

void MixerAudioBackend::Start(const VoiceRequest& request) {
    if (request.bus == AudioBus::Music) {
        StartMusic(request);
        return;
    }
    Mix_Chunk* chunk = ChunkFor(request.clip, request.pitch);
    if (!chunk) return;
    const int loops = request.loop ? -1 : 0;
    int channel = -1;
    for (int ch = 0; ch < channelCount_ && channel < 0; ++ch)
        if (!Mix_Playing(ch)) channel = ch;
    // With owners 7, 3 and 9 on three busy channels, the second one is taken.
    if (channel < 0) {
        // Voice ids grow with every start, so the smallest one is the oldest sound.
        for (int ch = 0; ch < channelCount_; ++ch)
            if (channel < 0 || channelOwner_[static_cast<size_t>(ch)] < channelOwner_[static_cast<size_t>(channel)])
                channel = ch;
        if (channel < 0) return;
        Mix_HaltChannel(channel);
    }
    // The volume is set before the channel starts, so no sample goes out at the old volume.
    channelBus_[static_cast<size_t>(channel)] = request.bus;
    // ChannelVolume looks up the channel's bus, so the bus is written first. An effect at volume 1
    // with the default level gives 0.5 x 128 = 64.
    Mix_Volume(channel, ChannelVolume(channel, request.volume));
    if (Mix_PlayChannel(channel, chunk, loops) < 0) return;
    VoiceId& owner = channelOwner_[static_cast<size_t>(channel)];
    // The channel's former voice loses its entry, so its id no longer leads to a sound that is not
    // its own.
    if (owner) voiceChannel_.erase(owner);
    owner = request.id;
    voiceChannel_[request.id] = channel;
}

int MixerAudioBackend::ChannelOf(VoiceId voice) const {
    auto it = voiceChannel_.find(voice);
    if (it == voiceChannel_.end()) return -1;
    return channelOwner_[static_cast<size_t>(it->second)] == voice ? it->second : -1;
}

void MixerAudioBackend::Stop(VoiceId voice) {
    // Since musicVoice_ is 0 without music, the test for a nonzero id keeps voice 0 from matching
    // it.
    if (voice && voice == musicVoice_) {
        StopMusic();
        return;
    }
    const int channel = ChannelOf(voice);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    channelOwner_[static_cast<size_t>(channel)] = 0;
    voiceChannel_.erase(voice);
}

bool MixerAudioBackend::IsPlaying(VoiceId voice) const {
    if (voice && voice == musicVoice_) return MusicPlaying();
    const int channel = ChannelOf(voice);
    return channel >= 0 && Mix_Playing(channel) != 0;
}

void MixerAudioBackend::SetVolume(VoiceId voice, float volume) {
    if (voice && voice == musicVoice_) {
        // StartMusic sets the volume from the stored request when the file comes, so a change made
        // during the wait has to be kept there too.
        if (waitingMusic_) waitingMusic_->volume = volume;
        musicVolume_.store(MixVolume(volume * levels_.music));
        return;
    }
    const int channel = ChannelOf(voice);
    if (channel >= 0) Mix_Volume(channel, ChannelVolume(channel, volume));
}

int MixerAudioBackend::ChannelVolume(int channel, float volume) const {
    return MixVolume(volume * levels_.Of(channelBus_[static_cast<size_t>(channel)]));
}

void MixerAudioBackend::LimitMix(void* self, unsigned char* stream, int bytes) {
    auto* backend = static_cast<MixerAudioBackend*>(self);
    // A frame is one sample for each channel: 4096 bytes of 16-bit stereo are 4096 / (2 x 2) =
    // 1024 frames.
    const auto frames = static_cast<size_t>(bytes) / (sizeof(std::int16_t) * static_cast<size_t>(backend->channels_));
    backend->limiter_->Process(reinterpret_cast<std::int16_t*>(stream), frames);
}

void MixerAudioBackend::SetPaused(bool paused) {
    // Mix_Pause reaches only the mixing channels; the music stops because MixMusic sees this flag
    // and reads nothing, so the track resumes where it was.
    musicPaused_.store(paused);
    if (paused) Mix_Pause(-1);
    else Mix_Resume(-1);
}

void MixerAudioBackend::Collect() {
    for (auto it = converted_.begin(); it != converted_.end();) {
        if (it->second.clip.expired()) {
            FreeConverted(it->second);
            it = converted_.erase(it);
        } else {
            ++it;
        }
    }
    if (musicVoice_ && !MusicPlaying()) StopMusic();  // a track that ended lets its clip go
    // Drops voices whose channel has passed to another voice or has fallen silent, so the map does
    // not grow with every sound played.
    std::erase_if(voiceChannel_, [this](const auto& e) {
        return channelOwner_[static_cast<size_t>(e.second)] != e.first || !Mix_Playing(e.second);
    });
}

// A track still waiting for its file counts here too: three effects and a waiting track give 4.
int MixerAudioBackend::PlayingChannelCount() const { return Mix_Playing(-1) + (MusicPlaying() ? 1 : 0); }

}  // namespace pa
