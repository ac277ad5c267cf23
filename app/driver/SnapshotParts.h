#pragma once

#include <nlohmann/json.hpp>

namespace eng {
class World;
}

// The snapshot's features, one file each. Every part writes all of its keys on every frame, null
// where the manager it reads is not there yet, so a reader sees the same keys from frame 0.
namespace Snapshot {

using Json = nlohmann::ordered_json;

// To three decimals, so that a snapshot compares equal across equal runs.
double Round(double v);

// state, mode, timeScale, timer, levelTimer, matching, boxReward.
void AddPlay(Json& s, eng::World& world);
// view, popups.
void AddScreens(Json& s);
// data: the stored counters and the memory-only values.
void AddData(Json& s);
// bar, heap, kinds.
void AddField(Json& s, eng::World& world);
// arcade: the arcade level's counts and its grid, while the mode is ARCADE (null otherwise).
void AddArcade(Json& s, eng::World& world);
// texts: the labels showing.
void AddTexts(Json& s, eng::World& world);
// buttons: the command of every button a press reaches now.
void AddButtons(Json& s, eng::World& world);
// guide: the tutorial's step.
void AddGuide(Json& s);
// rewardDialog: the reward dialog open (BOX, OTHER, PROP or none) and the amounts it shows.
void AddRewardDialog(Json& s);
// gifts: the timed gift on offer, its countdown, and whether it and the first gift were taken.
void AddGifts(Json& s);
// daily: whether a sign-in reward waits, and each day's state and colour.
void AddDaily(Json& s);
// boxes: the two boxes' progress and whether each can be opened.
void AddBoxes(Json& s);
// vitality: the points, whether the countdown runs and the countdown text shown.
void AddVitality(Json& s);
// levelMap: the stages, the scroll position and every level button's state, stars and box mark.
void AddLevelMap(Json& s);
// settings: the page of the settings popup showing, and every option with its value and the
// command that presses its toggle.
void AddSettings(Json& s);
// calendar: the month shown, the selected day, every day cell and the start buttons showing.
void AddCalendar(Json& s);
// missions: the daily missions, the achievements and the menu's mark.
void AddMissions(Json& s);
// ranks: the places and both generated lists.
void AddRanks(Json& s);
// resume: whether a saved level waits under its prompt, and whether one is stored.
void AddResume(Json& s);
// cheats: whether the cheat panel shows; null in a build without the debug switch.
void AddCheats(Json& s);

}  // namespace Snapshot
