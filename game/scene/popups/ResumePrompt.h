#pragma once

namespace eng {
class Transform;
}
class ResumeMgr;
class UiKit;

// The panel that greets a player coming back to an unfinished level, over the laid-out level and its
// dialogs; the ResumeMgr that raises it lives on its root.
namespace ResumePrompt {

ResumeMgr& Build(UiKit& kit, eng::Transform& parent);

}  // namespace ResumePrompt
