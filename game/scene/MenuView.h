#pragma once

namespace eng {
class SceneObject;
class Transform;
}  // namespace eng
class CanvasMgr;
class MissionMgr;
class UiKit;

// The main menu: vitality and prop counters, the level map with the current level and its start
// button, the mode entries (challenge and arcade, locked until earned), and the round buttons of the
// menu's dialogs.
class MenuView {
public:
    static eng::SceneObject& Build(UiKit& kit, eng::Transform& parent, CanvasMgr& canvas,
                                   MissionMgr& missions);
};
