/*
 * Plays a clip for an object in the world by passing requests to the AudioSystem. voice_ names the
 * sound begun by Play and is what Stop, isPlaying and volume changes act on; one-shots are started
 * without keeping their id. Without a world or an audio system the calls do nothing.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/run/Trace.h"

namespace pa {

AudioSystem* AudioSource::System() const { return InWorld() ? world().Service<AudioSystem>() : nullptr; }

void AudioSource::Play() {
    AudioSystem* audio = System();
    if (!audio || !IsActiveAndEnabled()) return;
    // The old voice is stopped even when there is no clip to follow it, so Play with an empty clip
    // leaves the source silent.
    audio->Stop(voice_);
    voice_ = 0;
    if (!clip) return;
    playingVolume_ = volume;
    voice_ = audio->Start(clip.shared(), volume, pitch, loop, music ? AudioBus::Music : AudioBus::Effects,
                          VoiceRequest::Kind::Play, this);
}

void AudioSource::PlayIfSilent() {
    if (!isPlaying()) Play();
}

void AudioSource::Stop() {
    // Must come before voice_ is cleared, because TraceStop writes nothing when it is 0.
    TraceStop();
    AudioSystem* audio = System();
    if (audio) audio->Stop(voice_);
    voice_ = 0;
}

void AudioSource::PlayOneShot(const AudioClipRef& oneShot, float volumeScale) {
    AudioSystem* audio = System();
    if (!audio || !oneShot || !IsActiveAndEnabled()) return;
    // Never loops and goes to the effects bus even on a music source. A volume of 0.5 with a scale
    // of 0.8 is played at 0.4.
    audio->Start(oneShot.shared(), volume * volumeScale, pitch, false, AudioBus::Effects,
                 VoiceRequest::Kind::OneShot, this);
}

void AudioSource::TraceStop() const {
    // Only the source's own clip: whether a one-shot still sounds depends on the device.
    if (Trace* trace = voice_ && InWorld() ? Trace::Of(world()) : nullptr)
        trace->Write("sound.stop", {{"clip", clip.path()}, {"object", Trace::PathOf(object())}});
}

bool AudioSource::isPlaying() const {
    AudioSystem* audio = System();
    return audio && audio->IsPlaying(voice_);
}

void AudioSource::OnStart() {
    if (playOnStart) Play();
}

void AudioSource::OnUpdate() {
    // `volume` is a plain field, so a change is noticed by comparing it with the value last sent.
    if (voice_ && volume != playingVolume_) {
        playingVolume_ = volume;
        if (AudioSystem* audio = System()) audio->SetSourceVolume(voice_, volume);
    }
}

void AudioSource::OnDisable() {
    TraceStop();
    // Asks by source, not by voice_, since the ids of one-shots are not kept here.
    if (AudioSystem* audio = System()) audio->StopVoicesOf(*this);
    voice_ = 0;
}

void AudioSource::Describe(TypeBuilder<AudioSource>& t) {
    t.Field("clip", &AudioSource::clip);
    t.Field("volume", &AudioSource::volume);
    t.Field("pitch", &AudioSource::pitch);
    t.Field("loop", &AudioSource::loop);
    t.Field("playOnStart", &AudioSource::playOnStart);
    t.Field("music", &AudioSource::music);
    t.Operation("Play", &AudioSource::Play);
    t.Operation("Stop", &AudioSource::Stop);
    t.Operation("PlayIfSilent", &AudioSource::PlayIfSilent);
}

PA_REGISTER_COMPONENT(AudioSource)

}  // namespace pa
