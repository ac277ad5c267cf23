#pragma once

#include <array>

#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture.h"

// The interface's pictures, painted at start-up into one atlas so most of the canvas draws from a
// single texture: nine-slice panels and buttons (white or grey, tinted by the image colour), soft
// shadows, and the icons. The loading pictures and the background gradient have textures of their own.
class UiArt {
public:
    enum class Icon {
        Prop1,  // auto-match wand
        Prop2,  // redeal arrows
        Prop3,  // +60 s clock
        Prop4,  // freeze snowflake
        Heart,
        Gear,
        Book,
        Mission,
        Shop,
        Daily,
        Gift,
        Trophy,
        Chest,
        StarChest,
        Lock,
        Hand,
        Star,
        Close,
        Video,
        Back,
        Home,
        Retry,
        Next,
        Emblem,
        Ingot,
        Stone,
        Challenge,
        Arcade,
        Plus,
        MusicOn,
        MusicOff,
        Exit,
        Shield,
        Headset,
        More,
        Globe,
        Install,
        Shortcut,
        Tail,  // the tip bubble's pointer, pointing down
        Check,
        Access,  // a figure with open arms in a ring
        Count
    };

    UiArt();

    const eng::SpritePtr& Get(Icon icon) const { return icons_[static_cast<size_t>(icon)]; }

    // Nine-slice pieces.
    eng::SpritePtr panel;   // cream dialog body with a gold rim
    eng::SpritePtr shadow;  // soft dark blur; draw it larger than the thing it shades
    eng::SpritePtr card;    // plain white rounded rectangle (tint it)
    eng::SpritePtr pill;    // white, fully rounded ends
    eng::SpritePtr button;  // glossy white button with a lower lip (tint it)
    eng::SpritePtr chip;    // small white rounded rectangle
    eng::SpritePtr ring;    // white rounded outline
    // Simple pieces.
    eng::SpritePtr circle;                    // white disc
    eng::SpritePtr glow;                      // soft white radial glow
    eng::SpritePtr rays;                      // white light rays about the centre
    eng::SpritePtr gradient;                  // vertical white to grey, for backgrounds (tint it)
    std::array<eng::SpritePtr, 2> loading{};  // the loading picture by arcade falling object

    const eng::TexturePtr& Atlas() const { return atlas_; }

    // The game's icon for the desktop's application menu: the emblem on the loading screen's teal,
    // square, `size` pixels wide, transparent around a rounded plate.
    static eng::TexturePtr AppIcon(int size);

private:
    eng::SpritePtr Cell(int index, const char* name, float border = 0);

    eng::TexturePtr atlas_;
    std::array<eng::SpritePtr, static_cast<size_t>(Icon::Count)> icons_{};
};
