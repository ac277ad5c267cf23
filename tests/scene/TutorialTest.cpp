/*
 * Checks that the tutorial's hand points where the player should tap. Each test waits for the
 * rules popup or the guide's mask, then takes the fingertip's world position and turns it into
 * screen points for both ends of the bob. These points are compared with the continue button's
 * rectangle through the guide's camera, or cast as rays through the main camera to find a tile.
 */
#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "engine/graphics/Camera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectUtility.h"
#include "engine/ui/Text.h"
#include "game/flow/GuideMask.h"
#include "game/flow/GuideMgr.h"
#include "game/scene/ScreenCanvas.h"
#include "scene/GameSceneFixture.h"

namespace {

class Tutorial : public GameSceneFixture {
protected:
    // Instance belongs to the loaded scene, so call this once the scene is up.
    GuideMgr& Guide() { return *GuideMgr::Instance; }
    // Where the fingertip of the hand is on screen, at the top and the bottom of its bob.
    std::array<eng::Vec2, 2> Fingertip() {
        const eng::Transform* tip = Guide().hand->Find("Fingertip");
        EXPECT_NE(tip, nullptr);
        const eng::Vec3 p = tip->Position();
        // The hand bobs by 16 canvas units. The tip is in world space, so the distance is
        // converted before it is subtracted.
        const float bob = 16.0f / ScreenCanvas::kCanvasUnitsPerWorldUnit;
        std::array<eng::Vec2, 2> out;
        for (int i = 0; i < 2; ++i) {
            const eng::Vec3 s = Guide().camera->WorldToScreenPoint(p - eng::Vec3(0, i * bob, 0));
            out[static_cast<size_t>(i)] = {s.x, s.y};
        }
        return out;
    }
    // The mask 1u << 8 limits the ray to layer 8, and a miss gives nullptr. The tile is looked up
    // through the parents because the collider may sit on a child object.
    TileItem* TileUnder(const eng::Vec2& screen) {
        eng::RaycastHit hit;
        const eng::Ray ray = eng::Camera::Main()->ScreenPointToRay(screen);
        if (!eng::Physics::Raycast(ray, 100, 1u << 8, hit) || !hit.collider) return nullptr;
        return hit.collider->GameObject().GetComponentInParent<TileItem>();
    }
};

// The hand points at the rules' continue button and then at each of the nine tiles, on every phone
// shape from 9:16 to 9:21.
TEST_F(Tutorial, TheHandPointsAtTheContinueButtonAndEachTileOnEveryScreen) {
    ASSERT_TRUE(RunUntil([] { return PopupMgr::IsOpen(GAME_POPUP::RULE); }, 5));
    ASSERT_TRUE(RunUntil([this] { return Guide().mask->GameObject().ActiveSelf(); }, 1));
    ASSERT_EQ(Tiles().tiles_Guide.size(), 9u);
    Settled();
    // The shapes are 9:16, 9:18, 9:19.5 and 9:21, then 9:16 again at a lower resolution, which
    // catches offsets given in pixels.
    for (const auto& [w, h] : {std::pair{1080, 1920}, std::pair{1080, 2160}, std::pair{1080, 2340},
                               std::pair{1080, 2520}, std::pair{720, 1280}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        world->GetService<eng::Screen>().SetSize(w, h);
        // The canvas and cameras need frames to take in the new size before the hand is placed.
        Step(2);
        Guide().ShowGuide(0);
        for (const eng::Vec2& p : Fingertip())
            EXPECT_TRUE(
                eng::RectUtility::RectangleContainsScreenPoint(*Guide().rect_Continue, p, Guide().camera))
                << "continue button missed at " << p.x << ", " << p.y;
        // Step 0 is the continue button, so step 1 belongs to tiles_Guide[0] and step 9 to
        // tiles_Guide[8].
        for (int step = 1; step <= 9; ++step) {
            Guide().ShowGuide(step);
            for (const eng::Vec2& p : Fingertip())
                EXPECT_EQ(TileUnder(p), Tiles().tiles_Guide[static_cast<size_t>(step - 1)])
                    << "step " << step << " at " << p.x << ", " << p.y;
        }
        Guide().ShowGuide(0);
    }
}

// On the continue button the finger rests at the button's right edge, past the end of its caption.
TEST_F(Tutorial, TheHandOnTheContinueButtonLeavesItsCaptionReadable) {
    ASSERT_TRUE(RunUntil([this] { return Guide().mask->GameObject().ActiveSelf(); }, 6));
    RunSeconds(0.5);
    const eng::RectTransform& button = *Guide().rect_Continue;
    eng::Text* caption = nullptr;
    for (eng::Text* t : button.Owner().GetComponentsInChildren<eng::Text>())
        if (t->GetText() == "继续游戏") caption = t;
    ASSERT_NE(caption, nullptr);
    const auto* label = caption->GameObject().TransformAs<eng::RectTransform>();
    eng::Vec3 c[4];
    label->GetWorldCorners(c);
    // Corners 0 and 2 are opposite, so their x distance is the label's width in world space. A
    // label 4 world units wide with a rect width of 400 gives 0.01.
    const float worldPerUnit = (c[2].x - c[0].x) / label->Rect().width;
    // The caption is centred in its label, so it ends half its preferred width right of the
    // middle. With a factor of 0.01 and a width of 200, that is 1 world unit.
    const eng::Vec3 end((c[0].x + c[2].x) * 0.5f + caption->PreferredWidth() * 0.5f * worldPerUnit, c[0].y,
                        c[0].z);
    const float captionEnd = Guide().camera->WorldToScreenPoint(end).x;
    for (const eng::Vec2& p : Fingertip()) {
        EXPECT_TRUE(eng::RectUtility::RectangleContainsScreenPoint(button, p, Guide().camera));
        EXPECT_GT(p.x, captionEnd + 20) << "the finger covers the caption, which ends at " << captionEnd;
    }
}

}  // namespace
