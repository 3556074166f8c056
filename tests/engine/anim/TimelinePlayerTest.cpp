#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/TimelinePlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/ui/SceneFixture.h"

namespace engine {

// A one-second timeline moving the "Card" child and calling "Mid" and "End".
class TimelinePlayerTest : public SceneFixture {
protected:
    TimelinePlayerTest() : card(root.CreateChild("Card").AddComponent<RectTransform>()) {
        player = &root.AddComponent<TimelinePlayer>();
        timeline->AddTrack("Card", AnimProperty::PositionX, {{0, 0}, {1, 100}});
        timeline->AddMarker(0.5f, "Mid").AddMarker(1.0f, "End");
        player->Signals.Bind("Mid", player, [this] { calls += "M"; });
        player->Signals.Bind("End", player, [this] { calls += "E"; });
        player->onDone.AddListener([this] { calls += "d"; });
        player->onStopped.AddListener([this] { calls += "s"; });
        Create();
    }

    RectTransform& card;
    TimelinePlayer* player = nullptr;
    std::shared_ptr<Timeline> timeline = std::make_shared<Timeline>();
    std::string calls;
};

TEST_F(TimelinePlayerTest, HoldKeepsTheLastFrameUntilStopped) {
    card.AnchoredPosition.x = 40;
    player->Play(timeline, TimelinePlayer::WrapMode::Hold);
    EXPECT_EQ(card.AnchoredPosition.x, 0.0f); // the first frame applies at once
    Frames(5, 0.1f);
    EXPECT_NEAR(card.AnchoredPosition.x, 50.0f, 1e-3f);
    EXPECT_EQ(calls, "M");
    Frames(20, 0.1f);
    EXPECT_EQ(calls, "MEd"); // each marker once, then done once
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_TRUE(player->IsHolding());
    EXPECT_EQ(card.AnchoredPosition.x, 100.0f);

    player->Stop();
    player->Stop();
    EXPECT_EQ(calls, "MEds");
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(card.AnchoredPosition.x, 100.0f); // stopping leaves the values where they are
}

TEST_F(TimelinePlayerTest, WithoutHoldThePlayerStopsAtTheEnd) {
    player->Play(timeline, TimelinePlayer::WrapMode::None);
    Frames(1, 5.0f); // one long frame still calls every marker on the way
    EXPECT_EQ(calls, "MEds");
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(card.AnchoredPosition.x, 100.0f);

    calls.clear();
    player->Play(timeline, TimelinePlayer::WrapMode::Loop);
    Frames(26, 0.1f); // two passes and more than half of a third
    EXPECT_EQ(calls, "MEMEM");
    EXPECT_TRUE(player->IsPlaying());
}

TEST_F(TimelinePlayerTest, MarkerHandlerThatStopsOrReplacesThePlayEndsThePass) {
    // The deal animation's end signal advances the game and stops the player from inside the call.
    auto deal = std::make_shared<Timeline>();
    deal->AddMarker(1.0f, "OnDealCardsAnim_Complete").AddMarker(1.0f, "End");
    int completes = 0;
    player->Signals.Bind("OnDealCardsAnim_Complete", player, [&] {
        ++completes;
        player->Stop();
    });
    player->Play(deal, TimelinePlayer::WrapMode::Hold);
    Frames(15, 0.1f);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(calls, "s"); // nothing after the stop: no second marker, no done
    EXPECT_FALSE(player->IsPlaying());

    // A handler that plays the next timeline: the new one starts cleanly from its beginning.
    calls.clear();
    auto next = std::make_shared<Timeline>();
    next->AddTrack("Card", AnimProperty::PositionX, {{0, -10}, {2, -10}});
    player->Signals.Bind("Mid", player, [&] { player->Play(next, TimelinePlayer::WrapMode::Hold); });
    player->Play(timeline, TimelinePlayer::WrapMode::Hold);
    Frames(20, 0.1f);
    EXPECT_EQ(calls, "M");
    EXPECT_EQ(player->Current(), next.get());
    EXPECT_EQ(card.AnchoredPosition.x, -10.0f);

    MemoryLogSink log;
    player->Play(nullptr);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

} // namespace engine
