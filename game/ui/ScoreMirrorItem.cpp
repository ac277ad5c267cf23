/*
 * Polls the score on enabling and on each update, but rewrites the text only after a change.
 */
#include "game/ui/ScoreMirrorItem.h"

#include <string>

#include "engine/ui/Text.h"
#include "game/flow/DataMgr.h"

void ScoreMirrorItem::Refresh() {
    const int score = DataMgr::Game_Scores();
    if (!text || score == shown_) return;
    shown_ = score;
    text->SetText(std::to_string(score));
}
