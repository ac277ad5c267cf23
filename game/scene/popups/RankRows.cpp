/*
 * Lays out the rows and the caption band of the rank lists. Row and Header both take their column
 * positions from ColumnsOf, so captions stay above their values as long as both get the same style
 * width and time setting. Row creates the background and empty texts and returns a RankItem that
 * points at them; filling in the values is left to whoever holds that item.
 */
#include "game/scene/popups/RankRows.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/meta/RankItem.h"
#include "game/platform/LocalizationText.h"
#include "game/scene/UiKit.h"

using namespace UiAnchor;

namespace RankRows {

namespace {

// Column centres from the row's left edge, and widths.
struct Columns {
    float rank, rankWidth, name, nameWidth, time, timeWidth, value, valueWidth;
};

Columns ColumnsOf(const Style& s) {
    // Rank and name are measured from the left edge, time and value from the right, so a wider row
    // opens the gap after the name. At width 800 the columns cover 5 to 155, 165 to 445, 475 to
    // 625 and 635 to 785.
    if (s.withTime) return {80, 150, 165 + 140, 280, s.width - 250, 150, s.width - 90, 150};
    // The time column is zero here and must not be used; Row and Header check withTime before
    // reading it. At width 800 the name runs from 200 to 540 and the value from 590 to 790.
    return {95, 180, 200 + 170, 340, 0, 0, s.width - 110, 200};
}

// The box is 1.6 times the font size high, so a 34 point text gets about 54 units, centred on the
// row's middle line.
eng::Text& Cell(UiKit& kit, eng::Transform& row, const char* name, float x, float width, int size,
                const eng::Color& ink, eng::TextAnchor align = eng::TextAnchor::MiddleCenter) {
    return kit.Label(name, row, "", size, ink, {kLeft, {x, 0}, {width, size * 1.6f}}, align);
}

}  // namespace

std::array<eng::SpritePtr, 2> Sprites(const UiKit& kit) {
    return {kit.art.chip, kit.art.button};
}

RankItem& Row(UiKit& kit, eng::Transform& parent, const std::string& name, eng::Vec2 pos, const Style& style,
              const eng::SpritePtr& sprite, const eng::Color& tint) {
    eng::Image& bg = kit.Image(name, parent, sprite, tint, {kTop, pos, {style.width, style.height}});
    eng::Transform& row = bg.GetTransform();
    // The whole row fades as one (entrance clips).
    bg.GameObject().AddComponent<eng::CanvasGroup>();
    auto* item = bg.GameObject().AddComponent<RankItem>();
    item->img_Mask = &bg;
    const Columns c = ColumnsOf(style);
    item->text_Rank = &Cell(kit, row, "Rank", c.rank, c.rankWidth, style.fontSize - 2, style.ink);
    item->text_Name =
        &Cell(kit, row, "Name", c.name, c.nameWidth, style.fontSize, style.ink, eng::TextAnchor::MiddleLeft);
    // Without a time column text_Time is left unassigned, so code that fills the row must allow
    // for that.
    if (style.withTime)
        item->text_Time = &Cell(kit, row, "Time", c.time, c.timeWidth, style.fontSize - 2, style.ink);
    item->text_Score = &Cell(kit, row, "Score", c.value, c.valueWidth, style.fontSize, style.ink);
    return *item;
}

// Captions use their own size and ink, not the style's; the style supplies just the width and the
// choice of columns. The cells start empty and get their text by table key.
void Header(UiKit& kit, eng::Transform& parent, float y, const Style& style, const char* valueCaption) {
    eng::RectTransform& band = kit.Rect("Header", parent, {kTop, {0, y}, {style.width, 50}});
    const Columns c = ColumnsOf(style);
    const int size = 28;
    const eng::Color ink = UiStyle::kInkSoft;
    LocalizationText::Show(Cell(kit, band, "Rank", c.rank, c.rankWidth, size, ink), "rank.head_rank");
    LocalizationText::Show(
        Cell(kit, band, "Name", c.name, c.nameWidth, size, ink, eng::TextAnchor::MiddleLeft),
        "rank.head_player");
    if (style.withTime)
        LocalizationText::Show(Cell(kit, band, "Time", c.time, c.timeWidth, size, ink), "rank.head_time");
    LocalizationText::Show(Cell(kit, band, "Value", c.value, c.valueWidth, size, ink), valueCaption);
}

}  // namespace RankRows
