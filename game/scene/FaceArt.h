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

    FaceArt(eng::Painter& painter, TextDrawer text) : p_(painter), text_(std::move(text)) {}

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
    void Dot(const eng::Vec2& centre, float r, const eng::Color& colour);
    void Stick(const eng::Vec2& centre, float height, float width, const eng::Color& colour);
    void Bird(const Cell& c);
    void Blossom(const eng::Vec2& centre, float r, const eng::Color& petal, int petals);
    void Corner(const Cell& c, int k, const eng::Color& colour);

    eng::Painter& p_;
    TextDrawer text_;
};
