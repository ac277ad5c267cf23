#include "game/scene/ArcadeWorld.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/arcade/ArcadeBoard.h"
#include "game/arcade/ArcadeCollection.h"
#include "game/arcade/ArcadeCoord.h"
#include "game/arcade/ArcadeHopper.h"
#include "game/arcade/ArcadeMgr.h"
#include "game/arcade/ArcadePiston.h"
#include "game/scene/ArcadeArt.h"
#include "game/ui/ModeShadowItem.h"

namespace {

using eng::Vec3;

constexpr float kS = ArcadeWorld::kMachineScale;
// World lengths in the machine's scaled space.
constexpr float L(float world) {
    return world / kS;
}

const float kHalfDepth = L(ArcadeWorld::kChamberDepth) * 0.5f;
const float kPane = L(0.2f);
const float kCeiling = L(7.4f);    // above the board: the pour and the releases start below it
const float kFloorLow = L(-9.0f);  // the panes reach down past the chute
const float kLeftEnd = L(-24.0f);
const float kRightEnd = L(13.0f);

// The piston and the board stand at their start; Init puts them there again each level.
constexpr float kPistonStartX = ArcadePiston::kStartX, kBoardStartX = ArcadeBoard::kStartX;
const float kPistonFace = L(ArcadeWorld::kPistonFaceStart) - kPistonStartX;  // from the piston's origin
const float kLipFace = L(ArcadeWorld::kLipStart) - kBoardStartX;             // from the board's origin
const float kPistonLength = L(11.0f);
const float kPistonHeight = L(7.2f);
const float kPlankLength = L(24.0f);
const float kPlankThickness = L(0.25f);
const float kLipThickness = L(0.22f);

// The chute below the lip slopes down to the right, past the edge of the screen.
const float kChuteLeft = L(0.6f), kChuteTop = L(-0.75f);
constexpr float kChuteDegrees = 19;
const float kChuteLength = L(13.0f);

eng::SceneObject& Piece(eng::World& w, eng::Transform& parent, const char* name, const Vec3& centre,
                        const Vec3& size, const eng::MaterialPtr& look, bool solid = true) {
    eng::SceneObject& o = w.CreateObject(name, &parent);
    o.GetTransform().SetLocalPosition(centre);
    if (solid) o.AddComponent<eng::BoxCollider>(size);
    if (look) {
        o.AddComponent<eng::MeshFilter>()->SetMesh(eng::Mesh::Box(name, size));
        o.AddComponent<eng::MeshRenderer>()->SetMaterial(look);
    }
    return o;
}

// A large plain surface that receives shadows but casts none: with it among the casters the shadow map
// spreads over the whole cabinet and, too coarse for the grid, greys the far corner's tiles.
void CastsNone(eng::SceneObject& o) {
    o.GetComponent<eng::MeshRenderer>()->SetCastShadows(false);
}

// A moving piece's box: a kinematic body of its own, centred on its collider, so it is one plain box
// in the simulation (a box joined with others would make Bullet allocate for every new contact).
eng::SceneObject& MovingBox(eng::World& w, eng::Transform& parent, const char* name, const Vec3& centre,
                            const Vec3& size, const eng::MaterialPtr& look) {
    eng::SceneObject& o = Piece(w, parent, name, centre, size, look);
    auto* body = o.AddComponent<eng::Rigidbody>();
    body->SetKinematic(true);
    body->SetUseGravity(false);
    return o;
}

void BuildPiston(eng::World& w, eng::Transform& machine, const ArcadeArt& art, ArcadeMgr& mgr) {
    eng::SceneObject& piston = w.CreateObject("Piston", &machine);
    piston.GetTransform().SetLocalPosition({kPistonStartX, 0, 0});
    eng::Transform& t = piston.GetTransform();
    const float depth = 2 * kHalfDepth - L(0.06f);
    MovingBox(w, t, "Block", {kPistonFace - kPistonLength * 0.5f, kPistonHeight * 0.5f + L(0.02f), 0},
              {kPistonLength, kPistonHeight, depth}, art.steel);
    Piece(w, t, "Face", {kPistonFace - L(0.06f), kPistonHeight * 0.5f + L(0.02f), -L(0.01f)},
          {L(0.12f), kPistonHeight, depth + L(0.02f)}, art.brass, false);
    // The rod and its collar, out towards the left edge.
    Piece(w, t, "Rod", {kPistonFace - kPistonLength - L(2.0f), L(3.0f), 0}, {L(4.0f), L(0.8f), L(0.8f)},
          art.brass, false);
    mgr.piston = piston.AddComponent<ArcadePiston>();
}

void BuildBoard(eng::World& w, eng::Transform& machine, const ArcadeArt& art, ArcadeMgr& mgr) {
    eng::SceneObject& board = w.CreateObject("Board", &machine);
    board.GetTransform().SetLocalPosition({kBoardStartX, 0, 0});
    eng::Transform& t = board.GetTransform();
    MovingBox(w, t, "Plank", {kLipFace - kPlankLength * 0.5f, -kPlankThickness * 0.5f, 0},
              {kPlankLength, kPlankThickness, 2 * kHalfDepth + L(0.1f)}, art.wood);
    const float lip = L(ArcadeWorld::kLipHeight);
    MovingBox(w, t, "Lip", {kLipFace - kLipThickness * 0.5f, lip * 0.5f, 0},
              {kLipThickness, lip, 2 * kHalfDepth}, art.brass);
    mgr.board = board.AddComponent<ArcadeBoard>();
}

void BuildCasing(eng::World& w, eng::Transform& machine, const ArcadeArt& art) {
    const float mid = (kLeftEnd + kRightEnd) * 0.5f, span = kRightEnd - kLeftEnd;
    const float midY = (kCeiling + kFloorLow) * 0.5f, tall = kCeiling - kFloorLow;
    Piece(w, machine, "BackPane", {mid, midY, kHalfDepth + kPane * 0.5f}, {span, tall, kPane}, nullptr);
    // The cabinet's dark back shows behind the heap and the chute, framed by a rail below; the glass
    // reaches further down, out of sight behind the grid.
    const float low = L(-5.6f);
    CastsNone(Piece(w, machine, "Cabinet", {mid, (kCeiling + low) * 0.5f, kHalfDepth + kPane},
                    {span, kCeiling - low, L(0.05f)}, art.backing, false));
    Piece(w, machine, "CabinetRail", {mid, low, kHalfDepth + kPane - L(0.1f)}, {span, L(0.16f), L(0.2f)},
          art.rail, false);
    // The front pane is glass: it holds the heap and hides nothing.
    Piece(w, machine, "FrontPane", {mid, midY, -kHalfDepth - kPane * 0.5f}, {span, tall, kPane}, nullptr);
    Piece(w, machine, "Ceiling", {mid, kCeiling + kPane * 0.5f, 0}, {span, kPane, 2 * kHalfDepth}, nullptr);
    Piece(w, machine, "TopRail", {mid, kCeiling, -kHalfDepth - kPane}, {span, L(0.18f), L(0.1f)}, art.rail,
          false);
    Piece(w, machine, "BoardRail", {mid, -kPlankThickness - L(0.12f), -kHalfDepth - kPane},
          {span, L(0.12f), L(0.1f)}, art.rail, false);
    eng::SceneObject& chute = w.CreateObject("Chute", &machine);
    const float rad = kChuteDegrees * eng::kDegToRad;
    chute.GetTransform().SetLocalPosition({kChuteLeft + kChuteLength * 0.5f * std::cos(rad),
                                           kChuteTop - kChuteLength * 0.5f * std::sin(rad), 0});
    chute.GetTransform().SetLocalEulerAngles({0, 0, -kChuteDegrees});
    CastsNone(Piece(w, chute.GetTransform(), "Slide", {0, -L(0.1f), 0},
                    {kChuteLength, L(0.2f), 2 * kHalfDepth}, art.steel));
}

// What leaves the chute falls out of sight into a wide, walled basin, and nothing the machine lets go
// of falls further.
void BuildBasin(eng::World& w, eng::Transform& root) {
    const float z = ArcadeWorld::kDepth;
    Piece(w, root, "Basin", {24, 34, z}, {26, 1, 12}, nullptr);
    Piece(w, root, "BasinFar", {37.5f, 42, z}, {1, 16, 12}, nullptr);
    Piece(w, root, "BasinBack", {24, 42, z + 6.5f}, {26, 16, 1}, nullptr);
    Piece(w, root, "BasinFront", {24, 42, z - 6.5f}, {26, 16, 1}, nullptr);
    Piece(w, root, "CatchFloor", {0, 20, z}, {120, 1, 60}, nullptr);
}

void BuildGrid(eng::World& w, eng::Transform& root, const ArcadeArt& art, ArcadeMgr& mgr) {
    eng::SceneObject& grid = w.CreateObject("Grid", &root);
    mgr.coords = grid.AddComponent<ArcadeCoord>();
    eng::SceneObject& spawn = w.CreateObject("TileSpawn", &grid.GetTransform());
    spawn.GetTransform().SetPosition({ArcadeWorld::kGridLeft, ArcadeWorld::kGridTop, ArcadeWorld::kDepth});
    mgr.tileSpawn = &spawn.GetTransform();
    // The board the tiles stand on, a little larger than the grid.
    const float w10 = ArcadeMgr::kCellWidth * kArcadeColumns, h8 = ArcadeMgr::kCellHeight * kArcadeRows;
    const Vec3 centre(ArcadeWorld::kGridLeft + ArcadeMgr::kCellWidth * (kArcadeColumns - 1) * 0.5f,
                      ArcadeWorld::kGridTop - ArcadeMgr::kCellHeight * (kArcadeRows - 1) * 0.5f,
                      ArcadeWorld::kDepth + ArcadeArt::kTileDepth * 0.5f + 0.2f);
    eng::SceneObject& plate = w.CreateObject("GridBoard", &grid.GetTransform());
    plate.GetTransform().SetPosition(centre);
    plate.GetTransform().SetLocalEulerAngles({-90, 0, 0});
    plate.AddComponent<eng::MeshFilter>()->SetMesh(
        eng::Mesh::RoundedBox("grid board", {w10 + 0.5f, 0.3f, h8 + 0.4f}, 0.5f));
    plate.AddComponent<eng::MeshRenderer>()->SetMaterial(art.grid);
    CastsNone(plate);
}

}  // namespace

ArcadeWorld::Built ArcadeWorld::Build(eng::World& w, const ArcadeArt& art) {
    Built out;
    eng::SceneObject& root = w.CreateObject("Arcade");
    root.AddComponent<ModeShadowItem>()->arcade = true;
    eng::Transform& r = root.GetTransform();
    eng::SceneObject& mgrObj = w.CreateObject("ArcadeMgr", &r);
    ArcadeMgr& mgr = *mgrObj.AddComponent<ArcadeMgr>();
    art.ApplyTo(mgr);
    out.mgr = &mgr;

    eng::SceneObject& machine = w.CreateObject("Machine", &r);
    machine.GetTransform().SetPosition({0, kMachineY, kDepth});
    machine.GetTransform().SetLocalScale(Vec3(kS));
    BuildPiston(w, machine.GetTransform(), art, mgr);
    BuildBoard(w, machine.GetTransform(), art, mgr);
    BuildCasing(w, machine.GetTransform(), art);
    BuildBasin(w, r);

    eng::SceneObject& collect = w.CreateObject("Collection", &r);
    collect.GetTransform().SetPosition((kCollectMin + kCollectMax) * 0.5f);
    collect.AddComponent<eng::BoxCollider>(kCollectMax - kCollectMin)->SetTrigger(true);
    mgr.collection = collect.AddComponent<ArcadeCollection>();

    eng::SceneObject& hopper = w.CreateObject("Hopper", &r);
    hopper.GetTransform().SetPosition(kFallSpawn + Vec3(0, 0.5f, 0));
    auto* glide = hopper.AddComponent<ArcadeHopper>();
    glide->left = kHopperLeft;
    glide->right = kHopperRight;
    glide->period = kHopperPeriod;
    Piece(w, hopper.GetTransform(), "Funnel", {0, 0.1f, 0}, {1.0f, 0.5f, kChamberDepth * 0.8f}, art.brass,
          false);
    Piece(w, hopper.GetTransform(), "Spout", {0, -0.25f, 0}, {0.5f, 0.3f, kChamberDepth * 0.5f}, art.steel,
          false);
    eng::SceneObject& fall = w.CreateObject("FallSpawn", &hopper.GetTransform());
    fall.GetTransform().SetLocalPosition({0, -0.5f, 0});
    mgr.fallSpawn = &fall.GetTransform();
    mgr.fallForces = {kPourIngots, kPourStones};

    BuildGrid(w, r, art, mgr);
    return out;
}
