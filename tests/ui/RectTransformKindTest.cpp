#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"

namespace {

// Whether a transform is an interface rectangle is told by a flag, not by a cast: plain transforms and
// rectangles mixed in one tree must still be told apart everywhere it is asked.
TEST(RectTransformKind, PlainAndRectTransformsAreToldApart) {
    eng::World w;
    eng::SceneObject& plain = w.CreateObject("Plain");
    eng::SceneObject& rect = w.CreateObjectWith<eng::RectTransform>("Rect");
    eng::SceneObject& rectUnderPlain =
        w.CreateObjectWith<eng::RectTransform>("RectUnderPlain", &plain.GetTransform());
    eng::SceneObject& plainUnderRect = w.CreateObject("PlainUnderRect", &rect.GetTransform());
    eng::SceneObject& rectUnderRect =
        w.CreateObjectWith<eng::RectTransform>("RectUnderRect", &rect.GetTransform());

    const struct {
        eng::SceneObject* object;
        bool isRect;
        eng::SceneObject* parentRect;  // null: its parent is none, or not a rectangle
    } cases[] = {
        {&plain, false, nullptr},        {&rect, true, nullptr},        {&rectUnderPlain, true, nullptr},
        {&plainUnderRect, false, &rect}, {&rectUnderRect, true, &rect},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.object->Name());
        eng::Transform& t = c.object->GetTransform();
        EXPECT_EQ(t.IsRect(), c.isRect);
        EXPECT_EQ(c.object->TransformAs<eng::RectTransform>() != nullptr, c.isRect);
        EXPECT_EQ(c.object->TransformAs<const eng::RectTransform>() != nullptr, c.isRect);
        EXPECT_EQ(eng::RectTransform::Of(&t) != nullptr, c.isRect);
        EXPECT_EQ(eng::RectTransform::Of(static_cast<const eng::Transform*>(&t)) != nullptr, c.isRect);
        const eng::RectTransform* parent = eng::RectTransform::Of(t.Parent());
        EXPECT_EQ(parent, c.parentRect ? c.parentRect->TransformAs<eng::RectTransform>() : nullptr);
        if (auto* rt = c.object->TransformAs<eng::RectTransform>()) {
            EXPECT_EQ(rt->ParentRect(), parent);
        }
    }
    EXPECT_EQ(eng::RectTransform::Of(static_cast<eng::Transform*>(nullptr)), nullptr);
}

}  // namespace
