#pragma once

#include <string>
#include <string_view>

// The typed front of the preference store for the player's counters, switches and tutorial stage.
// Every member is static. Getters read the store (most once, then from a cache); setters write through
// at once, correct out-of-range values and tell the views that show them.
class DataMgr {
public:
    static bool Music();
    static void SetMusic(bool on);
    static bool Sound();
    static void SetSound(bool on);
    static bool Vibration();
    static void SetVibration(bool on);
    static bool InstalledReward();
    static void SetInstalledReward(bool taken);
    static bool CommonUseReward();
    static void SetCommonUseReward(bool taken);

    // Tutorial stages in one key: GameGuide_k reads true while the stored stage is k - 1.
    static bool GameGuide(int k);
    static void SetGameGuide(int k, bool pending);
    static bool GameGuide_1() { return GameGuide(1); }
    static void SetGameGuide_1(bool pending) { SetGameGuide(1, pending); }

    static bool GiftReceived();
    static void SetGiftReceived(bool v);
    static int TotalStars();
    static void SetTotalStars(int v);
    static int Level_Unlocks();
    static void SetLevel_Unlocks(int v);
    static int Level();
    static void SetLevel(int v);
    // index 1..4
    static int PropCount(int index);
    static void SetPropCount(int index, int v);
    static int Prop1_Count() { return PropCount(1); }
    static int Prop2_Count() { return PropCount(2); }
    static int Prop3_Count() { return PropCount(3); }
    static int Prop4_Count() { return PropCount(4); }
    static int Rewarded_Count();
    static void SetRewarded_Count(int v);
    static int Completed_Count();
    static void SetCompleted_Count(int v);
    static bool FirstReceived();
    static void SetFirstReceived(bool v);
    static bool ArcadeUnlock();
    static void SetArcadeUnlock(bool v);
    static int ArcadeLevel();
    static void SetArcadeLevel(int v);
    static bool ArcadeGuide();
    static void SetArcadeGuide(bool v);

    // Memory only.
    static int Game_Scores();
    static void SetGame_Scores(int v);
    static int Level_Lv();
    static void SetLevel_Lv(int v);
    static const std::string GameVersion;

    // The value under a store key set as the game sets it: through the property's setter (bounds,
    // cache and effects) when a property owns the key, else straight into the store. False when the
    // write did not reach the store.
    static bool SetStoredInt(std::string_view key, int v);

    // Forgets the caches and the memory-only values, as a fresh launch would (tests, the driver's
    // restart, a new store).
    static void ResetForLaunch();
};
