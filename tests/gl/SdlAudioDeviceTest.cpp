// Needs the engine_gl target (SDL2). Runs without a sound card: SDL's "disk" driver writes the real mix
// to a file, which the test reads back.
#include "engine/backend/sdl/SdlAudioDevice.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

#include "data/TempDir.h"
#include "engine/audio/AudioService.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

using namespace eng;

namespace {

// Sets an environment variable for the scope of a test.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (old_.empty())
            unsetenv(name_);
        else
            setenv(name_, old_.c_str(), 1);
    }

private:
    const char* name_;
    std::string old_;
};

AudioClipPtr Sine(float hz, float amplitude, float seconds) {
    std::vector<float> s(static_cast<size_t>(seconds * AudioClip::kSampleRate));
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = amplitude * static_cast<float>(std::sin(2 * std::numbers::pi * hz * static_cast<double>(i) /
                                                       AudioClip::kSampleRate));
    return AudioClip::FromFloat("sine", s, 1, AudioClip::kSampleRate);
}

}  // namespace

TEST(SdlAudioDevice, WithoutAUsableDriverItLogsOnceAndGoesSilent) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    std::vector<std::string> lines;
    auto previous = Log::SetSink([&](LogLevel, std::string_view l) { lines.emplace_back(l); });
    auto backend = SdlAudioDevice::Open();
    Log::SetSink(std::move(previous));
    ASSERT_TRUE(backend);
    EXPECT_EQ(backend->Name(), "null");
    EXPECT_FALSE(backend->Audible());
    EXPECT_EQ(lines.size(), 1u);
}

TEST(SdlAudioDevice, TheDiskDriverRecordsWhatTheMixerPlays) {
    const TempDir dir;
    const auto file = dir / "disk-audio.raw";
    ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    ScopedEnv out("SDL_DISKAUDIOFILE", file.string());
    {
        World world;
        auto& audio = world.GetService<AudioService>();
        auto device = SdlAudioDevice::Open();
        ASSERT_TRUE(device->Audible()) << device->Name();
        audio.SetBackend(std::move(device));
        auto& speaker = *world.CreateObject("Speaker").AddComponent<AudioSource>();
        speaker.SetClip(Sine(440, 0.5f, 0.3f));
        speaker.Play();
        // The disk driver runs in real time; give it the clip and some silence after.
        for (int i = 0; i < 30 && speaker.IsPlaying(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            world.Step(0.02f);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_FALSE(speaker.IsPlaying());
        audio.SetBackend(nullptr);  // closes the device and the file
    }
    std::ifstream in(file, std::ios::binary);
    std::vector<float> pcm;
    float s;
    while (in.read(reinterpret_cast<char*>(&s), sizeof s)) pcm.push_back(s);

    // Keep the part that sounded, then check its level and pitch.
    size_t first = 0, last = 0;
    for (size_t i = 0; i < pcm.size(); i += 2) {
        if (std::fabs(pcm[i]) < 1e-3f) continue;
        if (!first) first = i;
        last = i;
    }
    ASSERT_GT(last, first);
    const double seconds = static_cast<double>(last - first) / 2 / AudioClip::kSampleRate;
    EXPECT_NEAR(seconds, 0.3, 0.01);
    float peak = 0;
    size_t rises = 0;
    for (size_t i = first + 2; i <= last; i += 2) {
        peak = std::max(peak, std::fabs(pcm[i]));
        if (pcm[i - 2] < 0 && pcm[i] >= 0) ++rises;
        EXPECT_FLOAT_EQ(pcm[i], pcm[i + 1]);  // mono clip: both sides alike
    }
    EXPECT_NEAR(peak, 0.5f, 0.01f);
    EXPECT_NEAR(rises / seconds, 440.0, 5.0);
}
