/*
 * Builds the resume prompt as a tree of UI objects and connects it to its manager. Build makes a
 * full-size root carrying ResumeMgr, and below it a Prompt child with the fade, the panel, the
 * texts and one button. The button's command is routed to ResumeMgr::Continue, and the manager
 * receives the Prompt object.
 */
#include "game/scene/popups/ResumePrompt.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/ResumeMgr.h"
#include "game/flow/ResumeTexts.h"
#include "game/scene/UiKit.h"
#include "game/ui/CommandButton.h"

using namespace UiAnchor;

namespace ResumePrompt {

ResumeMgr& Build(UiKit& kit, eng::Transform& parent) {
    eng::RectTransform& root = kit.Stretch("Resume", parent);
    auto* mgr = root.Owner().AddComponent<ResumeMgr>();

    eng::RectTransform& prompt = kit.Stretch("Prompt", root);
    kit.Backdrop("Fade", prompt, {0, 0, 0, 0.4f});
    // Low on the screen, so the heap it brings back shows above it.
    eng::RectTransform& body = kit.Panel("Content", prompt, {kCenter, {0, -400}, {780, 440}});
    eng::Image& ribbon = kit.Image("Ribbon", body, kit.art.pill, UiStyle::kOrange, {kTop, {0, 4}, {460, 96}});
    kit.Label("Title", ribbon.GetTransform(), ResumeTexts::kTitle, 46, UiStyle::kLight,
              {kCenter, {0, 2}, {440, 80}});
    kit.Label("Line", body, ResumeTexts::kLine, 38, UiStyle::kInk, {kCenter, {0, 30}, {700, 130}});
    UiKit::ButtonParts go = kit.Button("ResumeGame", body, "ResumeGame", ResumeTexts::kButton,
                                       UiStyle::kGreen, {kBottom, {0, 50}, {440, 124}});
    eng::Ref<ResumeMgr> self(mgr);
    // The click handler holds an eng::Ref and checks it on each press, so a press does nothing
    // once the reference reads null.
    go.command->dispatch = [self](const std::string&) {
        if (ResumeMgr* r = self.Get()) r->Continue();
    };
    // Only the Prompt child is switched off. ResumeMgr sits on the root above it, which stays
    // active.
    prompt.Owner().SetActive(false);
    mgr->obj_Prompt = &prompt.Owner();
    return *mgr;
}

}  // namespace ResumePrompt
