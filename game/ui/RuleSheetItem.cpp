/*
 * Lays the rule rows out afresh at each enabling, from the markers in CanvasMgr's game_Info.
 */
#include "game/ui/RuleSheetItem.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/CanvasMgr.h"

void RuleSheetItem::OnEnable() {
    const CanvasMgr* canvas = CanvasMgr::Instance;
    if (!canvas) return;
    const Game_Info& g = canvas->game_Info;
    const eng::SceneObject* markers[4] = {g.obj_RuleChi, g.obj_RulePeng, g.obj_RuleGang, g.obj_RuleKezi};
    float y = top;
    int hidden = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        // A null slot takes no place in the stack and does not count as hidden, so it does not
        // shorten the card.
        if (!rows[i]) continue;
        const bool shown = markers[i] && markers[i]->ActiveSelf();
        rows[i]->SetActive(shown);
        if (!shown) {
            ++hidden;
            continue;
        }
        if (auto* rt = rows[i]->TransformAs<eng::RectTransform>())
            rt->SetAnchoredPosition({rt->AnchoredPosition().x, y});
        y -= pitch;
    }
    // With two rows hidden the height is 1080 - 2 * 138 = 804, and the shown rows stand at -250
    // and -388.
    if (card) card->SetSizeDelta({card->SizeDelta().x, cardHeight - pitch * static_cast<float>(hidden)});
}
