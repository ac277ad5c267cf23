#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// The interface's two languages: both string tables, read once from "My/lang", and the language in
// use. Labels follow it through LocalizationText, pictures through LocalizationImage; texts the game
// builds in code ask Text(). One instance, made on first use and dropped by ResetForLaunch, so a new
// launch (the driver's restart, a test) reads the store again.
class LocalizationManager {
public:
    static constexpr const char* chinese = "zh";
    static constexpr const char* english = "en";
    static constexpr const char* kResource = "My/lang";
    // The language the player picked with the language button; while it is absent the channel decides.
    static constexpr const char* kChoiceKey = "lang_choice";

    using Table = std::map<std::string, std::string, std::less<>>;

    std::string language = chinese;
    Table dic1;  // Chinese
    Table dic2;  // English

    static LocalizationManager& GetInstance();
    static void ResetForLaunch();

    // Sets the language in use and stores it in "lang".
    void setLang(const std::string& lan);
    // The key's text in the language in use; null when the key is absent.
    const std::string* GetValue(std::string_view key) const;
    // Counts language changes, so a label knows when to look its text up again.
    uint64_t Generation() const { return generation_; }

    // A text built in code: the key's text with {0}, {1}, ... replaced by `args`. A missing key gives an
    // empty text and one log line naming it.
    static std::string Text(std::string_view key, const std::vector<std::string>& args = {});
    // The key's text as the table holds it, without values (a message shown in play copies nothing); a
    // missing key as for Text. Good until the language changes.
    static const std::string& Plain(std::string_view key);
    static std::string Format(std::string_view pattern, const std::vector<std::string>& args);
    // The same into `out`, whose storage is kept (a label formatting again allocates nothing).
    static void FormatInto(std::string& out, std::string_view pattern, const std::vector<std::string>& args);

    // The language a launch starts in: `forced` (the command line's) when given, else the player's own
    // choice, else the channel's ("en" on "overseas", "zh" elsewhere). Sets it.
    static void ChooseAtLaunch(const std::string& channel, const std::string& forced);
    // The player's pick: used now, and at every later launch.
    static void ChooseByPlayer(const std::string& lan);
    static std::string ChannelLanguage(const std::string& channel);
    static bool Known(std::string_view lan) { return lan == chinese || lan == english; }

    // Made by GetInstance only (the key is private).
    struct Key {
        explicit Key() = default;
    };
    explicit LocalizationManager(Key);

private:
    static std::unique_ptr<LocalizationManager>& Slot();

    uint64_t generation_;
    mutable std::set<std::string, std::less<>> missing_;
};
