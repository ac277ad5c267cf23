/*
 * Keeps six small option values in an array indexed by the enum, beside a table with each option's
 * store key, fresh value and upper bound. Load fills the array from the store; Set bounds a value,
 * stores it, then updates the array and signals, and Next goes through Set. The static Get falls
 * back to the table when no instance is up, so readers need no null test.
 */
#include "game/flow/AccessMgr.h"

#include "engine/core/Log.h"
#include "engine/data/Bounds.h"
#include "engine/data/PrefStore.h"
#include "engine/ui/Canvas.h"

AccessMgr* AccessMgr::Instance = nullptr;

const std::array<AccessMgr::Option, AccessMgr::kCount>& AccessMgr::Options() {
    // Rows must stand in enum order, because Set, Next and Get index the table by the option's
    // number.
    static const std::array<Option, kCount> kOptions = {{
        {ACCESS_OPTION::TAP_ASSIST, "TapAssist", 1, 2},
        {ACCESS_OPTION::FACE_MARKS, "FaceMarks", 0, 1},
        {ACCESS_OPTION::HIGH_CONTRAST, "HighContrast", 0, 1},
        {ACCESS_OPTION::REDUCED_MOTION, "ReducedMotion", 0, 1},
        {ACCESS_OPTION::LARGER_TEXT, "LargerText", 0, 1},
        {ACCESS_OPTION::SAFE_SUITS, "SafeSuits", 0, 1},
    }};
    return kOptions;
}

const AccessMgr::Option* AccessMgr::Find(std::string_view key) {
    for (const Option& o : Options())
        if (key == o.key) return &o;
    return nullptr;
}

std::string AccessMgr::ValueName(ACCESS_OPTION id, int value) {
    if (id == ACCESS_OPTION::TAP_ASSIST) {
        static const char* kNames[3] = {"off", "small", "large"};
        return value >= 0 && value <= 2 ? kNames[value] : "off";
    }
    return value ? "on" : "off";
}

void AccessMgr::Awake() {
    Instance = this;
    Load();
}

void AccessMgr::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void AccessMgr::Load() {
    const eng::PrefStore& store = eng::PrefStore::Current();
    for (const Option& o : Options())
        values_[static_cast<size_t>(o.id)] =
            eng::ClampLoaded(store.GetInt(o.key, o.fallback), 0, o.max, o.key);
}

int AccessMgr::Value(ACCESS_OPTION id) const {
    const auto i = static_cast<size_t>(id);
    return i < kCount ? values_[i] : 0;
}

void AccessMgr::Set(ACCESS_OPTION id, int value) {
    // A negative id turns into a huge size_t, so the single test below covers both ends.
    const auto i = static_cast<size_t>(id);
    if (i >= kCount) return;
    const Option& o = Options()[i];
    const int held = eng::ClampLoaded(value, 0, o.max, o.key);
    // Written before the equality test, so a value equal to the current one is still stored, but
    // without a log line or signal.
    eng::PrefStore::Current().SetInt(o.key, held);
    if (values_[i] == held) return;
    // Updated before the signal, so a listener that calls Get sees the new value.
    values_[i] = held;
    eng::Log::Info(std::string(o.key) + ": " + ValueName(id, held));
    changed.Invoke(id);
}

void AccessMgr::Next(ACCESS_OPTION id) {
    const auto i = static_cast<size_t>(id);
    if (i >= kCount) return;
    Set(id, values_[i] >= Options()[i].max ? 0 : values_[i] + 1);
}

int AccessMgr::Get(ACCESS_OPTION id) {
    if (Instance) return Instance->Value(id);
    const auto i = static_cast<size_t>(id);
    return i < kCount ? Options()[i].fallback : 0;
}

float AccessMgr::AssistRadiusPixels() {
    const int v = Get(ACCESS_OPTION::TAP_ASSIST);
    // With the large setting and a canvas scale of 1.5, the result is 48 * 1.5 = 72 pixels.
    const float logical = kAssistRadius[static_cast<size_t>(v < 0 || v > 2 ? 0 : v)];
    const float scale = Instance && Instance->canvas ? Instance->canvas->ScaleFactor() : 1.0f;
    return logical * scale;
}
