/*
 * Keeps the one instance with both string tables and answers text lookups in the language in use.
 * GetInstance builds it on first use and takes the language from the store or the channel;
 * ChooseAtLaunch and ChooseByPlayer change it later. These paths all end in setLang, which stores
 * "lang" and moves the generation on when the language differs. Lookups go from Text through Plain
 * to GetValue, and Format then fills in the values.
 */
#include "game/platform/LocalizationManager.h"

#include "engine/core/Log.h"
#include "engine/data/PrefStore.h"
#include "engine/data/Resources.h"
#include "game/platform/Constant.h"
#include "game/platform/LangTable.h"

namespace {
// Counts across instances, so a label made under an earlier one looks its text up again.
uint64_t NextGeneration() {
    static uint64_t generation = 0;
    return ++generation;
}
}  // namespace

std::unique_ptr<LocalizationManager>& LocalizationManager::Slot() {
    static std::unique_ptr<LocalizationManager> _instance;
    return _instance;
}

LocalizationManager::LocalizationManager(Key) : generation_(NextGeneration()) {
    const std::optional<std::string> text = eng::Resources::LoadText(kResource);
    if (!text) {
        eng::Log::Error(std::string(kResource) + ": cannot be read; the interface shows no labels");
        // Both tables stay empty, so each lookup takes the missing-key path in Plain.
        return;
    }
    LangTable table = LangTable::Parse(*text, kResource);
    dic1 = std::move(table.zh);
    dic2 = std::move(table.en);
}

LocalizationManager& LocalizationManager::GetInstance() {
    std::unique_ptr<LocalizationManager>& slot = Slot();
    if (slot) return *slot;
    slot = std::make_unique<LocalizationManager>(Key{});
    const eng::PrefStore& store = eng::PrefStore::Current();
    std::string lan = store.GetString("lang");
    if (!store.HasKey("lang")) {
        // Labels made while a scene is built come before its bridge wakes; the start-up scene decides
        // once it does (ChooseAtLaunch).
        if (!Constant::instance) return *slot;
        lan = ChannelLanguage(Constant::getChannel());
    } else if (!Known(lan)) {
        const std::string fallback = ChannelLanguage(Constant::getChannel());
        eng::Log::Error("stored \"lang\" is \"" + lan.substr(0, 16) + "\", not zh or en; using " + fallback);
        lan = fallback;
    }
    // Also writes the result back, so an unknown stored code is replaced and not reported again at
    // the next start.
    slot->setLang(lan);
    return *slot;
}

void LocalizationManager::ResetForLaunch() {
    // References obtained from Plain or GetInstance end here, as the tables go with the instance.
    Slot().reset();
}

void LocalizationManager::setLang(const std::string& lan) {
    // Compared before the assignment; choosing the same language again leaves the generation
    // alone, and labels need no new lookup.
    if (language != lan) generation_ = NextGeneration();
    language = lan;
    eng::PrefStore::Current().SetString("lang", lan);
}

const std::string* LocalizationManager::GetValue(std::string_view key) const {
    // Any code other than "zh" reads the English table.
    const Table& table = language == chinese ? dic1 : dic2;
    const auto it = table.find(key);
    return it == table.end() ? nullptr : &it->second;
}

std::string LocalizationManager::Format(std::string_view pattern, const std::vector<std::string>& args) {
    std::string out;
    FormatInto(out, pattern, args);
    return out;
}

// Replaces single-digit slots in one pass: "{0}/{1}" with the one argument "3" gives "3/{1}",
// since a slot without an argument stays as written. "{10}" is no slot, and braces inside an
// inserted argument are not looked at again. `pattern` must not point into `out`, which is cleared
// first.
void LocalizationManager::FormatInto(std::string& out, std::string_view pattern,
                                     const std::vector<std::string>& args) {
    out.clear();
    out.reserve(pattern.size());
    for (size_t i = 0; i < pattern.size(); ++i) {
        const bool slot = pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}' &&
                          pattern[i + 1] >= '0' && pattern[i + 1] <= '9';
        const size_t n = slot ? static_cast<size_t>(pattern[i + 1] - '0') : args.size();
        if (slot && n < args.size()) {
            out += args[n];
            // With the loop's own step this passes the three characters of the slot.
            i += 2;
        } else {
            out += pattern[i];
        }
    }
}

std::string LocalizationManager::Text(std::string_view key, const std::vector<std::string>& args) {
    return Format(Plain(key), args);
}

const std::string& LocalizationManager::Plain(std::string_view key) {
    // Static because the function returns a reference, which has to outlive the call.
    static const std::string kNone;
    const LocalizationManager& m = GetInstance();
    if (const std::string* pattern = m.GetValue(key)) return *pattern;
    // emplace reports whether the key is new, so a key asked for on every frame is logged once per
    // instance, whichever language is in use.
    if (m.missing_.emplace(key).second)
        eng::Log::Error("LocalizationManager: no \"" + m.language + "\" text for the key \"" +
                        std::string(key) + "\"");
    return kNone;
}

std::string LocalizationManager::ChannelLanguage(const std::string& channel) {
    return channel == "overseas" ? english : chinese;
}

void LocalizationManager::ChooseAtLaunch(const std::string& channel, const std::string& forced) {
    const eng::PrefStore& store = eng::PrefStore::Current();
    const std::string choice = store.GetString(kChoiceKey);
    std::string lan = ChannelLanguage(channel);
    // An unknown forced code is passed over without a log line, and the player's choice is tried
    // next.
    if (Known(forced)) {
        lan = forced;
    } else if (Known(choice)) {
        lan = choice;
    } else if (store.HasKey(kChoiceKey)) {
        eng::Log::Error(std::string("stored \"") + kChoiceKey + "\" is \"" + choice.substr(0, 16) +
                        "\", not zh or en; the channel chooses");
    }
    // Goes to "lang" and not to kChoiceKey, so a forced or channel language does not become the
    // player's choice. With "en" forced once on "hw" and no choice stored, the next launch without
    // it is "zh" again.
    GetInstance().setLang(lan);
}

void LocalizationManager::ChooseByPlayer(const std::string& lan) {
    eng::PrefStore::Transaction write;
    // ChooseAtLaunch reads this key; "lang" alone would be overwritten by the channel's language
    // at the next launch.
    eng::PrefStore::Current().SetString(kChoiceKey, lan);
    GetInstance().setLang(lan);
}
