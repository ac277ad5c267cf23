/*
 * Runs the bar where tapped tiles gather and meld. Start derives the meld positions from the slot
 * anchors. Get_SlotPosition then reserves units in slots for a tile on its way, and Check_Matching
 * takes it once landed: a meld goes through TileMatch, which gives the units back, otherwise the
 * tile joins tiles and may fill the bar. Since slots counts resting and flying tiles alike, a tile
 * that leaves must give its units back exactly once.
 */
#include "game/puzzle/TileBar.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/flow/DataMgr.h"
#include "game/flow/GameMgr.h"
#include "game/flow/GuideMgr.h"
#include "game/puzzle/MeldRules.h"
#include "game/puzzle/TileItem.h"
#include "game/puzzle/TileMgr.h"
#include "game/puzzle/UITileBar.h"
#include "game/ui/CanvasMgr.h"

TileBar* TileBar::Instance = nullptr;

void TileBar::Awake() {
    Instance = this;
    // More than the bar can hold (its slots and a tile landing), so play never grows the lists.
    constexpr size_t kRoom = 16;
    tiles.reserve(kRoom);
    suspends.reserve(kRoom);
}

void TileBar::OnDestroy() {
    // Another bar may have woken before this one is destroyed; it has already taken Instance and
    // must keep it.
    if (Instance == this) Instance = nullptr;
}

void TileBar::Start() {
    // The spacing is measured between two anchors. On this early return the meld positions stay at
    // zero.
    if (tile_Slots.size() < 2) {
        eng::Log::Error("TileBar: needs at least 2 slot anchors, has " + std::to_string(tile_Slots.size()));
        return;
    }
    const eng::Vec3 p0 = tile_Slots[0]->Position();
    const eng::Vec3 p1 = tile_Slots[1]->Position();
    const eng::Vec3 pl = tile_Slots.back()->Position();
    const eng::Vec3 pl2 = tile_Slots[tile_Slots.size() - 2]->Position();
    // x is fixed at 0 rather than derived from the anchors, so the middle tile of a meld is
    // centred only if the row is.
    center_Pos = {0, p0.y + 1, p0.z};
    match_Left_Single = p0 + eng::Vec3(0, 1, 0);
    match_Right_Single = pl + eng::Vec3(0, 1, 0);
    // Half the spacing centres a double tile between two anchors: with p0.x = -3 and p1.x = -1 the
    // offset is 1, so the left double sits at x = -2.
    const eng::Vec3 d(std::abs(p0.x - p1.x) * 0.5f, 1, 0);
    match_Left_Double = p0 + d;
    match_Right_Double = pl2 + d;
}

bool TileBar::Containable(TILE_LENGTH length) const {
    // With no extra slots and 5 units taken, a single still fits (6 >= 6) but a double does not (6
    // >= 7 fails).
    return slot_Extra + 6 >= static_cast<int>(length) + slots;
}

eng::Vec3 TileBar::SlotPlace(int unit, TILE_LENGTH length) const {
    if (tile_Slots.empty()) return eng::Vec3(0);
    const int last = static_cast<int>(tile_Slots.size()) - 1;
    const auto at = [&](int i) {
        // Units outside the row use the nearest end anchor, so an overfull bar still yields a
        // position.
        return tile_Slots[static_cast<size_t>(std::clamp(i, 0, last))]->Position();
    };
    switch (length) {
        case TILE_LENGTH::SINGLE:
            return at(unit);
        case TILE_LENGTH::DOUBLE: {
            const eng::Vec3 a = at(unit);
            // At the last anchor unit + 1 clamps back to the same one, so the shift is 0.
            return a + eng::Vec3(std::abs(at(unit + 1).x - a.x) * 0.5f, 0, 0);
        }
        case TILE_LENGTH::NONE:
            break;
    }
    return at(0);
}

eng::Vec3 TileBar::Get_SlotPosition(TileItem& tile) {
    // The place is read before slots grows. With 3 units taken, a double lands between anchors 3
    // and 4 and slots becomes 5, so the next tile aims at anchor 5.
    const eng::Vec3 place = SlotPlace(slots, tile.length);
    slots += static_cast<int>(tile.length);
    return place;
}

void TileBar::Set_TilesPosition() {
    int unit = 0;
    eng::Vec3 target = SlotPlace(0, TILE_LENGTH::NONE);
    for (TileItem* tile : tiles) {
        // A tile of length NONE shares the target of the tile before it, or the first slot when it
        // leads the row.
        if (tile->length != TILE_LENGTH::NONE) target = SlotPlace(unit, tile->length);
        tile->Movement(target);
        unit += static_cast<int>(tile->length);
    }
}

void TileBar::LogPartners(const char* prefix, std::span<const TILE_TYPE> types) const {
    if (!GameMgr::GameDebug()) return;
    std::string line = prefix;
    for (TILE_TYPE t : types) line += TileTypeName(t) + " ";
    eng::Log::Info(line);
}

// Walks the bar, not the type list, so the tile that has rested longest wins whatever the order of
// types.
TileItem* TileBar::FirstOfTypes(std::span<const TILE_TYPE> types) const {
    for (TileItem* tile : tiles)
        if (std::find(types.begin(), types.end(), tile->type) != types.end()) return tile;
    return nullptr;
}

// Asks TileMgr which types complete a CHI with this one and takes the first resting tile among
// them; null means no meld. TilePeng follows the same steps for PENG.
TileItem* TileBar::TileChi(TILE_TYPE type) const {
    if (tiles.empty() || !MeldRules::IsEligible(MATCH_TYPE::CHI, type) || !TileMgr::Instance) return nullptr;
    const MeldRules::Partners partners = TileMgr::Instance->GetMatchType(MATCH_TYPE::CHI, type);
    LogPartners("吃类型：", partners);
    return FirstOfTypes(partners);
}

TileItem* TileBar::TilePeng(TILE_TYPE type) const {
    if (tiles.empty() || !MeldRules::IsEligible(MATCH_TYPE::PENG, type) || !TileMgr::Instance) return nullptr;
    const MeldRules::Partners partners = TileMgr::Instance->GetMatchType(MATCH_TYPE::PENG, type);
    LogPartners("碰类型：", partners);
    return FirstOfTypes(partners);
}

TileItem* TileBar::TileGang(TILE_TYPE type) const {
    if (tiles.empty() || !MeldRules::IsEligible(MATCH_TYPE::GANG, type)) return nullptr;
    // A GANG partner has the same type, so no table is needed: the type itself serves as a list of
    // one.
    return FirstOfTypes({&type, 1});
}

TileBar::Found TileBar::TileKezi(TILE_TYPE type) const {
    Found found;
    if (tiles.size() < 2 || !MeldRules::IsEligible(MATCH_TYPE::KEZI, type)) return found;
    for (TileItem* tile : tiles)
        if (tile->type == type) found.push_back(tile);
    // A KEZI needs two resting tiles beside the landing one, so a lone match is reported as none.
    if (found.size() < 2) found.clear();
    return found;
}

void TileBar::Check_Matching(TileItem& tile) {
    // The landing tile is not in tiles yet, so these lookups cannot pair it with itself.
    auto meld = MeldRules::FindMeld<TileItem>(
        tile.type, [this](TILE_TYPE t) { return TileChi(t); }, [this](TILE_TYPE t) { return TilePeng(t); },
        [this](TILE_TYPE t) { return TileGang(t); }, [this](TILE_TYPE t) { return TileKezi(t); });
    if (meld) {
        // A separate list, because TileMatch erases from tiles while it walks the items. The
        // landing tile goes last and so takes the right-hand place of the meld.
        Found items = meld->partners;
        items.push_back(&tile);
        TileMatch(items);
        if (CanvasMgr::Instance) CanvasMgr::Instance->Show_MatchFX(MeldRules::EffectKind(meld->kind), true);
        CheckSlotHand();
        return;
    }
    tiles.push_back(&tile);
    Set_TilesPosition();
    // The bar counts as full only once nothing is in flight, since a tile still on its way holds
    // units but could yet complete a meld.
    if (suspends.empty() && slots >= 6 + slot_Extra && GameMgr::Instance)
        GameMgr::Instance->Game_Select(false);
    CheckSlotHand();
}

eng::Vec3 TileBar::Get_MatchPosition(TILE_LENGTH length, int index) const {
    if (length == TILE_LENGTH::DOUBLE) return index == 0 ? match_Left_Double : match_Right_Double;
    if (length == TILE_LENGTH::SINGLE && index != 0) return match_Right_Single;
    return match_Left_Single;
}

void TileBar::TileMatch(std::span<TileItem* const> items) {
    if (items.size() < 2) return;
    TileItem* first = items.front();
    first->Matching(first->length == TILE_LENGTH::DOUBLE ? match_Left_Double : match_Left_Single);
    if (items.size() >= 3) items[1]->Matching(center_Pos);
    // A pair takes the left and right places; with three items the second goes to the centre and
    // the third to the right.
    TileItem* last = items.size() >= 3 ? items[2] : items[1];
    switch (last->length) {
        case TILE_LENGTH::DOUBLE:
            last->Matching(match_Right_Double);
            break;
        case TILE_LENGTH::SINGLE:
            last->Matching(match_Right_Single);
            break;
        case TILE_LENGTH::NONE:
            last->Matching(match_Left_Single);
            break;
    }
    for (TileItem* item : items) {
        // For the landing tile the erase finds nothing, but its units were reserved when it set
        // off and still have to be released.
        tiles.erase(std::remove(tiles.begin(), tiles.end(), item), tiles.end());
        slots -= static_cast<int>(item->length);
        if (TileMgr::Instance) TileMgr::Instance->Remove_Tile(*item);
    }
    Set_TilesPosition();
    GameMgr::Game_Vibration(false);
    TileMgr* mgr = TileMgr::Instance;
    // Tested after the loop, when each melded tile has been handed to Remove_Tile. An empty field
    // returns early, so no new prop tile is created for it.
    if (mgr && mgr->tiles_All.empty()) {
        if (DataMgr::Level_Lv() == 1) {
            if (GameMgr::Instance) GameMgr::Instance->Game_Cleared();
        } else if (DataMgr::Level_Lv() == 0) {
            if (GuideMgr::Guiding && GuideMgr::Instance) GuideMgr::Instance->HideGuide();
            if (GameMgr::Instance) GameMgr::Instance->Game_LvUp();
        }
        mgr->Remove_PropTile(false);
        return;
    }
    if (mgr && !GuideMgr::Guiding && GameMgr::PropTile) mgr->Create_PropTile(false);
}

void TileBar::Clear_Tile(TileItem& tile) {
    // A tile found in neither list leaves slots unchanged, so a repeated call does not release its
    // units twice.
    auto it = std::find(tiles.begin(), tiles.end(), &tile);
    if (it != tiles.end()) {
        tiles.erase(it);
        slots -= static_cast<int>(tile.length);
    }
    // A tile taken while it flies here never lands: its reserved units are free again.
    if (RemoveSuspend(tile)) slots -= static_cast<int>(tile.length);
    CheckSlotHand();
    Set_TilesPosition();
}

void TileBar::Clear_Tiles() {
    // Tiles still flying are recycled with the rest of the field and never land: release their units too.
    if (tiles.empty() && suspends.empty()) return;
    suspends.clear();
    tiles.clear();
    slots = 0;
    CheckSlotHand();
}

void TileBar::Remove_Slots() {
    if (tiles.empty() && suspends.empty()) return;
    // A tile still on its way is stopped where it is and goes back with the others: left flying it
    // would never land, keep its units and keep the level from being won.
    for (TileItem* tile : suspends) {
        eng::Tweens::Kill(tile->GameObject());
        tile->Pushing();
    }
    for (TileItem* tile : tiles) {
        // Kill comes before Pushing so that it cannot stop a tween started by Pushing.
        eng::Tweens::Kill(tile->GameObject());
        tile->Pushing();
    }
    tiles.clear();
    suspends.clear();
    slots = 0;
    CheckSlotHand();
}

void TileBar::Set_SlotReward() {
    // Takes back the unlocked slots only; units already taken stay counted in slots.
    slot_Extra = 0;
    if (slot_TileBar) slot_TileBar->Init();
}

void TileBar::CheckSlotHand() {
    if (!slot_TileBar) return;
    // Shows the hand only with exactly one unit left: at 5 of 6, or at 6 of 7 with one extra slot.
    if (slots == slot_Extra + 5)
        slot_TileBar->ShowSlotHand();
    else
        slot_TileBar->HideSlotHand();
}

bool TileBar::RemoveSuspend(TileItem& tile) {
    auto it = std::find(suspends.begin(), suspends.end(), &tile);
    if (it == suspends.end()) return false;
    suspends.erase(it);
    return true;
}
