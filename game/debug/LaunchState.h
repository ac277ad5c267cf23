#pragma once

// What a fresh launch of the process starts with: the game's memory-only values and the static flags
// of its managers. The automation driver's restart and the tests use it to start again in one process.
namespace LaunchState {

void Reset();

}  // namespace LaunchState
