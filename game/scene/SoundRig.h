#pragma once

#include <future>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace eng {
class World;
}
class SoundMgr;

// The sound manager's object: a root that survives scene loads, with one child per source ("Fx" for
// one-shots, "Bgm" looping music, "Long" one looping effect, off until used). `clips` in Clips order,
// as eng::SoundBank::Clips() has them; with none, `pending` brings them when they are made.
namespace SoundRig {

SoundMgr* Build(eng::World& world, std::vector<eng::AudioClipPtr> clips,
                std::shared_future<std::vector<eng::AudioClipPtr>> pending = {});

}  // namespace SoundRig
