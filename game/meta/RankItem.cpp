/*
 * Fills the widgets of one rank row, skipping those that are not set. The score form of Init runs
 * the level form first and then adds the time, so both share background, name, rank and score.
 */
#include "game/meta/RankItem.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/flow/GameMgr.h"

namespace {
void Write(eng::Text* t, const std::string& s) {
    if (t) t->SetText(s);
}
}  // namespace

void RankItem::Init(const eng::SpritePtr& sprite, int rank, const std::string& name, int levels) {
    if (img_Mask) img_Mask->SetSprite(sprite);
    Write(text_Name, name);
    Write(text_Rank, std::to_string(rank));
    Write(text_Score, std::to_string(levels));
}

void RankItem::Init(const eng::SpritePtr& sprite, int rank, const std::string& name, int time, int scores) {
    Init(sprite, rank, name, scores);
    Write(text_Time, GameMgr::GetTimeFormat(time));
}
