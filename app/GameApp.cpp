#include "app/GameApp.h"

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/data/Clock.h"
#include "engine/data/PrefStore.h"
#include "engine/data/Random.h"
#include "game/debug/DevStart.h"
#include "game/scene/GameAssets.h"
#include "game/scene/GameScene.h"

GameApp::GameApp(const AppOptions& options) : options_(options), world_(std::make_unique<eng::World>()) {
    ConfigureProcess();
}

GameApp::~GameApp() {
    world_.reset();
}

void GameApp::ConfigureProcess() {
    if (!options_.dataDir.empty())
        eng::PrefStore::SetCurrent(eng::PrefStore::OpenDirectory(options_.dataDir));
    if (options_.seed) eng::Random::Seed(*options_.seed);
    if (options_.clockOffset != 0) eng::Clock::SetOffsetMinutes(options_.clockOffset);
    if (!options_.lang.empty()) {
        if (options_.lang == "zh" || options_.lang == "en")
            eng::PrefStore::Current().SetString("lang", options_.lang);
        else
            eng::Log::Error("--lang: unknown language '" + options_.lang + "', expected zh or en");
    }
}

void GameApp::Start(int width, int height) {
    eng::World& w = *world_;
    w.GetService<eng::Screen>().SetSize(width, height);
    if (!assets_) assets_ = GameAssets::Make(w);
    GameScene::Options so;
    so.debug = options_.debug;
    GameScene::Register(w, assets_, so);
    w.LoadSceneNow("Game");
    if (options_.level > 0 || options_.challenge) {
        auto* dev = w.CreateObject("DevStart").AddComponent<DevStart>();
        dev->level = options_.level;
        dev->challenge = options_.challenge;
    }
}
