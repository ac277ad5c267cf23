/*
 * Carries the accessibility options over to the tile faces, the arcade faces, the table colours
 * and the text size. Attach loads the options, applies them once and then listens for changes;
 * each change reapplies the whole look from the manager's current values. StoredFaceLook works
 * without a manager, taking just the face options from the preference store.
 */
#include "game/scene/AccessLook.h"

#include "engine/core/World.h"
#include "engine/data/PrefStore.h"
#include "engine/ui/FontLibrary.h"
#include "game/flow/AccessMgr.h"
#include "game/scene/ArcadeArt.h"
#include "game/scene/TileArt.h"

namespace AccessLook {

namespace {

constexpr float kLargerText = 1.2f;  // one step up the type scale
// High contrast: a plain dark table, so the ivory faces stand out most.
constexpr eng::Color kPlainFelt{0.10f, 0.11f, 0.12f, 1};
constexpr eng::Color kPlainRim{0.30f, 0.30f, 0.30f, 1};

// The change listener keeps a copy of this. The manager is held by a Ref and checked, but world,
// tiles and arcade are plain pointers that must stay valid as long as changes can be announced.
struct Targets {
    eng::World* world;
    eng::Ref<AccessMgr> access;
    TileArt* tiles;
    ArcadeArt* arcade;
    eng::MaterialPtr felt;
    std::vector<eng::MaterialPtr> rims;
};

void Show(const Targets& t) {
    const AccessMgr* access = t.access.Get();
    if (!access) return;
    const auto on = [access](ACCESS_OPTION o) { return access->Value(o) != 0; };
    FaceArt::Look look;
    look.marks = on(ACCESS_OPTION::FACE_MARKS);
    look.contrast = on(ACCESS_OPTION::HIGH_CONTRAST);
    look.safeSuits = on(ACCESS_OPTION::SAFE_SUITS);
    t.tiles->Repaint(look);
    t.arcade->Repaint(look);
    // Recolours the material in place, so whatever shares it changes too.
    if (t.felt) t.felt->color = look.contrast ? kPlainFelt : PlayWorld::kFelt;
    for (const eng::MaterialPtr& rim : t.rims)
        if (rim) rim->color = look.contrast ? kPlainRim : PlayWorld::kRim;
    t.world->GetService<eng::FontLibrary>().SetTextStep(on(ACCESS_OPTION::LARGER_TEXT) ? kLargerText : 1.0f);
}

}  // namespace

FaceArt::Look StoredFaceLook() {
    const eng::PrefStore& store = eng::PrefStore::Current();
    const auto on = [&store](ACCESS_OPTION o) {
        // Options() is indexed by the enum's value, so its order must match ACCESS_OPTION.
        const AccessMgr::Option& option = AccessMgr::Options()[static_cast<size_t>(o)];
        // A key that was never stored takes the option's own fallback.
        return store.GetInt(option.key, option.fallback) >= 1;
    };
    FaceArt::Look look;
    look.marks = on(ACCESS_OPTION::FACE_MARKS);
    look.contrast = on(ACCESS_OPTION::HIGH_CONTRAST);
    look.safeSuits = on(ACCESS_OPTION::SAFE_SUITS);
    return look;
}

void Attach(eng::World& world, AccessMgr& access, TileArt& tiles, ArcadeArt& arcade,
            const PlayWorld::Built& table) {
    // Built inside a build scope, the manager has not woken yet: it reads the store here.
    access.Load();
    const Targets t{&world, eng::Ref<AccessMgr>(&access), &tiles, &arcade, table.felt, table.rims};
    Show(t);
    // Which option changed is ignored, because Show rereads them all.
    access.changed.AddListener([t](ACCESS_OPTION) { Show(t); });
}

}  // namespace AccessLook
