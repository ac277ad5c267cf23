#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

// The command table behind the scene's buttons: a button passes a fixed command name and the table runs
// its row. Rows are added by the subsystems that own them, so the table grows with the game.
class ButtonCommands {
public:
    using Action = std::function<void()>;

    // A second row of the same name replaces the first.
    void Add(const std::string& name, Action action);
    // False when no row has that name (names are compared exactly).
    bool Run(const std::string& name) const;
    bool Has(const std::string& name) const { return rows_.count(name) != 0; }
    std::vector<std::string> Names() const;

    // The rows of CanvasMgr.Button_Click: moving between screens, starting levels and modes, pausing,
    // settings and rules, the menu's dialogs with their rewards, gifts, boxes, the revive offers and
    // the result's rewards. Rewarded videos grant only when watched.
    static void AddNavigation(ButtonCommands& table);
    // The rows of CanvasMgr.Prop_Click: the play view's prop buttons and the prop popup.
    static void AddProps(ButtonCommands& table);

private:
    std::map<std::string, Action> rows_;
};
