#pragma once

#include <string>
#include <string_view>

namespace eng {

class AudioMixer;

enum class AudioEventKind { Play, OneShot, Pause, UnPause, Stop };

// Something a source did that changed what is heard, reported to the backend in call order.
struct AudioEvent {
    AudioEventKind kind = AudioEventKind::Play;
    std::string clip;    // name of the clip concerned ("" when the source had none)
    std::string source;  // name of the source's scene object
    bool loop = false;   // the clip was started looping (Play only)
};

// "Play BGM on Music (loop)": readable lines for test expectations and logs.
std::string Describe(const AudioEvent& e);

// Where the mix goes. A device backend pulls AudioMixer::Mix from its own thread; a silent one advances
// the mixer's clock from the game loop instead. The AudioService owns its backend and attaches its
// mixer; once Attach(nullptr) returns the backend no longer touches the old mixer.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual std::string_view Name() const = 0;
    virtual void Attach(AudioMixer* mixer) = 0;
    // Game thread, once a frame, with the unscaled frame time (sound does not follow the time scale).
    virtual void Update(float /*realDelta*/) {}
    virtual void OnEvent(const AudioEvent& /*event*/) {}
    // True when the mix reaches a real output.
    virtual bool Audible() const { return false; }
};

}  // namespace eng
