/*
 * Turns the tournament platform's callbacks into scene loads on the current runtime.
 */
#include "flow/MatchDelegate.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "flow/CrossSceneData.h"

namespace holdem {

namespace {

void Load(const std::string& scene) {
    engine::Runtime* runtime = engine::Runtime::Current();
    if (!runtime) {
        engine::Log::Error("MatchDelegate: no runtime to load \"" + scene + "\"");
        return;
    }
    runtime->Scenes().LoadScene(scene);
}

} // namespace

void MatchDelegate::OnMatchWillBegin(const platform::MatchInfo* matchInfo) {
    // Stored before the load so the table scene finds it; a null leaves the earlier match info in
    // place.
    if (matchInfo) CrossSceneData::MatchInfo = *matchInfo;
    Load("GameTable");
}

void MatchDelegate::OnTournamentPlatformWillExit() { Load("MainMenu"); }

} // namespace holdem
