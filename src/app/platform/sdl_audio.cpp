#include "app/platform/sdl_audio.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace vb::platform {
namespace {

// The device callback holds SDL's device lock, so the main loop takes the same lock to edit.
class DeviceLock {
public:
    explicit DeviceLock(std::uint32_t device) : device_(device) { SDL_LockAudioDevice(device_); }
    ~DeviceLock() { SDL_UnlockAudioDevice(device_); }

private:
    std::uint32_t device_;
};

// Whether any sound server or sound card is there to open. Without this check SDL's ALSA
// fallback prints a page of library errors on a machine with no sound at all.
bool sound_output_present() {
    // A driver named in the environment counts as output even without a sound card, so SDL gets to
    // try it.
    if (const char* d = std::getenv("SDL_AUDIODRIVER"); d && *d) return true;
    if (std::getenv("PULSE_SERVER")) return true;
    std::error_code ec;
    if (const char* run = std::getenv("XDG_RUNTIME_DIR")) {
        const std::filesystem::path dir(run);
        if (std::filesystem::exists(dir / "pulse" / "native", ec) || std::filesystem::exists(dir / "pipewire-0", ec)) {
            return true;
        }
    }
    return std::filesystem::exists("/dev/snd", ec) && !std::filesystem::is_empty("/dev/snd", ec);
}

}  // namespace

std::unique_ptr<SdlAudio> SdlAudio::open() {
    if (!sound_output_present()) {
        std::fprintf(stderr, "voltbench: no sound (this machine has no audio device); the game runs silent\n");
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {  // counted: each open pairs with the quit in the destructor
        std::fprintf(stderr, "voltbench: no sound (SDL audio: %s); the game runs silent\n", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<SdlAudio> a(new SdlAudio);
    SDL_AudioSpec want{};
    want.freq = AudioClip::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 512;
    want.callback = &SdlAudio::callback;
    want.userdata = a.get();
    SDL_AudioSpec have{};
    // No format changes are allowed, so SDL converts for the hardware itself and the mixer can
    // rely on mono floats at the clip rate.
    a->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (a->device_ == 0) {
        std::fprintf(stderr, "voltbench: no sound (no audio device: %s); the game runs silent\n", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // SDL opens devices paused; the callback starts running from here, once the object is set up.
    SDL_PauseAudioDevice(a->device_, 0);
    return a;
}

SdlAudio::~SdlAudio() {
    // Closing the device ends the callback, so the mixer cannot run on voices that are being
    // destroyed.
    if (device_) SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::callback(void* self, unsigned char* stream, int bytes) {
    // SDL counts bytes; with one float per frame, 2048 bytes are 512 frames.
    static_cast<SdlAudio*>(self)->mix(reinterpret_cast<float*>(stream), bytes / int(sizeof(float)));
}

void SdlAudio::mix(float* out, int frames) { mixer_.mix(out, frames); }

void SdlAudio::start(const PlayRequest& request) {
    if (!request.clip || request.clip->empty()) return;  // nothing to hear
    DeviceLock lock(device_);
    mixer_.start(request);
}

void SdlAudio::stop(AudioSourceId source) {
    DeviceLock lock(device_);
    mixer_.stop(source);
}

void SdlAudio::set_volume(AudioSourceId source, float volume) {
    DeviceLock lock(device_);
    mixer_.set_volume(source, volume);
}

void SdlAudio::set_group_gain(MixerGroup group, float gain) {
    DeviceLock lock(device_);
    mixer_.set_group_gain(group, gain);
}

bool SdlAudio::is_playing(AudioSourceId source) const {
    DeviceLock lock(device_);
    return mixer_.is_playing(source);
}

// Pauses the whole device, so voices hold their positions and still count as playing.
void SdlAudio::set_paused(bool paused) { SDL_PauseAudioDevice(device_, paused ? 1 : 0); }

int SdlAudio::voices_playing() const {
    DeviceLock lock(device_);
    return mixer_.voices_playing();
}

}  // namespace vb::platform
