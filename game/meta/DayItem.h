#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/DateTime.h"

namespace eng {
class Button;
class SceneObject;
class Text;
}  // namespace eng
class CommandButton;

// One cell of the challenge calendar: a day of the shown month (or a greyed neighbour), its marks,
// and a button that selects it.
class DayItem : public eng::Component {
public:
    eng::Text* text_Day = nullptr;
    eng::SceneObject* obj_Selected = nullptr;
    eng::SceneObject* obj_Completed = nullptr;
    eng::Button* com_Button = nullptr;
    // Carries the cell's name for the automation driver ("Day_2026-03-15").
    CommandButton* command = nullptr;
    eng::Color color_Normal{0, 0, 0, 1};
    eng::Color color_Disable{0.6f, 0.6f, 0.6f, 1};

    int Year = 1, Month = 1, Day = 1;
    eng::DateTime dateTime;
    bool IsShow = true;

    void Init(const eng::DateTime& date, bool show);
    void Update_State();
    void Clicked();

    static std::string NameOf(const eng::DateTime& date);
};
