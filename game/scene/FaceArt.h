#pragma once

#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/graphics/Painter.h"

// Draws mahjong tile faces into cells of a texture. Every face gets the ivory ground and a soft inner
// border so faces read well at small sizes; suits use the traditional colours (green, red, blue).
class FaceArt {
public:
    // Draws UTF-8 text centred at a point with a pixel size and colour; bold thickens the strokes.
    using TextDrawer = std::function<void(eng::Painter&, const std::string& utf8, const eng::Vec2& centre,
                                          float pixelSize, const eng::Color& colour, bool bold)>;

    // What the player chose to see on the faces: a corner index on each, darker outlines and stronger
    // colours, the suits' hues told apart by shape too.
    struct Look {
        bool marks = false;
        bool contrast = false;
        bool safeSuits = false;
        bool operator==(const Look&) const = default;
    };
    enum class Hue { Red, Green, Blue };
    struct Palette {
        eng::Color green{0.09f, 0.50f, 0.30f, 1};
        eng::Color red{0.80f, 0.13f, 0.12f, 1};
        eng::Color blue{0.12f, 0.28f, 0.62f, 1};
        eng::Color ink{0.10f, 0.12f, 0.20f, 1};
        eng::Color edge{0.86f, 0.83f, 0.74f, 1};
        float edgeWidth = 0.018f;  // of the cell's width
    };

    FaceArt(eng::Painter& painter, TextDrawer text, const Look& look);
    // The suits' colours in a look (the arcade's kinds take them too).
    static Palette PaletteFor(const Look& look);

    // Cell rectangle in pixels (top-left origin).
    struct Cell {
        eng::Vec2 min, max;
        eng::Vec2 Size() const { return max - min; }
        eng::Vec2 At(float u, float v) const { return min + (max - min) * eng::Vec2(u, v); }
    };

    void Ground(const Cell& c);
    void Dots(const Cell& c, int n);
    void Bamboo(const Cell& c, int n);
    void Characters(const Cell& c, int n);
    void Wind(const Cell& c, int i);    // 0 east, 1 north, 2 south, 3 west
    void Dragon(const Cell& c, int i);  // 1 green, 2 red, 3 white
    void Flower(const Cell& c, int k);  // 1..4
    void Season(const Cell& c, int k);  // 1..4
    // The gift box with its word on the ribbon ("礼", or the English one).
    void Gift(const Cell& c, const std::string& word, float wordSize);
    void Back(const Cell& c);
    void Solid(const Cell& c, const eng::Color& colour);

private:
    void DotsArt(const Cell& c, int n);
    void BambooArt(const Cell& c, int n);
    void CharactersArt(const Cell& c, int n);
    void WindArt(const Cell& c, int i);
    void DragonArt(const Cell& c, int i);
    void FlowerArt(const Cell& c, int k);
    void SeasonArt(const Cell& c, int k);
    // Where the picture goes: the whole face, or clear of the corner mark.
    Cell ArtCell(const Cell& c) const;
    void Mark(const Cell& c, const char* text, const eng::Color& colour);
    eng::Color Colour(Hue h) const;
    void Dot(const eng::Vec2& centre, float r, Hue hue);
    void Stick(const eng::Vec2& centre, float height, float width, const eng::Color& colour);
    void Bird(const Cell& c);
    void Blossom(const eng::Vec2& centre, float r, const eng::Color& petal, int petals);
    void Corner(const Cell& c, int k, const eng::Color& colour);

    eng::Painter& p_;
    TextDrawer text_;
    Look look_;
    Palette pal_;
};
