#include "game/scene/PopupPanels.h"

#include <iterator>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flow/ControlTool.h"
#include "game/flow/DataMgr.h"
#include "game/flow/GameMgr.h"
#include "game/flow/PopupItem.h"
#include "game/flow/PopupMgr.h"
#include "game/flow/PopupView.h"
#include "game/platform/ButtonMgr.h"
#include "game/platform/MusicManager.h"
#include "game/scene/HudArt.h"
#include "game/scene/HudWidgets.h"
#include "game/scene/UiKit.h"
#include "game/ui/CanvasMgr.h"
#include "game/ui/CommandButton.h"
#include "game/ui/CountdownItem.h"
#include "game/ui/LiveTextItem.h"
#include "game/ui/GridFlowItem.h"
#include "game/ui/MultiplierItem.h"
#include "game/ui/ParticleItem.h"
#include "game/ui/RuleSheetItem.h"
#include "game/ui/StarsItem.h"

namespace {

using namespace UiAnchor;
using Icon = UiArt::Icon;
using eng::Vec2;

struct Frame {
    eng::SceneObject* root = nullptr;
    PopupView* view = nullptr;
    eng::RectTransform* content = nullptr;
    eng::Text* title = nullptr;
    Vec2 size{0};
};

struct Choice {
    const char* command;
    const char* caption;
    eng::Color colour;
    Icon icon = Icon::Count;  // Count: none
};

class Builder {
public:
    Builder(UiKit& kit, eng::Transform& parent) : kit_(kit), parent_(parent) {}

    Frame Open(const char* name, GAME_POPUP type, const char* title, Vec2 size, const char* close) {
        Frame f;
        eng::RectTransform& root = kit_.Stretch(name, parent_);
        f.root = &root.Owner();
        f.size = size;
        eng::Image& fade = kit_.Backdrop("Fade", root, {0, 0, 0, 0});
        f.content = &kit_.Panel("Content", root, {kCenter, {0, 30}, size});
        eng::Image& ribbon =
            kit_.Image("Ribbon", *f.content, kit_.art.pill, UiStyle::kOrange, {kTop, {0, 4}, {460, 96}});
        f.title = &kit_.Label("Title", ribbon.GetTransform(), title, 46, UiStyle::kLight,
                              {kCenter, {0, 2}, {440, 80}});
        if (close)
            kit_.PlainIconButton("Close", *f.content, close, Icon::Close, {kTopRight, {-8, -8}, {100, 100}});
        f.view = root.Owner().AddComponent<PopupView>();
        f.view->type = type;
        f.view->fade = &fade;
        f.view->content = f.content;
        views_.push_back(f.view);
        pending_.push_back(f);
        return f;
    }

    eng::Text& Line(const Frame& f, const std::string& text, float y, int size = 38,
                    const eng::Color& colour = UiStyle::kInk) {
        return kit_.Label("Line", *f.content, text, size, colour,
                          {kCenter, {0, y}, {f.size.x - 120, size * 3.0f}});
    }

    eng::Image& Picture(const Frame& f, Icon icon, float y, float size = 220) {
        kit_.Image("Glow", *f.content, kit_.art.glow, {1, 0.86f, 0.5f, 0.6f},
                   {kCenter, {0, y}, {size * 1.5f, size * 1.5f}});
        return kit_.Icon("Picture", *f.content, icon, {kCenter, {0, y}, {size, size}});
    }

    // Buttons side by side along the bottom of the panel.
    std::vector<UiKit::ButtonParts> Row(const Frame& f, std::initializer_list<Choice> choices,
                                        float y = 120) {
        std::vector<UiKit::ButtonParts> out;
        const float n = static_cast<float>(choices.size());
        const float width = n > 1 ? std::min(340.0f, (f.size.x - 100) / n - 20) : 440;
        float x = -(n - 1) * (width + 24) * 0.5f;
        for (const Choice& c : choices) {
            // Three buttons in a row leave no room for icons beside their captions.
            const eng::SpritePtr icon = c.icon == Icon::Count || n > 2 ? nullptr : kit_.art.Get(c.icon);
            out.push_back(kit_.Button(c.command, *f.content, c.command, c.caption, c.colour,
                                      {kBottom, {x, y}, {width, 124}}, icon));
            x += width + 24;
        }
        return out;
    }

    // A titled panel with a picture, a line and its buttons.
    Frame Plain(const char* name, GAME_POPUP type, const char* title, const char* close, Icon icon,
                const char* line, std::initializer_list<Choice> choices, Vec2 size = {820, 780}) {
        Frame f = Open(name, type, title, size, close);
        Picture(f, icon, size.y * 0.5f - 250);
        Line(f, line, size.y * 0.5f - 470);
        if (choices.size() > 0) Row(f, choices);
        return f;
    }

    // Finishes every panel: the input blocker goes on top of its content, and the panel starts hidden.
    std::vector<PopupView*> Finish() {
        for (Frame& f : pending_) {
            eng::Image& blocker = kit_.Backdrop("Blocker", f.root->GetTransform(), {0, 0, 0, 0});
            blocker.GameObject().SetActive(false);
            f.view->mask = &blocker.GameObject();
            f.root->SetActive(false);
        }
        pending_.clear();
        return views_;
    }

    UiKit& kit() { return kit_; }

private:
    UiKit& kit_;
    eng::Transform& parent_;
    std::vector<PopupView*> views_;
    std::vector<Frame> pending_;
};

const Choice Green(const char* cmd, const char* caption, Icon icon = Icon::Count) {
    return {cmd, caption, UiStyle::kGreen, icon};
}
const Choice Orange(const char* cmd, const char* caption, Icon icon = Icon::Count) {
    return {cmd, caption, UiStyle::kOrange, icon};
}
const Choice Grey(const char* cmd, const char* caption) {
    return {cmd, caption, UiStyle::kGrey, Icon::Count};
}

// ---- panels with their own content ----

void SettingPanel(Builder& b, const HudArt& hud, MusicManager& music, PopupPanels::Built& out) {
    UiKit& kit = b.kit();
    Frame f = b.Open("Setting", GAME_POPUP::SETTING, "设置", {820, 1140}, "SettingClose");
    eng::RectTransform& c = *f.content;
    kit.Label("MusicLabel", c, "总音量", 40, UiStyle::kInk, {kTop, {-170, -170}, {300, 60}},
              eng::TextAnchor::MiddleLeft);
    eng::Ref<MusicManager> m(&music);
    UiKit::ButtonParts on = kit.Button("MusicOn", c, "MusicOff", "开启", UiStyle::kGreen,
                                       {kTop, {190, -170}, {240, 96}}, kit.art.Get(Icon::MusicOn));
    on.command->dispatch = [m](const std::string&) {
        if (m) m->setMusic(0);
    };
    UiKit::ButtonParts off = kit.Button("MusicOff", c, "MusicOn", "关闭", UiStyle::kGrey,
                                        {kTop, {190, -170}, {240, 96}}, kit.art.Get(Icon::MusicOff));
    off.command->dispatch = [m](const std::string&) {
        if (m) m->setMusic(1);
    };
    off.obj->SetActive(false);
    music.music_on = on.obj;
    music.music_off = off.obj;

    // The player's three switches, each with its caption.
    const char* captions[3] = {"音效", "音乐", "振动"};
    for (int t = 0; t < 3; ++t) {
        ControlTool* tool = HudWidgets::BuildControlToggle(kit.world, c, hud, static_cast<CONTROL_TYPE>(t));
        auto* rt = tool->GameObject().TransformAs<eng::RectTransform>();
        rt->SetAnchors(kTop, kTop);
        rt->SetAnchoredPosition({-220.0f + 220.0f * static_cast<float>(t), -310});
        kit.Label("Caption", tool->GetTransform(), captions[t], 34, UiStyle::kInk,
                  {kBottom, {0, -26}, {160, 46}});
        out.controls[static_cast<size_t>(t)] = tool;
    }
    kit.Image("Divider", c, kit.art.pill, {0.55f, 0.42f, 0.28f, 0.25f}, {kTop, {0, -450}, {680, 6}});

    // The channel's buttons: each decides on its first frame whether this channel has it, and the
    // ones shown close up.
    eng::RectTransform& grid = kit.Rect("Channel", c, {kTop, {0, -490}, {720, 400}, {0.5f, 1}});
    grid.Owner().AddComponent<GridFlowItem>();
    const struct {
        const char* name;
        const char* caption;
        Icon icon;
        ButtonMgr::BTN role;
        eng::Color colour;
    } roles[] = {
        {"Privacy", "隐私政策", Icon::Shield, ButtonMgr::BTN::YINSI, UiStyle::kBlue},
        {"Service", "联系客服", Icon::Headset, ButtonMgr::BTN::KEFU, UiStyle::kBlue},
        {"MoreGames", "更多游戏", Icon::More, ButtonMgr::BTN::MOREGAME, UiStyle::kPurple},
        {"Language", "切换语言", Icon::Globe, ButtonMgr::BTN::LANG, UiStyle::kPurple},
        {"RewardTest", "激励视频", Icon::Video, ButtonMgr::BTN::REWARD, UiStyle::kOrange},
        {"Exit", "退出游戏", Icon::Exit, ButtonMgr::BTN::EXIT, UiStyle::kRed},
    };
    for (size_t i = 0; i < std::size(roles); ++i) {
        UiKit::ButtonParts p = kit.Button(roles[i].name, grid, "", roles[i].caption, roles[i].colour,
                                          {kTop, {0, 0}, {320, 104}}, kit.art.Get(roles[i].icon));
        auto* role = p.obj->AddComponent<ButtonMgr>();
        role->name = roles[i].role;
        role->btn = p.button;
        eng::Ref<ButtonMgr> r(role);
        if (roles[i].role == ButtonMgr::BTN::LANG)
            p.button->onClick.AddListener([r] {
                if (r) r->changeLang();
            });
        if (roles[i].role == ButtonMgr::BTN::REWARD)
            p.button->onClick.AddListener([r] {
                if (r) r->clickReward();
            });
    }
    b.Row(f, {Orange("Home", "返回主页", Icon::Home), Green("SettingClose", "继续游戏", Icon::Next)});
}

void RulePanel(Builder& b, CanvasMgr&, PopupPanels::Built& out) {
    UiKit& kit = b.kit();
    Frame f = b.Open("Rule", GAME_POPUP::RULE, "游戏规则", {880, 1080}, nullptr);
    // The rules body pops in on its own: the tutorial's first step waits for it.
    eng::RectTransform& rules = kit.Stretch("Rules", *f.content, 40);
    auto* glow = rules.Owner().AddComponent<eng::Image>();
    glow->SetSprite(kit.art.glow);
    glow->SetColor({1, 0.96f, 0.86f, 1});
    glow->raycastTarget = false;
    eng::RectTransform& sheet = kit.Stretch("Sheet", rules);
    auto* item = rules.Owner().AddComponent<PopupItem>();
    item->content = &sheet;
    item->mask = glow;
    kit.Label("Intro", sheet, "点击麻将放入槽位，槽位里的麻将组成\n下面的组合就会消除，清空全部麻将即可过关",
              34, UiStyle::kInk, {kTop, {0, -110}, {760, 110}});
    const struct {
        const char* name;
        const char* mark;
        const char* text;
        eng::Color colour;
    } kinds[4] = {
        {"Chi", "吃", "一张数字牌与能接成顺子的牌", UiStyle::kGreen},
        {"Peng", "碰", "两张相同的牌（单张或双张）", UiStyle::kBlue},
        {"Gang", "杠", "两张相同的双张牌", UiStyle::kPurple},
        {"Kezi", "刻", "三张相同的单张牌", UiStyle::kOrange},
    };
    auto* rowsItem = sheet.Owner().AddComponent<RuleSheetItem>();
    rowsItem->top = -250;
    rowsItem->pitch = 138;
    for (int i = 0; i < 4; ++i) {
        eng::Image& row = kit.Image(kinds[i].name, sheet, kit.art.card, {1, 1, 1, 0.75f},
                                    {kTop, {0, -250 - 138.0f * static_cast<float>(i)}, {760, 120}});
        eng::Image& mark = kit.Image("Mark", row.GetTransform(), kit.art.circle, kinds[i].colour,
                                     {kLeft, {70, 0}, {92, 92}});
        kit.Label("Text", mark.GetTransform(), kinds[i].mark, 48, UiStyle::kLight,
                  {kCenter, {0, 2}, {92, 92}});
        kit.Label("Desc", row.GetTransform(), kinds[i].text, 36, UiStyle::kInk, {kLeft, {430, 0}, {560, 90}},
                  eng::TextAnchor::MiddleLeft);
        rowsItem->rows[static_cast<size_t>(i)] = &row.GameObject();
    }
    std::vector<UiKit::ButtonParts> row = b.Row(f, {Green("RuleClose", "继续游戏", Icon::Next)});
    out.ruleContinue = row[0].obj->TransformAs<eng::RectTransform>();
}

void PropPanel(Builder& b, CanvasMgr& canvas, PopupPanels::Built& out) {
    UiKit& kit = b.kit();
    Frame f = b.Open("Prop", GAME_POPUP::PROP, "道具", {820, 860}, "PropClose");
    f.root->GetTransform().Find("Content/Close")->Owner().GetComponent<CommandButton>()->dispatch =
        CommandButton::PropClick();
    const struct {
        Icon icon;
        const char* name;
        const char* text;
    } props[4] = {
        {Icon::Prop1, "自动消除", "自动帮你消除两组麻将"},
        {Icon::Prop2, "重新洗牌", "把剩下的麻将重新倒入牌堆"},
        {Icon::Prop3, "延长时间", "倒计时增加 60 秒"},
        {Icon::Prop4, "冻结连击", "30 秒内连击不会中断"},
    };
    for (int i = 0; i < 4; ++i) {
        const std::string n = std::to_string(i + 1);
        eng::RectTransform& page = kit.Stretch("Page" + n, *f.content);
        kit.Image("Glow", page, kit.art.glow, {1, 0.86f, 0.5f, 0.6f}, {kTop, {0, -270}, {320, 320}});
        kit.Icon("Icon", page, props[i].icon, {kTop, {0, -270}, {220, 220}});
        kit.Label("Name", page, props[i].name, 52, UiStyle::kInk, {kTop, {0, -440}, {600, 70}});
        kit.Label("Desc", page, props[i].text, 36, UiStyle::kInkSoft, {kTop, {0, -520}, {700, 60}});
        UiKit::ButtonParts use =
            kit.Button("Use", page, "UseProp_" + n, "使用", UiStyle::kGreen, {kBottom, {0, 120}, {440, 124}});
        // Using a prop closes its page first; the prop's own effect resumes play.
        use.command->dispatch = [](const std::string& name) {
            PopupMgr::Hide(GAME_POPUP::PROP, false);
            if (CanvasMgr::Instance) CanvasMgr::Instance->Prop_Click(name);
        };
        UiKit::ButtonParts get = kit.Button("Get", page, "GetProp_" + n, "看视频获取", UiStyle::kOrange,
                                            {kBottom, {0, 120}, {440, 124}}, kit.art.Get(Icon::Video));
        get.command->dispatch = CommandButton::PropClick();
        get.obj->SetActive(false);
        if (i > 0) page.Owner().SetActive(false);
        if (i == 0) out.propUse = use.obj->TransformAs<eng::RectTransform>();
        Game_Prop& p = canvas.props[static_cast<size_t>(i)];
        p.obj_Content = &page.Owner();
        p.obj_Use = use.obj;
        p.obj_Get = get.obj;
    }
}

// The revive offer: why play stopped and what the video buys.
void SelectedPanel(Builder& b, CanvasMgr& canvas) {
    UiKit& kit = b.kit();
    Frame f = b.Open("Selected", GAME_POPUP::SELECTED, "复活机会", {820, 900}, nullptr);
    Select_Info& s = canvas.select_Info;
    s.text_Titles = &b.Line(f, "空槽满了", 300, 60, UiStyle::kRed);
    const struct {
        const char* name;
        Icon icon;
        const char* line;
    } offers[2] = {{"Redeal", Icon::Prop2, "看视频免费重新洗牌，继续本关"},
                   {"MoreTime", Icon::Prop3, "看视频增加 60 秒，继续本关"}};
    for (int i = 0; i < 2; ++i) {
        eng::RectTransform& page = kit.Stretch(offers[i].name, *f.content);
        kit.Image("Glow", page, kit.art.glow, {1, 0.86f, 0.5f, 0.6f}, {kCenter, {0, 60}, {330, 330}});
        kit.Icon("Icon", page, offers[i].icon, {kCenter, {0, 60}, {220, 220}});
        kit.Label("Line", page, offers[i].line, 38, UiStyle::kInk, {kCenter, {0, -120}, {720, 60}});
        s.obj_Props[static_cast<size_t>(i)] = &page.Owner();
    }
    s.obj_Props[1]->SetActive(false);
    b.Row(f, {Grey("SelectCancle", "放弃"), Orange("SelectReward", "看视频复活", Icon::Video)});
}

// The level list's entrance: the trophy nods.
eng::ClipPtr RankEntrance(const char* name) {
    auto clip = eng::MakeClip(name, 0.6f);
    clip->AddTrack("Picture", eng::AnimProperty::LocalScale)
        .Key(0, eng::Vec3(0.6f), eng::KeyInterpolation::Smooth)
        .Key(0.35f, eng::Vec3(1.15f), eng::KeyInterpolation::Smooth)
        .Key(0.6f, eng::Vec3(1));
    return clip;
}

// A page of the result popup: its own panel and title ribbon (the pages differ in size).
eng::RectTransform& ResultPage(UiKit& kit, eng::Transform& parent, const char* name, eng::Vec2 size,
                               const eng::Color& ribbon, eng::Text*& title, const char* text) {
    eng::RectTransform& page = kit.Panel(name, parent, {kCenter, {0, 0}, size});
    eng::Image& band = kit.Image("Ribbon", page, kit.art.pill, ribbon, {kTop, {0, 4}, {480, 100}});
    title = &kit.Label("Title", band.GetTransform(), text, 48, UiStyle::kLight, {kCenter, {0, 2}, {460, 84}});
    return page;
}

// The ranking panel's clips: the trophy pops in (and the earned stars fly into the score); a place
// among the first three stamps its medal.
eng::ClipPtr RankDefault() {
    auto clip = eng::MakeClip("ScoreRanking_Default", 0.3f);
    clip->AddTrack("Trophy", eng::AnimProperty::LocalScale)
        .Key(0, eng::Vec3(0.3f), eng::KeyInterpolation::Smooth)
        .Key(0.2f, eng::Vec3(1.12f), eng::KeyInterpolation::Smooth)
        .Key(0.3f, eng::Vec3(1));
    clip->AddTrack("Score", eng::AnimProperty::LocalScale).Key(0, eng::Vec3(0.6f)).Key(0.3f, eng::Vec3(1));
    for (int m = 1; m <= 3; ++m)
        clip->AddTrack("Medal" + std::to_string(m), eng::AnimProperty::Active)
            .Key(0, 0, eng::KeyInterpolation::Step);
    clip->AddEvent(0.3f, "ScoreStars", [](eng::SceneObject&) {
        const GameMgr* g = GameMgr::Instance;
        if (g && g->stars && g->countdown) g->stars->Show_Stars(g->countdown->stars);
    });
    return clip;
}

eng::ClipPtr RankPlace(int place) {
    auto clip = eng::MakeClip("ScoreRanking_No" + std::to_string(place), 0.5f);
    for (int m = 1; m <= 3; ++m)
        clip->AddTrack("Medal" + std::to_string(m), eng::AnimProperty::Active)
            .Key(0, m == place ? 1.0f : 0.0f, eng::KeyInterpolation::Step);
    const std::string medal = "Medal" + std::to_string(place);
    clip->AddTrack(medal, eng::AnimProperty::LocalScale)
        .Key(0, eng::Vec3(2.4f), eng::KeyInterpolation::Smooth)
        .Key(0.3f, eng::Vec3(0.9f), eng::KeyInterpolation::Smooth)
        .Key(0.5f, eng::Vec3(1));
    clip->AddTrack(medal, eng::AnimProperty::Alpha).Key(0, 0).Key(0.25f, 1);
    return clip;
}

// Stars 1..k light up one after another; the others stay dark.
eng::ClipPtr ResultStars(int k) {
    auto clip = eng::MakeClip("ResultStars_" + std::to_string(k), 0.3f + 0.3f * static_cast<float>(k));
    for (int i = 0; i < 3; ++i) {
        const std::string gold = "Stars/Star" + std::to_string(i + 1) + "/Gold";
        const float at = 0.15f + 0.3f * static_cast<float>(i);
        if (i >= k) {
            clip->AddTrack(gold, eng::AnimProperty::Active).Key(0, 0, eng::KeyInterpolation::Step);
            continue;
        }
        clip->AddTrack(gold, eng::AnimProperty::Active)
            .Key(0, 0, eng::KeyInterpolation::Step)
            .Key(at, 1, eng::KeyInterpolation::Step);
        clip->AddTrack(gold, eng::AnimProperty::LocalScale)
            .Key(at, eng::Vec3(2.0f), eng::KeyInterpolation::Smooth)
            .Key(at + 0.18f, eng::Vec3(0.92f), eng::KeyInterpolation::Smooth)
            .Key(at + 0.3f, eng::Vec3(1));
    }
    return clip;
}

// A caption over a value of the level just played.
void StatPlate(UiKit& kit, eng::Transform& parent, const char* name, const char* caption, float x,
               std::function<std::string()> value) {
    eng::Image& plate = kit.Image(name, parent, kit.art.card, {0.98f, 0.90f, 0.74f, 1}, {kTop, {x, -820}, {320, 150}});
    kit.Label("Caption", plate.GetTransform(), caption, 32, UiStyle::kInkSoft, {kCenter, {0, 34}, {300, 44}});
    eng::Text& t = kit.Label("Value", plate.GetTransform(), "", 50, UiStyle::kInk, {kCenter, {0, -22}, {300, 64}});
    auto* live = t.GameObject().AddComponent<LiveTextItem>();
    live->text = &t;
    live->source = std::move(value);
}

void RankingPanel(UiKit& kit, const HudArt& hud, eng::Transform& win, Result_Info& r, PopupPanels::Built& out) {
    eng::RectTransform& rank = kit.Stretch("Ranking", win);
    r.obj_WinRank = &rank.Owner();
    eng::RectTransform& trophy = kit.Rect("Trophy", rank, {kTop, {0, -310}, {300, 300}});
    kit.Image("Glow", trophy, kit.art.glow, {1, 0.86f, 0.45f, 0.8f}, {kCenter, {0, 0}, {440, 440}});
    kit.Icon("Icon", trophy, Icon::Trophy, {kCenter, {0, 0}, {270, 270}});
    const char* places[3] = {"第1名", "第2名", "第3名"};
    const eng::Color medals[3] = {UiStyle::kGold, {0.78f, 0.80f, 0.84f, 1}, {0.82f, 0.52f, 0.30f, 1}};
    for (int m = 0; m < 3; ++m) {
        eng::Image& medal = kit.Image("Medal" + std::to_string(m + 1), rank, kit.art.circle, medals[m],
                                      {kTop, {245, -250}, {150, 150}});
        medal.GetTransform().SetLocalEulerAngles({0, 0, -12});
        kit.Image("Rim", medal.GetTransform(), kit.art.circle, {1, 1, 1, 0.35f}, {kCenter, {0, 0}, {124, 124}});
        kit.Label("Text", medal.GetTransform(), places[m], 36, UiStyle::kLight, {kCenter, {0, 2}, {140, 50}});
        medal.GameObject().SetActive(false);
    }
    kit.Label("Caption", rank, "本局得分", 40, UiStyle::kInkSoft, {kTop, {0, -520}, {400, 56}});
    eng::Text& score = kit.Label("Score", rank, "0", 120, UiStyle::kOrange, {kTop, {0, -625}, {500, 140}});
    auto* outline = score.GameObject().AddComponent<eng::Outline>();
    outline->effectColor = {0.55f, 0.30f, 0.05f, 0.6f};
    outline->effectDistance = {3, -3};
    auto* live = score.GameObject().AddComponent<LiveTextItem>();
    live->text = &score;
    live->source = [] { return std::to_string(DataMgr::Game_Scores()); };
    StatPlate(kit, rank, "Time", "用时", -180, [] { return GameMgr::GetLevelTime(); });
    StatPlate(kit, rank, "Stage", "关卡", 180, [] {
        return GameMgr::CompareMode(GAME_MODE::CHALLENGE) ? std::string("每日挑战")
                                                          : "第 " + std::to_string(DataMgr::Level()) + " 关";
    });
    // The earned stars burst from the trophy and land on the score, one point each.
    eng::RectTransform& burst = kit.Rect("StarBurst", rank, {kTop, {0, -310}, {10, 10}});
    out.stars = HudWidgets::BuildStars(kit.world, burst, hud, 10, &score.GetTransform());
    kit.Button("RankContinue", rank, "RankContinue", "继续", UiStyle::kGreen, {kBottom, {0, 110}, {440, 124}},
               kit.art.Get(Icon::Next));
    r.ani_ScoreRanking = rank.Owner().AddComponent<eng::Animation>();
    r.ani_ScoreRanking->AddClip(RankDefault());
    for (int m = 1; m <= 3; ++m) r.ani_ScoreRanking->AddClip(RankPlace(m));
}

std::vector<UiKit::ButtonParts> ButtonRow(UiKit& kit, eng::Transform& parent, float width,
                                          std::initializer_list<Choice> choices, float y) {
    std::vector<UiKit::ButtonParts> out;
    const float n = static_cast<float>(choices.size());
    const float w = std::min(340.0f, (width - 100) / n - 20);
    float x = -(n - 1) * (w + 24) * 0.5f;
    for (const Choice& c : choices) {
        const eng::SpritePtr icon = c.icon == Icon::Count || n > 2 ? nullptr : kit.art.Get(c.icon);
        out.push_back(
            kit.Button(c.command, parent, c.command, c.caption, c.colour, {kBottom, {x, y}, {w, 124}}, icon));
        x += w + 24;
    }
    return out;
}

void ResultDetails(UiKit& kit, const HudArt& hud, eng::Transform& win, Result_Info& r,
                   PopupPanels::Built& out, float width) {
    eng::RectTransform& result = kit.Stretch("Result", win);
    r.obj_WinResult = &result.Owner();
    eng::RectTransform& stars = kit.Rect("Stars", result, {kTop, {0, -250}, {600, 200}});
    for (int i = 0; i < 3; ++i) {
        const float x = -200.0f + 200.0f * static_cast<float>(i);
        const float size = i == 1 ? 190.0f : 160.0f;
        eng::RectTransform& slot = kit.Rect("Star" + std::to_string(i + 1), stars,
                                            {kCenter, {x, i == 1 ? 24.0f : 0.0f}, eng::Vec2(size)});
        eng::Image& dark = kit.Image("Dark", slot, hud.star, {0.32f, 0.27f, 0.24f, 0.55f},
                                     {kCenter, {0, 0}, eng::Vec2(size)});
        (void)dark;
        eng::Image& gold =
            kit.Image("Gold", slot, hud.star, eng::Color::White(), {kCenter, {0, 0}, eng::Vec2(size)});
        gold.GameObject().SetActive(false);
    }
    r.ani_Stars = result.Owner().AddComponent<eng::Animation>();
    for (int k = 0; k <= 3; ++k) r.ani_Stars->AddClip(ResultStars(k));
    r.text_Timer =
        &kit.Label("Time", result, "用时: 00:00", 42, UiStyle::kInk, {kTop, {-150, -410}, {360, 60}});
    r.text_Rank = &kit.Label("Rank", result, "排名: 1", 42, UiStyle::kInk, {kTop, {150, -410}, {360, 60}});
    r.text_RankTips = &kit.Label("RankTips", result, "", 32, UiStyle::kInkSoft, {kTop, {0, -470}, {760, 50}});

    eng::Image& plate = kit.Image("WheelPlate", result, kit.art.card, {0.98f, 0.90f, 0.74f, 1},
                                  {kTop, {0, -720}, {760, 380}});
    kit.Label("Caption", plate.GetTransform(), "幸运转盘", 34, UiStyle::kInkSoft,
              {kTop, {0, -34}, {300, 46}});
    out.multiplier = HudWidgets::BuildMultiplier(kit.world, plate.GetTransform(), hud);
    out.multiplier->GameObject().TransformAs<eng::RectTransform>()->SetAnchoredPosition({0, -26});
    UiKit::ButtonParts reward =
        kit.Button("MultiplierReward", result, "MultiplierReward", "看视频领取道具", UiStyle::kOrange,
                   {kTop, {0, -980}, {500, 120}}, kit.art.Get(Icon::Video));
    r.obj_RewardBtn = reward.obj;

    eng::RectTransform& levelBtns = kit.Stretch("LevelBtns", result);
    ButtonRow(kit, levelBtns, width,
              {{"Home", "主页", UiStyle::kBlue, Icon::Home},
               Orange("Retry", "重玩", Icon::Retry),
               Green("Next", "下一关", Icon::Next)},
              110);
    r.obj_LevelBtns = &levelBtns.Owner();
    eng::RectTransform& challengeBtns = kit.Stretch("ChallengeBtns", result);
    ButtonRow(kit, challengeBtns, width,
              {{"Home", "返回主页", UiStyle::kBlue, Icon::Home}, Orange("Retry", "再次挑战", Icon::Retry)},
              110);
    r.obj_ChallengeBtns = &challengeBtns.Owner();
    challengeBtns.Owner().SetActive(false);
}

void ResultPanel(Builder& b, const HudArt& hud, CanvasMgr& canvas, PopupPanels::Built& out) {
    UiKit& kit = b.kit();
    // The frame's own body stays out of sight: each page brings a panel of its size.
    constexpr eng::Vec2 kWin{900, 1360};
    Frame f = b.Open("Result", GAME_POPUP::RESULT, "关卡结算", kWin, nullptr);
    for (const char* part : {"Shadow", "Body", "Ribbon"}) f.content->Find(part)->Owner().SetActive(false);
    Result_Info& r = canvas.result_Info;

    eng::RectTransform& win =
        ResultPage(kit, *f.content, "Win", kWin, UiStyle::kOrange, r.text_WinTitles, "恭喜通关");
    r.obj_Win = &win.Owner();
    RankingPanel(kit, hud, win, r, out);
    ResultDetails(kit, hud, win, r, out, kWin.x);
    r.obj_WinResult->SetActive(false);
    r.obj_CancleBtn =
        kit.PlainIconButton("Close", win, "Home", Icon::Close, {kTopRight, {-8, -8}, {100, 100}}).obj;
    r.obj_CancleBtn->SetActive(false);

    eng::RectTransform& fail = ResultPage(kit, *f.content, "Fail", {840, 900}, {0.42f, 0.52f, 0.66f, 1},
                                          r.text_FailTitles, "闯关失败");
    r.obj_Fail = &fail.Owner();
    kit.Image("Glow", fail, kit.art.glow, {0.7f, 0.8f, 1, 0.5f}, {kTop, {0, -290}, {340, 340}});
    eng::Image& heart = kit.Icon("Heart", fail, Icon::Heart, {kTop, {0, -290}, {220, 220}});
    heart.SetColor({0.62f, 0.62f, 0.66f, 1});
    kit.Label("Line", fail, "差一点就成功了，再来一次吧！", 40, UiStyle::kInk, {kTop, {0, -500}, {740, 60}});
    ButtonRow(kit, fail, 840,
              {{"Home", "主页", UiStyle::kBlue, Icon::Home}, Orange("Retry", "再来一次", Icon::Retry)}, 110);
    fail.Owner().SetActive(false);
}

void ClaimPanel(Builder& b, const char* name, GAME_POPUP type, const char* title, const char* close,
                Icon icon, const char* line, const char* claim, Installed_Info* installed,
                CommonUse_Info* common) {
    Frame f = b.Plain(name, type, title, close, icon, line, {});
    std::vector<UiKit::ButtonParts> row = b.Row(f, {Green(claim, "前往领取")});
    if (installed) {
        installed->receiveBtn = row[0].button;
        installed->receiveText = row[0].label;
    }
    if (common) {
        common->receiveBtn = row[0].button;
        common->receiveText = row[0].label;
    }
}

void BoxPanel(Builder& b, CanvasMgr& canvas) {
    UiKit& kit = b.kit();
    Frame f = b.Open("Box", GAME_POPUP::BOX, "关卡宝箱", {820, 860}, "BoxClose");
    BoxReward_Info& box = canvas.boxReward_Info;
    box.textTile = f.title;
    kit.Image("Glow", *f.content, kit.art.glow, {1, 0.86f, 0.5f, 0.6f}, {kTop, {0, -290}, {360, 360}});
    box.levelReward =
        &kit.Icon("LevelReward", *f.content, Icon::Chest, {kTop, {0, -290}, {260, 260}}).GameObject();
    box.starReward =
        &kit.Icon("StarReward", *f.content, Icon::StarChest, {kTop, {0, -290}, {260, 260}}).GameObject();
    box.completedText = &b.Line(f, "宝箱可以打开了！", -110, 42).GameObject();
    box.unCompletedText =
        &b.Line(f, "继续通关，集满进度即可打开宝箱", -110, 38, UiStyle::kInkSoft).GameObject();
    eng::RectTransform& buttons = kit.Stretch("Buttons", *f.content);
    box.buttons = &buttons.Owner();
    Frame inner = f;
    inner.content = &buttons;
    b.Row(inner, {Green("BoxReward", "领取"), Orange("BoxDouble", "双倍领取", Icon::Video)});
    // As a level box that cannot be opened yet until the box button says otherwise.
    box.starReward->SetActive(false);
    box.completedText->SetActive(false);
    box.buttons->SetActive(false);
}

void DailyPanel(Builder& b) {
    UiKit& kit = b.kit();
    Frame f = b.Open("Daily", GAME_POPUP::DAILY, "七日签到", {900, 900}, "DailyClose");
    for (int d = 0; d < 7; ++d) {
        const Vec2 at = d < 4 ? Vec2(-285.0f + 190.0f * static_cast<float>(d), -230)
                              : Vec2(-190.0f + 190.0f * static_cast<float>(d - 4), -430);
        eng::Image& chip = kit.Image("Day" + std::to_string(d + 1), *f.content, kit.art.card,
                                     {1, 0.93f, 0.78f, 1}, {kTop, at, {170, 180}});
        kit.Label("Day", chip.GetTransform(), "第" + std::to_string(d + 1) + "天", 30, UiStyle::kInkSoft,
                  {kTop, {0, -30}, {170, 40}});
        kit.Icon("Gift", chip.GetTransform(), d == 6 ? Icon::Chest : Icon::Gift,
                 {kCenter, {0, -14}, {100, 100}});
    }
    b.Row(f, {Green("DailyReward", "领取"), Orange("DailyDouble", "双倍领取", Icon::Video)});
}

void ShopPanel(Builder& b) {
    UiKit& kit = b.kit();
    Frame f = b.Open("Shop", GAME_POPUP::SHOP, "道具商店", {880, 920}, "ShopClose");
    const struct {
        Icon icon;
        const char* name;
    } items[4] = {{Icon::Prop1, "自动消除"},
                  {Icon::Prop2, "重新洗牌"},
                  {Icon::Prop3, "延长时间"},
                  {Icon::Prop4, "冻结连击"}};
    for (int i = 0; i < 4; ++i) {
        eng::Image& row = kit.Image("Item" + std::to_string(i + 1), *f.content, kit.art.card, {1, 1, 1, 0.8f},
                                    {kTop, {0, -170 - 200.0f * static_cast<float>(i)}, {780, 176}});
        kit.Icon("Icon", row.GetTransform(), items[i].icon, {kLeft, {90, 0}, {130, 130}});
        kit.Label("Name", row.GetTransform(), items[i].name, 42, UiStyle::kInk, {kLeft, {300, 22}, {240, 60}},
                  eng::TextAnchor::MiddleLeft);
        kit.Label("Amount", row.GetTransform(), "× 3", 34, UiStyle::kInkSoft, {kLeft, {300, -34}, {240, 50}},
                  eng::TextAnchor::MiddleLeft);
        const std::string cmd = "ShopProp" + std::to_string(i + 1);
        kit.Button("Get", row.GetTransform(), cmd, "免费", UiStyle::kOrange, {kRight, {-140, 0}, {230, 100}},
                   kit.art.Get(Icon::Video));
    }
}

void ArcadeRulePanel(Builder& b, CanvasMgr& canvas) {
    UiKit& kit = b.kit();
    Frame f = b.Open("ArcadeRule", GAME_POPUP::ARCADERULE, "休闲模式", {860, 900}, nullptr);
    const struct {
        Icon icon;
        const char* text;
    } falls[2] = {
        {Icon::Ingot, "交换相邻方块，三个相同连成一线即可消除；\n把落下的元宝推进收集口，收满就过关"},
        {Icon::Stone, "交换相邻方块，三个相同连成一线即可消除；\n把落下的石块推进收集口，收满就过关"}};
    for (int i = 0; i < 2; ++i) {
        eng::RectTransform& page = kit.Stretch(i == 0 ? "Ingots" : "Stones", *f.content);
        kit.Icon("Arcade", page, Icon::Arcade, {kTop, {-120, -280}, {200, 200}});
        kit.Icon("Fall", page, falls[i].icon, {kTop, {120, -280}, {200, 200}});
        kit.Label("Text", page, falls[i].text, 36, UiStyle::kInk, {kTop, {0, -500}, {760, 140}});
        canvas.arcade_Info.obj_Rules[static_cast<size_t>(i)] = &page.Owner();
    }
    b.Row(f, {Green("RuleClose", "开始", Icon::Next)});
}

void ArcadeResultPanel(Builder& b, CanvasMgr& canvas) {
    UiKit& kit = b.kit();
    Frame f = b.Open("ArcadeResult", GAME_POPUP::ARCADERESULT, "休闲模式", {860, 980}, "Home");
    Arcade_Info& a = canvas.arcade_Info;
    eng::RectTransform& win = kit.Stretch("Win", *f.content);
    kit.Label("Title", win, "挑战成功", 64, UiStyle::kGreen, {kTop, {0, -150}, {600, 90}});
    const Icon rewards[5] = {Icon::Prop1, Icon::Prop2, Icon::Prop2, Icon::Prop2, Icon::Heart};
    for (int i = 0; i < 5; ++i) {
        eng::Image& r =
            kit.Icon("Reward" + std::to_string(i), win, rewards[i], {kTop, {0, -330}, {200, 200}});
        r.GameObject().SetActive(false);
        a.obj_Rewards[static_cast<size_t>(i)] = &r.GameObject();
    }
    a.text_RewardDesc =
        &kit.Label("Desc", win, "获得奖励：", 40, UiStyle::kInk, {kTop, {0, -500}, {700, 60}});
    a.obj_Win = &win.Owner();
    eng::RectTransform& fail = kit.Stretch("Fail", *f.content);
    kit.Label("Title", fail, "挑战失败", 64, UiStyle::kRed, {kTop, {0, -150}, {600, 90}});
    kit.Icon("Stone", fail, Icon::Stone, {kTop, {0, -340}, {200, 200}});
    fail.Owner().SetActive(false);
    a.obj_Fail = &fail.Owner();
    std::vector<UiKit::ButtonParts> row = b.Row(
        f, {{"Home", "主页", UiStyle::kBlue, Icon::Home}, Orange("ArcadeDouble", "双倍奖励", Icon::Video)});
    a.obj_Double = row[1].obj;
}

void ArcadeSelectedPanel(Builder& b, CanvasMgr& canvas) {
    UiKit& kit = b.kit();
    Frame f = b.Open("ArcadeSelected", GAME_POPUP::ARCADESELECTED, "时间到了", {820, 820}, nullptr);
    Arcade_Info& a = canvas.arcade_Info;
    eng::Image& track =
        kit.Image("Track", *f.content, kit.art.pill, {0, 0, 0, 0.25f}, {kTop, {0, -230}, {400, 40}});
    eng::Image& fill =
        kit.Image("Fill", track.GetTransform(), kit.art.pill, UiStyle::kGold, {kCenter, {0, 0}, {400, 40}});
    fill.type = eng::Image::Type::Filled;
    fill.SetFillAmount(0);
    a.img_CurrFill = &fill;
    eng::RectTransform& flagAt = kit.Rect("FlagAt", track.GetTransform(), {kLeft, {0, 0}, {0, 0}});
    eng::RectTransform& flag = kit.Rect("Flag", flagAt, {kCenter, {0, 0}, {0, 0}});
    kit.Icon("Star", flag, Icon::Star, {kCenter, {0, 34}, {60, 60}});
    a.obj_CurrFlag = &flag;
    a.text_CurrFill = &b.Line(f, "石块数量：0", 90, 40);
    a.text_CurrDesc = &b.Line(f, "", -10, 38, UiStyle::kInkSoft);
    b.Row(f, {Grey("ArcadeSelectCancle", "放弃"), Orange("ArcadeSelectReward", "看视频加时", Icon::Video)});
}

}  // namespace

PopupPanels::Built PopupPanels::Build(UiKit& kit, const HudArt& hud, eng::Transform& parent,
                                      CanvasMgr& canvas, MusicManager& music) {
    Built out;
    eng::RectTransform& root = kit.Stretch("Popups", parent);
    out.popups = root.Owner().AddComponent<PopupMgr>();
    eng::Image& shared = kit.Backdrop("SharedMask", root, {0, 0, 0, 0});
    shared.GameObject().SetActive(false);
    out.popups->mask = &shared;

    Builder b(kit, root);
    SettingPanel(b, hud, music, out);
    b.Plain("TimeGift", GAME_POPUP::TIMEGIFT, "限时礼包", "GiftClose", Icon::Gift,
            "看一段视频，四种道具各领一个", {Orange("GiftReward", "免费领取", Icon::Video)});
    b.Plain("Gift1", GAME_POPUP::GIFT_1, "超值礼包", "Gift1Close", Icon::Gift, "看一段视频，领取超值道具礼包",
            {Orange("Gift1Reward", "免费领取", Icon::Video)});
    b.Plain("Gift2", GAME_POPUP::GIFT_2, "幸运礼包", "Gift2Close", Icon::Gift, "恭喜获得一次幸运礼包机会",
            {Orange("Gift2Reward", "免费领取", Icon::Video)});
    b.Plain("Mission", GAME_POPUP::MISSION, "每日任务", "MissionClose", Icon::Mission,
            "完成每日任务和成就，领取道具奖励", {});
    ShopPanel(b);
    {
        Frame rank = b.Plain("LevelRank", GAME_POPUP::LEVELRANK, "关卡排行", "RankingClose", Icon::Trophy,
                             "和全国玩家比一比闯关进度", {});
        eng::Animation* ani = rank.content->Owner().AddComponent<eng::Animation>();
        for (const char* name : {"LevelRanking_No4", "LevelRanking_No8"}) ani->AddClip(RankEntrance(name));
        canvas.menu_Info.ani_LevelRank = ani;
    }
    RulePanel(b, canvas, out);
    PropPanel(b, canvas, out);
    {
        Frame lvup = b.Plain("LvUp", GAME_POPUP::LVUP, "难度升级", nullptr, Icon::Star,
                             "恭喜完成新手教程！\n正式关卡马上开始", {}, {780, 640});
        // The burst plays (with its sound) each time the panel opens.
        out.levelUp = HudWidgets::BuildLevelUpEffect(kit.world, *lvup.content, hud);
        auto* fx = out.levelUp->GameObject().TransformAs<eng::RectTransform>();
        fx->SetAnchoredPosition({0, 70});
        fx->SetLocalScale(eng::Vec3(0.8f));
        out.levelUp->GameObject().SetActive(true);
    }
    SelectedPanel(b, canvas);
    ResultPanel(b, hud, canvas, out);
    b.Plain("TimeRank", GAME_POPUP::TIMERANK, "时间排行", "TimeRankClose", Icon::Prop3,
            "看看谁的通关速度最快", {});
    ClaimPanel(b, "Installed", GAME_POPUP::INSTALLED, "桌面奖励", "InstallClose", Icon::Install,
               "把游戏添加到桌面，领取两种道具各两个", "GetInstallReward", &canvas.installed_Info, nullptr);
    ClaimPanel(b, "CommonUse", GAME_POPUP::COMMONUSE, "常用奖励", "CommonUseClose", Icon::Shortcut,
               "把游戏设为常用，领取两种道具各两个", "GetCommonUse", nullptr, &canvas.commomUse_Info);
    b.Plain("Vitality", GAME_POPUP::VITALITY, "体力不足", "VitalityClose", Icon::Heart,
            "看一段视频，立即获得 3 点体力", {Orange("VitalityReward", "免费领取", Icon::Video)});
    b.Plain("FirstGift", GAME_POPUP::FIRSTGIFT, "新手礼包", "FirstClose", Icon::Gift,
            "新手专享：四种道具各领一个", {Orange("FirstReward", "免费领取", Icon::Video)});
    DailyPanel(b);
    BoxPanel(b, canvas);
    ArcadeRulePanel(b, canvas);
    ArcadeResultPanel(b, canvas);
    ArcadeSelectedPanel(b, canvas);
    b.Plain("ArcadeMode", GAME_POPUP::ARCADEMODE, "休闲模式", "ArcadeCancle", Icon::Arcade,
            "全新休闲模式已经解锁，快去试试吧！",
            {Grey("ArcadeCancle", "下次再说"), Green("ArcadeGoto", "去看看", Icon::Next)});
    b.Plain("ArcadeProp", GAME_POPUP::ARCADEPROP, "休闲道具", "ArcadePropCancle", Icon::Prop1,
            "看一段视频，随机消除 5 个方块", {Orange("ArcadePropReward", "免费使用", Icon::Video)});
    out.popups->popups = b.Finish();
    return out;
}
