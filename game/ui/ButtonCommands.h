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

    // Moving between screens, starting levels and challenges, pausing, settings and rules, the
    // revive offer, and the plain open and close rows of the menu's dialogs.
    static void AddNavigation(ButtonCommands& table);

private:
    std::map<std::string, Action> rows_;
};
