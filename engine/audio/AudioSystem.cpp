/*
 * Turns requests from sources into numbered voices and hands them to one back end. Start works out
 * the final volume, passes the request on and keeps a Voice entry, whose source volume lets later
 * bus or master changes be recomputed. Stop removes the entry at once, while sounds that end by
 * themselves stay listed until EndFrame asks the back end about them. The current music voice is
 * remembered in musicVoice_, so the next music Start knows what to stop.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <exception>

#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/SoundHardware.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/run/Trace.h"
#include "engine/math/Finite.h"

namespace pa {

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {
    // Null for any other kind of back end. It points into what backend_ owns, so it must not
    // outlive it.
    null_ = dynamic_cast<NullAudioBackend*>(backend_.get());
}

AudioSystem::~AudioSystem() = default;

std::unique_ptr<AudioSystem> AudioSystem::CreateNull() {
    return std::make_unique<AudioSystem>(std::make_unique<NullAudioBackend>());
}

std::unique_ptr<AudioSystem> AudioSystem::CreateForDevice(Log& log, const MixerOptions& options) {
    std::string reason;
    // A driver named in the options skips this check and is opened as asked.
    if (options.driver.empty() && !SoundOutputMayExist()) {
        // Straight to the silent driver: real timing, and not a line from the sound libraries.
        MixerOptions dummy = options;
        dummy.driver = "dummy";
        dummy.device.clear();
        try {
            auto system = std::make_unique<AudioSystem>(MixerAudioBackend::Open(dummy));
            log.Warning("no sound card or sound server here: sound is off");
            return system;
        } catch (const std::exception& e) {
            reason = e.what();
        }
        log.Warning("no sound card or sound server here (" + reason + "): sound is off");
        return CreateNull();
    }
    try {
        return std::make_unique<AudioSystem>(MixerAudioBackend::Open(options));
    } catch (const std::exception& e) {
        reason = e.what();
    }
    if (options.driver != "dummy") {
        MixerOptions dummy = options;
        dummy.driver = "dummy";
        // The device name was meant for the driver that failed, so the dummy driver gets none.
        dummy.device.clear();
        try {
            auto system = std::make_unique<AudioSystem>(MixerAudioBackend::Open(dummy));
            log.Warning("no sound device (" + reason + "): playing silently");
            return system;
        } catch (const std::exception& e) {
            reason += "; " + std::string(e.what());
        }
    }
    log.Warning("no sound device (" + reason + "): running without sound");
    return CreateNull();
}

// The source volume is clamped before the product, so a loud source cannot make up for a low bus:
// source 1.5, music 0.5 and master 0.8 give 1 x 0.5 x 0.8 = 0.4.
float AudioSystem::FinalVolume(const Voice& v) const {
    const float bus = v.bus == AudioBus::Music ? music_ : effects_;
    return std::clamp(v.sourceVolume, 0.0f, 1.0f) * bus * master_;
}

void AudioSystem::ApplyVolumes() {
    for (const auto& [id, v] : voices_) backend_->SetVolume(id, FinalVolume(v));
}

void AudioSystem::SetMasterVolume(float volume) {
    // The check runs before the assignment, so a refused number leaves the old volume in force.
    master_ = std::clamp(RequireFinite(volume, "AudioSystem::SetMasterVolume"), 0.0f, 1.0f);
    ApplyVolumes();
}

void AudioSystem::SetMusicVolume(float volume) {
    music_ = std::clamp(RequireFinite(volume, "AudioSystem::SetMusicVolume"), 0.0f, 1.0f);
    ApplyVolumes();
}

void AudioSystem::SetEffectsVolume(float volume) {
    effects_ = std::clamp(RequireFinite(volume, "AudioSystem::SetEffectsVolume"), 0.0f, 1.0f);
    ApplyVolumes();
}

void AudioSystem::SetPaused(bool paused) {
    if (paused_ == paused) return;
    paused_ = paused;
    backend_->SetPaused(paused);
}

VoiceId AudioSystem::Start(std::shared_ptr<const AudioClip> clip, float volume, float pitch, bool loop,
                           AudioBus bus, VoiceRequest::Kind kind, AudioSource* source) {
    if (!clip) return 0;
    // Comes after the null check, so a request without a clip leaves the current music playing.
    if (bus == AudioBus::Music && musicVoice_) Stop(musicVoice_);

    Voice voice;
    voice.clip = clip;
    voice.bus = bus;
    voice.sourceVolume = volume;
    voice.source = source;

    VoiceRequest request;
    // Ids only grow and 0 means no voice, so sorting ids gives the order in which sounds started.
    request.id = nextVoice_++;
    request.clip = std::move(clip);
    request.volume = FinalVolume(voice);
    request.pitch = pitch;
    request.loop = loop;
    request.bus = bus;
    request.kind = kind;
    if (source) {
        request.source = Ref<AudioSource>(source);
        request.sourceName = source->object().name;
    }
    if (Trace* trace = source ? Trace::Of(source->world()) : nullptr)
        trace->Write("sound.play", {{"clip", request.clip->path}, {"object", Trace::PathOf(source->object())},
                                    {"bus", bus == AudioBus::Music ? "music" : "effects"},
                                    {"volume", Trace::Round(request.volume)}, {"loop", loop}});
    backend_->Start(request);
    // The entry is made even if the back end could not start the sound; EndFrame drops it once
    // IsPlaying says no.
    voices_[request.id] = std::move(voice);
    if (bus == AudioBus::Music) musicVoice_ = request.id;
    return request.id;
}

void AudioSystem::Stop(VoiceId voice) {
    if (!voice) return;
    backend_->Stop(voice);
    voices_.erase(voice);
    if (musicVoice_ == voice) musicVoice_ = 0;
}

bool AudioSystem::IsPlaying(VoiceId voice) const { return voice && backend_->IsPlaying(voice); }

void AudioSystem::SetSourceVolume(VoiceId voice, float volume) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    it->second.sourceVolume = volume;
    backend_->SetVolume(voice, FinalVolume(it->second));
}

void AudioSystem::StopVoicesOf(const AudioSource& source) {
    // Stop erases from voices_, which would break a loop running over that map, so the ids are
    // gathered first.
    std::vector<VoiceId> ids;
    for (const auto& [id, v] : voices_)
        if (v.source == &source) ids.push_back(id);
    std::sort(ids.begin(), ids.end());  // stops are recorded in the order the sounds started
    for (VoiceId id : ids) Stop(id);
}

void AudioSystem::StopAll() {
    std::vector<VoiceId> ids;
    for (const auto& [id, v] : voices_) ids.push_back(id);
    std::sort(ids.begin(), ids.end());
    for (VoiceId id : ids) Stop(id);
}

void AudioSystem::BeginFrame(World& world) { backend_->BeginFrame(world.time(), paused_); }

void AudioSystem::EndFrame(World&) {
    // Voices that ended on their own are forgotten; their clips may then be freed.
    std::erase_if(voices_, [this](const auto& e) { return !backend_->IsPlaying(e.first); });
    if (musicVoice_ && !voices_.contains(musicVoice_)) musicVoice_ = 0;
    // Runs after the erase above: a clip held only by a finished voice is gone by now, so the back
    // end can drop what it kept for it in this same frame.
    backend_->Collect();
}

}  // namespace pa
