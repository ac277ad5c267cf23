#include "app/GameApp.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/data/Clock.h"
#include "engine/data/PrefStore.h"
#include "engine/data/Random.h"
#include "engine/host/HostBridge.h"
#include "game/debug/DevStart.h"
#include "game/debug/LaunchState.h"
#include "game/platform/SimHost.h"
#include "game/scene/GameAssets.h"
#include "game/scene/GameScene.h"

GameApp::GameApp(const AppOptions& options) : options_(options), world_(std::make_unique<eng::World>()) {}

GameApp::~GameApp() {
    world_.reset();
}

namespace {

// --level, --challenge and --arcade unlock and start levels: on the player's own save that progress
// would stay.
std::unique_ptr<eng::PrefStore> CopyInMemory(const eng::PrefStore& saved) {
    auto copy = eng::PrefStore::OpenInMemory();
    for (const eng::PrefEntry& e : saved.Entries()) {
        if (e.kind == eng::PrefKind::Int)
            copy->SetInt(e.key, e.intValue);
        else
            copy->SetString(e.key, e.textValue);
    }
    return copy;
}

bool SaveExists() {
    const std::filesystem::path dir = eng::PrefStore::DefaultDirectory();
    std::error_code ec;
    return !dir.empty() && std::filesystem::exists(dir / eng::PrefStore::kFileName, ec);
}

void ChooseStore(const AppOptions& options, GameApp::Save save) {
    if (!options.dataDir.empty()) {
        eng::PrefStore::SetCurrent(eng::PrefStore::OpenDirectory(options.dataDir));
        const auto& file = eng::PrefStore::Current().File();
        eng::Log::Info("saved game: " + (file.empty() ? std::string("in memory") : file.string()));
        return;
    }
    if (save == GameApp::Save::Scratch) {
        eng::PrefStore::SetCurrent(eng::PrefStore::OpenInMemory());
        eng::Log::Info("saved game: a fresh one in memory, kept nowhere");
        return;
    }
    const bool jumpAhead = options.level > 0 || options.challenge || options.arcadeFrom > 0;
    if (jumpAhead && !eng::PrefStore::HasCurrent() && !SaveExists()) {
        // Opening the default store would create its file: a run that keeps nothing leaves none.
        eng::PrefStore::SetCurrent(eng::PrefStore::OpenInMemory());
        eng::Log::Info(
            "saved game: none yet, a fresh one in memory; --level, --challenge and --arcade keep "
            "nothing (give --data-dir to keep it)");
        return;
    }
    const eng::PrefStore& saved = eng::PrefStore::Current();
    const std::string file = saved.File().empty() ? std::string("in memory") : saved.File().string();
    if (jumpAhead) {
        eng::PrefStore::SetCurrent(CopyInMemory(saved));
        eng::Log::Info(
            "saved game: a copy of " + file +
            " in memory; --level, --challenge and --arcade keep nothing (give --data-dir to keep it)");
    }
    // Otherwise the store said which file it opened.
}

}  // namespace

void GameApp::ConfigureProcess(const AppOptions& options, Save save) {
    ChooseStore(options, save);
    if (options.seed) eng::Random::Seed(*options.seed);
    if (options.clockOffset != 0) eng::Clock::SetOffsetMinutes(options.clockOffset);
    // --lang holds for every launch of the process: the start-up scene applies it (GameScene::Options).
    if (!options.lang.empty() && options.lang != "zh" && options.lang != "en")
        eng::Log::Error("--lang: unknown language '" + options.lang + "', expected zh or en");
}

void GameApp::BeginAssets() {
    if (!assets_ && !work_) work_ = std::make_unique<AssetWork>(AssetWork::Begin());
}

void GameApp::Start(int width, int height) {
    width_ = width;
    height_ = height;
    eng::World& w = *world_;
    w.GetService<eng::Screen>().SetSize(width, height);
    // Begun early, the sounds may come a little after the first frames (the scene takes them then).
    if (!assets_) assets_ = work_ ? work_->Take(false) : GameAssets::Make();
    work_.reset();
    GameScene::Options so;
    so.debug = options_.debug;
    so.lang = options_.lang;
    so.languageOnEveryChannel = true;  // the desktop and the web
    if (options_.host == "sim") {
        // A desktop stand-in for the phone's host: videos play for 3 s and can be skipped.
        if (!eng::HostBridge::Current()) SimHost::Install();
        so.isTest = false;
    }
    GameScene::Register(w, assets_, so);
    w.LoadSceneNow(GameScene::kStartScene);
    if (options_.level > 0 || options_.challenge || options_.arcadeFrom > 0) {
        auto* dev = w.CreateObject("DevStart").AddComponent<DevStart>();
        dev->level = options_.level;
        dev->challenge = options_.challenge;
        dev->arcade = options_.arcadeFrom;
    }
}

void GameApp::Relaunch() {
    world_.reset();
    LaunchState::Reset();
    world_ = std::make_unique<eng::World>();
    Start(width_, height_);
}
