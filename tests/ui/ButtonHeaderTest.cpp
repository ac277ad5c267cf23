// Button.h first, alone: its inline setters take a Graphic, so the header must bring it.
#include "engine/ui/Button.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/ui/Image.h"

TEST(ButtonHeader, TargetGraphicCanBeSetWithOnlyTheButtonHeader) {
    eng::World world;
    eng::SceneObject& o = world.CreateObject("Button");
    auto* image = o.AddComponent<eng::Image>();
    auto* button = o.AddComponent<eng::Button>();
    button->SetTargetGraphic(image);
    EXPECT_EQ(button->TargetGraphic(), image);
}
