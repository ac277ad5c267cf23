/*
 * Reads the running game for the driver: scene paths, the view and dialogs showing, whether things
 * have settled, and which buttons a tap would reach. A button is judged as a tap would meet it:
 * its centre is projected to the screen, a ray is cast there, and what it hits is followed up
 * through its parents to the button. Screen points here count y from the bottom until ButtonPoint
 * turns them over for its caller. With no popup manager, no dialog counts as open.
 */
#include "app/driver/Probe.h"

#include <algorithm>
#include <map>
#include <sstream>

#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectUtility.h"
#include "game/flow/GameMgr.h"
#include "game/flow/GamePopup.h"
#include "game/flow/GuideMask.h"
#include "game/flow/PopupMgr.h"
#include "game/flow/PopupView.h"
#include "game/flow/TransitionItem.h"
#include "game/puzzle/MeldRules.h"
#include "game/puzzle/TileBar.h"
#include "game/puzzle/TileItem.h"
#include "game/puzzle/TileMgr.h"
#include "game/ui/CanvasMgr.h"
#include "game/ui/CommandButton.h"
#include "game/ui/GameView.h"

namespace Probe {

eng::SceneObject* ByPath(eng::World& world, const std::string& path) {
    const size_t slash = path.find('/');
    // A path without a slash gives npos here, and the whole string is the root's name.
    const std::string root = path.substr(0, slash);
    for (eng::SceneObject* r : world.Roots()) {
        if (r->Name() != root || r->DestroyQueued()) continue;
        if (slash == std::string::npos) return r;
        // A root that lacks the rest of the path does not end the search, since another root may
        // have the same name.
        if (eng::Transform* t = r->GetTransform().Find(path.substr(slash + 1))) return &t->Owner();
    }
    return nullptr;
}

bool KeyByName(const std::string& name, eng::Key& key) {
    static const std::map<std::string, eng::Key> kKeys = {
        {"Escape", eng::Key::Escape}, {"Delete", eng::Key::Delete}, {"Backspace", eng::Key::Backspace},
        {"Enter", eng::Key::Enter},   {"Space", eng::Key::Space},   {"Tab", eng::Key::Tab},
        {"Left", eng::Key::Left},     {"Right", eng::Key::Right},   {"Up", eng::Key::Up},
        {"Down", eng::Key::Down},     {"F1", eng::Key::F1},         {"F2", eng::Key::F2},
        {"F3", eng::Key::F3},         {"F4", eng::Key::F4},         {"F11", eng::Key::F11}};
    auto it = kKeys.find(name);
    if (it == kKeys.end()) return false;
    key = it->second;
    return true;
}

std::string CurrentView() {
    const CanvasMgr* c = CanvasMgr::Instance;
    if (!c) return "";
    // The position in views is also the GAME_VIEW value, so the two orders must match. The first
    // active view wins.
    for (size_t i = 0; i < c->views.size(); ++i)
        if (c->views[i] && c->views[i]->ActiveSelf()) return GameViewName(static_cast<GAME_VIEW>(i));
    return "";
}

std::vector<std::string> OpenPopups() {
    std::vector<std::string> out;
    if (const PopupMgr* p = PopupMgr::Instance)
        for (const PopupView* v : p->enabledPopups) out.push_back(GamePopupName(v->type));
    return out;
}

bool Holds(eng::World&, const std::string& key, const std::string& value) {
    if (key == "state") return GameMgr::Instance && GameStateName(GameMgr::Instance->state) == value;
    if (key == "view") return CurrentView() == value;
    const std::vector<std::string> open = OpenPopups();
    // The value is compared with dialog names exactly. A name no open dialog has makes nopopup
    // true at once, and a key that is none of the four never holds.
    const bool isOpen = std::find(open.begin(), open.end(), value) != open.end();
    if (key == "popup") return isOpen;
    if (key == "nopopup") return !isOpen;
    return false;
}

namespace {

// What covers a point: the dialog, the curtain or the tutorial's mask it belongs to, else its path.
std::string CoverName(const eng::Graphic* hit) {
    if (!hit) return "nothing that catches a tap";
    std::string path;
    // Walks from the graphic that was hit towards the root, so the nearest dialog, curtain or mask
    // gives the answer. Failing those, names are put in front one by one: Icon, then Panel/Icon,
    // then Canvas/Panel/Icon.
    for (const eng::Transform* t = &hit->GetTransform(); t; t = t->Parent()) {
        const eng::SceneObject& o = t->Owner();
        if (const PopupView* v = o.GetComponent<PopupView>()) return "the popup " + GamePopupName(v->type);
        if (o.GetComponent<TransitionItem>()) return "the curtain";
        if (o.GetComponent<GuideMask>()) return "the tutorial's mask";
        path = path.empty() ? o.Name() : o.Name() + "/" + path;
    }
    return path;
}

// The centre of a button on the screen (origin bottom-left), or false when it has no rectangle.
bool Centre(eng::World& world, const CommandButton& c, eng::Vec2& screen) {
    const auto* rt = c.GameObject().TransformAs<eng::RectTransform>();
    const eng::Canvas* canvas = c.GameObject().GetComponentInParent<eng::Canvas>();
    if (!rt || !canvas) return false;
    eng::Vec3 corners[4];
    rt->GetWorldCorners(corners);
    // Corners 0 and 2 are taken as opposite, so their midpoint is the centre wherever the pivot
    // lies: (100, 40) and (300, 120) give (200, 80).
    const eng::Vec3 mid = (corners[0] + corners[2]) * 0.5f;
    screen = eng::RectUtility::WorldToScreenPoint(canvas->EventCamera(), mid);
    (void)world;
    return true;
}

// What a tap at `screen` hits first; null when nothing catches it.
const eng::Graphic* HitAt(eng::World& world, const eng::Vec2& screen) {
    return world.GetService<eng::EventSystem>().Raycast(screen);
}

bool Within(const eng::Graphic* hit, const eng::SceneObject& object) {
    // The ray often hits a child, such as a label on the button, so any ancestor being the object
    // counts. A null hit belongs to nothing.
    for (const eng::Transform* t = hit ? &hit->GetTransform() : nullptr; t; t = t->Parent())
        if (&t->Owner() == &object) return true;
    return false;
}

std::vector<CommandButton*> AllButtons(eng::World& world) {
    std::vector<CommandButton*> out;
    for (eng::SceneObject* root : world.Roots())
        for (CommandButton* c : root->GetComponentsInChildren<CommandButton>(true)) out.push_back(c);
    return out;
}

// Empty when a tap at the button's centre reaches it; otherwise why not.
std::string Unreachable(eng::World& world, CommandButton& c, eng::Vec2& screen) {
    // The order matters: a hidden or disabled button is named as such before its place is looked
    // at, and the ray is cast only for a point on the screen. The point is written by Centre, so
    // it means nothing after the earlier refusals.
    if (!c.IsActiveAndEnabled()) return "hidden";
    const eng::Button* b = c.GetButton();
    if (!b || !b->IsInteractable()) return "not pressable now";
    if (!Centre(world, c, screen)) return "without a place on the screen";
    const eng::Screen& s = world.GetService<eng::Screen>();
    // The far edges are outside: a width of 1080 has columns 0 to 1079.
    if (screen.x < 0 || screen.y < 0 || screen.x >= static_cast<float>(s.Width()) ||
        screen.y >= static_cast<float>(s.Height()))
        return "off the screen";
    const eng::Graphic* hit = HitAt(world, screen);
    if (Within(hit, c.GameObject())) return {};
    return "covered by " + CoverName(hit);
}

bool Pressable(eng::World& world, CommandButton& c, eng::Vec2& screen) {
    return Unreachable(world, c, screen).empty();
}

}  // namespace

bool ButtonPoint(eng::World& world, const std::string& name, eng::Vec2& point, std::string& why) {
    why = "no button is bound to " + name;
    bool visible = false;
    // Several buttons may carry one command; the first that a tap reaches is taken. On failure the
    // point is left alone, and the reason is of use only then.
    for (CommandButton* c : AllButtons(world)) {
        if (c->command != name) continue;
        eng::Vec2 screen;
        const std::string reason = Unreachable(world, *c, screen);
        if (reason.empty()) {
            // From bottom-left to top-left origin: on a screen 1920 high, y 1500 becomes 420.
            point = {screen.x, static_cast<float>(world.GetService<eng::Screen>().Height()) - screen.y};
            return true;
        }
        // A button on screen says more than one hidden elsewhere.
        if (!visible || reason != "hidden") why = "the button " + name + " is " + reason;
        // Once a button on screen has given a reason, a hidden one can no longer replace it,
        // though another one on screen can.
        visible = visible || reason != "hidden";
    }
    return false;
}

std::vector<std::string> PressableButtons(eng::World& world) {
    std::vector<std::string> out;
    for (CommandButton* c : AllButtons(world)) {
        eng::Vec2 screen;
        // Buttons without a command are left out, and a command shared by several buttons is
        // listed once, in the order first found.
        if (!c->command.empty() && Pressable(world, *c, screen) &&
            std::find(out.begin(), out.end(), c->command) == out.end())
            out.push_back(c->command);
    }
    return out;
}

// Each test rules out one kind of change still under way, and a missing game counts as not at
// rest. A dialog that is fully open does not prevent rest; only an active mask on it does.
bool AtRest() {
    const GameMgr* game = GameMgr::Instance;
    if (!game || game->state == GAME_STATE::LOADING) return false;
    if (game->transition && game->transition->Running()) return false;
    if (TileMgr::Instance && TileMgr::Instance->Creating()) return false;
    if (const PopupMgr* popups = PopupMgr::Instance)
        for (const PopupView* v : popups->enabledPopups)
            if (v->mask && v->mask->ActiveSelf()) return false;
    return true;
}

bool PopupsUnique(eng::World&, std::string& why) {
    const PopupMgr* p = PopupMgr::Instance;
    if (!p) return true;
    // Compares each pair once. The same view listed twice and two views of the same type both
    // count as a repeat; without a popup manager there is nothing to repeat.
    for (size_t i = 0; i < p->enabledPopups.size(); ++i)
        for (size_t j = i + 1; j < p->enabledPopups.size(); ++j)
            if (p->enabledPopups[i] == p->enabledPopups[j] ||
                p->enabledPopups[i]->type == p->enabledPopups[j]->type) {
                why = "popup " + GamePopupName(p->enabledPopups[i]->type) + " is open twice";
                return false;
            }
    return true;
}

std::optional<std::vector<TileItem*>> BarMeld(const TileItem& tile) {
    // The bar has to exist, as it is used without a test. It is only read: the four lookups tell
    // FindMeld which tiles in the bar could join this type.
    const TileBar& bar = *TileBar::Instance;
    auto meld = MeldRules::FindMeld<TileItem>(
        tile.type, [&](TILE_TYPE t) { return bar.TileChi(t); }, [&](TILE_TYPE t) { return bar.TilePeng(t); },
        [&](TILE_TYPE t) { return bar.TileGang(t); }, [&](TILE_TYPE t) { return bar.TileKezi(t); });
    if (!meld) return std::nullopt;
    std::vector<TileItem*> tiles(meld->partners.begin(), meld->partners.end());
    // The tile itself goes last, after its partners from the bar. The cast is needed because the
    // list holds non-const pointers; nothing is changed here.
    tiles.push_back(const_cast<TileItem*>(&tile));
    return tiles;
}

}  // namespace Probe
