/*
 * Drives one card view, built by the real prefab inside a slot, through showing, flipping,
 * spinning, highlighting and clicking. A test gives the view a card model, calls the view or its
 * slot, and then reads sprites, colours, opacity and rotation from the built objects. The view
 * writes the face state back to the model it was given, so tests keep their own pointer to the
 * model and check both sides. Animated steps move only when the test runs frames.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "flow/StaticHolders.h"
#include "rules/CardModel.h"
#include "scenes/CardPrefabs.h"
#include "scenes/SceneKit.h"
#include "table/CardArtStore.h"
#include "table/CardFitter.h"
#include "table/CardSlotView.h"
#include "table/CardView.h"
#include "tests/engine/ui/SceneFixture.h"

namespace holdem {
namespace {

using Suit = CardModel::CardSuit;
using Rank = CardModel::CardRank;

// One card built by the real prefab in a slot, the way the hands hold theirs.
class CardViewTest : public engine::SceneFixture {
protected:
    void SetUp() override {
        ResetStaticHolders();
        art = &CardArtStore::Shared(runtime);
        engine::GameObject& slotObject = SceneKit::AddBox(root, "Slot", 100.0f, 100.0f, 200.0f, 280.0f);
        slot = &slotObject.AddComponent<CardSlotView>();
        view = &CardPrefabs::BuildCard(slotObject, "Card", *art, true);
        // The listener keeps the view it is passed, so a test can check that a click reports the
        // right card.
        view->OnClickCardEvent.AddListener([this](CardView* v) { clicked = v; });
        // Called last, once the slot, the card and the listener are all in place.
        Create();
    }
    void TearDown() override { ResetStaticHolders(); }

    // Reads the image's own active flag, whatever its parents are set to.
    bool Shows(const engine::Image* image) const { return image->Object().ActiveSelf(); }
    float Alpha() const { return view->GetComponent<engine::CanvasGroup>()->Alpha; }
    // The flip turns the card image and not the view's own object, so the angle is read from the
    // image.
    float Turn() const { return view->CardImage->GetComponent<engine::RectTransform>()->LocalRotation.y; }

    const CardArtStore* art = nullptr;
    CardSlotView* slot = nullptr;
    CardView* view = nullptr;
    CardView* clicked = nullptr;
};

TEST_F(CardViewTest, SetCardShowsTheFaceOrTheBackAsTheCardSays) {
    auto faceUp = MakeShared<CardModel>(Suit::Hearts, Rank::Queen, true);
    view->SetCard(faceUp);
    EXPECT_TRUE(faceUp->IsFaceUp);
    EXPECT_EQ(view->CardImage->GetSprite().Name(), "card/front/0");
    EXPECT_EQ(view->RankImage->GetSprite().Name(), "card/rank/q");
    EXPECT_EQ(view->RankImage->GetColor(), CardView::RedRankColor);
    EXPECT_EQ(view->SubSuitImage->GetSprite().Name(), "card/suit/h");
    EXPECT_EQ(view->FaceImage->GetSprite().Name(), "card/face/h_q");
    EXPECT_TRUE(Shows(view->FaceImage) && Shows(view->RankImage) && Shows(view->SubSuitImage));
    EXPECT_EQ(Alpha(), 1.0f);

    auto faceDown = MakeShared<CardModel>(Suit::Spades, Rank::Two, false);
    // The second argument keeps the card hidden: the back is set up, but the opacity is 0.
    view->SetCard(faceDown, false);
    EXPECT_FALSE(faceDown->IsFaceUp);
    EXPECT_EQ(view->CardImage->GetSprite().Name(), "card/back/4");
    EXPECT_FALSE(Shows(view->FaceImage) || Shows(view->RankImage) || Shows(view->SubSuitImage));
    EXPECT_EQ(Alpha(), 0.0f);

    // The face again after the back: the model's current value, spades in black.
    view->ShowFace();
    // The two of spades replaced the queen of hearts while face down, so a rank or colour left
    // over from the first card would show here.
    EXPECT_EQ(view->RankImage->GetSprite().Name(), "card/rank/2");
    EXPECT_EQ(view->RankImage->GetColor(), CardView::BlackRankColor);
    // ShowFace also makes the card visible again after it was set hidden.
    EXPECT_EQ(Alpha(), 1.0f);
}

TEST_F(CardViewTest, OnFlipCardFlipsOnlyTheSameCard) {
    auto card = MakeShared<CardModel>(Suit::Clubs, Rank::Nine);
    view->SetCard(card);
    // Right suit with the wrong rank, then the reverse: either difference alone must stop the
    // flip.
    view->OnFlipCard(CardModel(Suit::Clubs, Rank::Four));
    view->OnFlipCard(CardModel(Suit::Hearts, Rank::Nine));
    EXPECT_FALSE(card->IsFaceUp);
    // This is a separate object with equal values, so the match goes by suit and rank and not by
    // identity.
    view->OnFlipCard(CardModel(Suit::Clubs, Rank::Nine));
    EXPECT_TRUE(card->IsFaceUp);
}

TEST_F(CardViewTest, TheFlipShowsTheFaceWhenTheCardIsEdgeOnAndEndsUpright) {
    auto card = MakeShared<CardModel>(Suit::Diamonds, Rank::Ace);
    view->SetCard(card);
    view->FlipCardAnimated(1.0f, 0.0f);
    // Just before the middle of the one-second flip: the card is well turned but still shows its
    // back.
    runtime.RunSeconds(0.45);
    EXPECT_FALSE(card->IsFaceUp);
    EXPECT_GT(Turn(), 45.0f);
    // Now 0.55 s in, past the edge-on point, so the face has been swapped in.
    runtime.RunSeconds(0.1);
    EXPECT_TRUE(card->IsFaceUp);
    // The total of 1.05 s leaves a small margin past the end of the flip.
    runtime.RunSeconds(0.5);
    EXPECT_NEAR(Turn(), 0.0f, 0.01f);
}

TEST_F(CardViewTest, ASpinDealsRandomFacesUntilStoppedAndStopsUpright) {
    auto card = MakeShared<CardModel>(Suit::Spades, Rank::Two);
    view->SetCard(card);
    CardView::SpinHandle spin = view->RandomSpinCard(0.5f, 0.1f);
    int faces = 0;
    std::string last = view->GetSpriteName();
    // 300 frames are five seconds. Only changes of the sprite name are counted, so a random card
    // that repeats the one before is missed, and the check below asks for a minimum rather than an
    // exact count.
    for (int i = 0; i < 300; ++i) {
        runtime.Frame();
        if (view->GetSpriteName() != last) {
            ++faces;
            last = view->GetSpriteName();
        }
    }
    EXPECT_GE(faces, 5);
    EXPECT_TRUE(spin.IsSpinning());
    spin.Stop();
    EXPECT_FALSE(spin.IsSpinning());
    // Measured in world space, so a turn left on a parent would be caught as well.
    EXPECT_NEAR(view->CardImage->GetComponent<engine::RectTransform>()->WorldRotation().y, 0.0f, 0.01f);
    const std::string stopped = view->GetSpriteName();
    // Two more seconds would reveal a spin that went on changing the card after Stop.
    runtime.RunSeconds(2.0);
    EXPECT_EQ(view->GetSpriteName(), stopped);
}

TEST_F(CardViewTest, ASwapCardStandsHigherInTheHighlightAndGoesBack) {
    view->SetCard(MakeShared<CardModel>(Suit::Hearts, Rank::Five, true));
    auto* rect = view->GetComponent<engine::RectTransform>();
    const engine::Rect before = rect->LocalRect();
    view->SetSwapCard(true);
    // The raise is added to the height of the view's rectangle, not to its position.
    EXPECT_FLOAT_EQ(rect->LocalRect().height, before.height + CardView::SwapCardRaise);
    EXPECT_EQ(view->CardImage->GetColor(), view->HighlightedColor);
    view->SetSwapCard(false);
    // The whole rectangle is compared, so switching the swap state on and off must leave no drift
    // in position or size.
    EXPECT_EQ(rect->LocalRect(), before);
    EXPECT_EQ(view->CardImage->GetColor(), view->NormalColor);
}

TEST_F(CardViewTest, TheSlotForwardsToItsCardAndClicksReportTheCard) {
    auto card = MakeShared<CardModel>(Suit::Clubs, Rank::King);
    // Starts hidden, so the full opacity below can only come from the slot's ShowCard.
    view->SetCard(card, false);
    slot->ShowCard();
    EXPECT_EQ(Alpha(), 1.0f);
    slot->HighlightCard();
    EXPECT_EQ(view->CardImage->GetColor(), view->HighlightedColor);
    slot->UnhighlightCard();
    slot->ShowFace();
    // The slot's call reaches the model through the view: a new card is face down unless told
    // otherwise.
    EXPECT_TRUE(card->IsFaceUp);
    int staggered = 0;
    slot->Anim_PileToStaggerCompleteEvent.AddListener([&] { ++staggered; });
    slot->AnimCB_PileToStaggerComplete();
    EXPECT_EQ(staggered, 1);

    // Clicking the button goes through the handler that the prefab bound, which raises the event
    // listened to in SetUp.
    view->CardBtn->Click();
    EXPECT_EQ(clicked, view);
}

TEST_F(CardViewTest, ACardWithoutAClickGetsNoHandlerAndTheFitterKeepsCardProportions) {
    engine::GameObject* row = nullptr;
    CardView* still = nullptr;
    {
        // The scope stays open until the fitter has its art and card count; the sizes are read
        // only after it closes.
        engine::Runtime::BuildScope build(runtime);
        still = &CardPrefabs::BuildCardAt(root, "Still", *art, 0.0f, 0.0f, 150.0f, false);
        row = &SceneKit::AddBox(root, "Row", 0.0f, 0.0f, 700.0f, 200.0f);
        // The ratio of 1 is a placeholder that the card fitter must replace.
        row->AddComponent<engine::AspectRatioFitter>(engine::AspectRatioFitter::AspectMode::HeightControlsWidth, 1.0f);
        auto& fitter = row->AddComponent<CardFitter>();
        fitter.CardArtRef = art;
        fitter.NumCards = 5.0f;
    }
    // The last argument of BuildCardAt was false, so nothing is bound to the button.
    EXPECT_EQ(still->CardBtn->onClick.BoundCount(), 0);
    // Only the width of 150 was given; the height follows from the art's width-to-height ratio.
    EXPECT_NEAR(still->GetComponent<engine::RectTransform>()->Size().y, 150.0f / art->CardAspectRatio, 0.01f);
    EXPECT_NEAR(row->GetComponent<engine::AspectRatioFitter>()->AspectRatio(), 5.0f * art->CardAspectRatio, 1e-5f);
    // The row was made 700 wide, but its height of 200 now rules: the width becomes 200 times five
    // card ratios.
    EXPECT_NEAR(row->GetComponent<engine::RectTransform>()->Size().x, 200.0f * 5.0f * art->CardAspectRatio, 0.1f);
}

} // namespace
} // namespace holdem
