#include "app/driver/SnapshotParts.h"

#include "engine/ui/Text.h"
#include "game/ui/CanvasMgr.h"

namespace Snapshot {

namespace {

void AddText(Json& texts, const char* field, const eng::Text* t) {
    if (t && t->IsActiveAndEnabled()) texts[field] = t->GetText();
}

}  // namespace

// The labels of the HUD and the open dialogs that are showing, keyed by their field name.
void AddTexts(Json& s) {
    const CanvasMgr* c = CanvasMgr::Instance;
    if (!c) return;
    Json texts = Json::object();
    AddText(texts, "text_Level", c->game_Info.text_Level);
    AddText(texts, "text_Remain", c->game_Info.text_Remain);
    AddText(texts, "text_Total", c->game_Info.text_Total);
    AddText(texts, "text_MenuLevel", c->menu_Info.text_MenuLevel);
    AddText(texts, "text_Vitality", c->menu_Info.text_Vitality);
    AddText(texts, "text_PropCount1", c->menu_Info.text_PropCount1);
    AddText(texts, "text_PropCount2", c->menu_Info.text_PropCount2);
    AddText(texts, "text_PropCount3", c->menu_Info.text_PropCount3);
    AddText(texts, "text_PropCount4", c->menu_Info.text_PropCount4);
    AddText(texts, "text_Version", c->load_Info.text_Version);
    s["texts"] = std::move(texts);
}

}  // namespace Snapshot
