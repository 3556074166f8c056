/*
 * Builds the table's motion as data: state machines for parts that move on demand and timelines
 * for sequences with fixed times. In the state machines, apart from a card's pile and flip, each
 * clip holds one constant pose, so the visible movement is the blend between two states and its
 * speed is the transition's duration. Clip events and timeline markers call back by name, which is
 * how the rest of the game learns that a step has begun or ended. Every call builds a new object
 * and returns it as const, so it is complete when handed out. Object paths, triggers and event
 * names are plain strings and must match their targets exactly.
 */
#include "scenes/TableAnimations.h"

#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/Timeline.h"

namespace holdem {

namespace {

using engine::AnimationClip;
using engine::AnimatorController;
using engine::AnimProperty;
using engine::Keyframe;

using Pose = TableAnimations::Pose;

// Each pose is X, Y and rotation; index 0 is the left card, 1 the right. The X offsets mirror each
// other, so the card centres lie 16 apart in the pile, 84 staggered, 116 fanned and 168 split.
constexpr Pose kPile[2] = {{-8.0f, 0.0f, 4.0f}, {8.0f, -4.0f, -4.0f}};
constexpr Pose kStagger[2] = {{-42.0f, 8.0f, 0.0f}, {42.0f, -8.0f, 0.0f}};
constexpr Pose kFan[2] = {{-58.0f, 0.0f, 9.0f}, {58.0f, 0.0f, -9.0f}};
constexpr Pose kSplit[2] = {{-84.0f, 0.0f, 0.0f}, {84.0f, 0.0f, 0.0f}};
constexpr float kHiLiteRaise = 22.0f;
// Where the dealer's shoe sits, seen from a hand: far up the table.
constexpr float kDeckRise = 900.0f;

// Two equal keys hold each value for the whole clip. All three channels are keyed in every pose,
// so a blend between any two poses moves and turns the card completely. The empty path means the
// animated object itself.
std::shared_ptr<AnimationClip> PoseClip(std::string name, Pose pose, float length) {
    auto clip = std::make_shared<AnimationClip>();
    clip->Name = std::move(name);
    clip->Length = length;
    clip->AddCurve("", AnimProperty::PositionX, {{0.0f, pose.X}, {length, pose.X}});
    clip->AddCurve("", AnimProperty::PositionY, {{0.0f, pose.Y}, {length, pose.Y}});
    clip->AddCurve("", AnimProperty::RotationZ, {{0.0f, pose.Rotation}, {length, pose.Rotation}});
    return clip;
}

// Adds one transition per source state, in call order. With `exitTime` the source clip plays to
// its end (1.0 is its full length) before the transition may start; without, it starts as soon as
// the trigger is set.
void Add(AnimatorController& c, const std::vector<std::string>& from, const std::string& trigger, const std::string& to,
         float blend, bool exitTime = false) {
    for (const auto& f : from) {
        AnimatorController::Transition t;
        t.From = f;
        t.To = to;
        t.Conditions = {{trigger, AnimatorController::ConditionMode::Trigger}};
        t.Duration = blend;
        t.HasExitTime = exitTime;
        t.ExitTime = 1.0f;
        c.AddTransition(std::move(t));
    }
}

} // namespace

// A card's usual course is Pile, Flip, then Fan, RevealStagger or Split, and from Split in and out
// of HiLite. The two cards of a hand share this graph and differ only in the poses that `side`
// selects.
std::shared_ptr<const AnimatorController> TableAnimations::HandCard(bool left) {
    const int side = left ? 0 : 1;
    auto c = std::make_shared<AnimatorController>();
    for (const char* t : {"Pile", "Flip", "Fan", "Stagger", "Split", "HiLite", "UnHiLite"}) c->AddTrigger(t);

    // Resting: where a dealt hand lies between rounds.
    c->AddState("Rest", PoseClip("Rest", kStagger[side], 0.1f));
    // From the shoe onto the pile; the card shows its back as it leaves the shoe.
    auto pile = std::make_shared<AnimationClip>();
    pile->Name = "Pile";
    pile->Length = PileSeconds;
    // This clip carries real movement, because the card must start at the shoe wherever it lay
    // before.
    pile->AddCurve("", AnimProperty::PositionX, {{0.0f, 0.0f}, {PileSeconds, kPile[side].X}});
    pile->AddCurve("", AnimProperty::PositionY, {{0.0f, kDeckRise}, {PileSeconds, kPile[side].Y}});
    pile->AddCurve("", AnimProperty::RotationZ, {{0.0f, 0.0f}, {PileSeconds, kPile[side].Rotation}});
    pile->AddEvent(0.0f, "ShowCard");
    c->AddState("Pile", pile);
    // Turned over where it lies: edge-on half way, where the face replaces the back.
    auto flip = std::make_shared<AnimationClip>();
    flip->Name = "Flip";
    flip->Length = FlipSeconds;
    // Only the width of the child "Card" is keyed, so turning the card over adds no position or
    // rotation of its own.
    flip->AddCurve("Card", AnimProperty::ScaleX, {{0.0f, 1.0f}, {FlipSeconds * 0.5f, 0.0f}, {FlipSeconds, 1.0f}});
    flip->AddEvent(FlipSeconds * 0.5f, "ShowFace");
    c->AddState("Flip", flip);
    c->AddState("Fan", PoseClip("Fan", kFan[side], MoveSeconds));
    c->AddState("Stagger", PoseClip("Stagger", kStagger[side], MoveSeconds));
    // Same pose as Stagger, but a state of its own, reached only from Flip: the completion event
    // then fires after a reveal and not when, say, a fanned card returns to the stagger.
    auto reveal = PoseClip("RevealStagger", kStagger[side], MoveSeconds);
    reveal->AddEvent(MoveSeconds, "AnimCB_PileToStaggerComplete");
    c->AddState("RevealStagger", reveal);
    c->AddState("Split", PoseClip("Split", kSplit[side], MoveSeconds));
    // Same pose as Split, but entered only from HiLite, so the highlight is taken off as the card
    // starts to sink.
    auto unlit = PoseClip("SplitUnlit", kSplit[side], MoveSeconds);
    unlit->AddEvent(0.0f, "UnhighlightCard");
    c->AddState("SplitUnlit", unlit);
    // The split pose lifted by 22: the right card goes from (84, 0) to (84, 22). The event at time
    // 0 lights the card as it begins to rise.
    auto lit = PoseClip("HiLite", {kSplit[side].X, kSplit[side].Y + kHiLiteRaise, 0.0f}, MoveSeconds);
    lit->AddEvent(0.0f, "HighlightCard");
    c->AddState("HiLite", lit);
    c->DefaultState = "Rest";

    // Flip and HiLite are left out on purpose of the general moves: Flip has its own exits below,
    // and a lit card has to pass through UnHiLite first, which runs its unhighlight event.
    const std::vector<std::string> poses = {"Rest", "Pile", "Fan", "Stagger", "RevealStagger", "Split", "SplitUnlit"};
    // Order matters where two triggers are set together: the flip goes first.
    Add(*c, {AnimatorController::AnyState}, "Pile", "Pile", 0.0f);
    // If Flip and Stagger are set together on a piled card, this earlier entry wins; Stagger stays
    // set and is used when the flip's clip ends, leading to RevealStagger.
    Add(*c, poses, "Flip", "Flip", 0.0f);
    Add(*c, {"Flip"}, "Fan", "Fan", MoveSeconds, true);
    Add(*c, {"Flip"}, "Stagger", "RevealStagger", MoveSeconds, true);
    Add(*c, {"Flip"}, "Split", "Split", MoveSeconds, true);
    Add(*c, poses, "Fan", "Fan", MoveSeconds);
    Add(*c, poses, "Stagger", "Stagger", MoveSeconds);
    Add(*c, poses, "Split", "Split", MoveSeconds);
    Add(*c, {"Split", "SplitUnlit"}, "HiLite", "HiLite", MoveSeconds * 0.6f);
    Add(*c, {"HiLite"}, "UnHiLite", "SplitUnlit", MoveSeconds * 0.6f);
    return c;
}

// Moves a whole hand up or down. Only Y is keyed, so the hand's horizontal place is left to the
// layout.
std::shared_ptr<const AnimatorController> TableAnimations::HandPosition() {
    auto c = std::make_shared<AnimatorController>();
    c->AddTrigger("Up").AddTrigger("Down");
    auto clip = [](const char* name, float y) {
        auto a = std::make_shared<AnimationClip>();
        a->Name = name;
        a->Length = MoveSeconds;
        a->AddCurve("", AnimProperty::PositionY, {{0.0f, y}, {MoveSeconds, y}});
        return a;
    };
    c->AddState("Down", clip("Down", 0.0f));
    c->AddState("Up", clip("Up", HandRaise));
    c->DefaultState = "Down";
    // Each trigger is also accepted in the state it leads to. A repeated "Up" is thus spent at
    // once; left pending, it would raise the hand again right after the next "Down".
    Add(*c, {"Down", "Up"}, "Up", "Up", MoveSeconds);
    Add(*c, {"Down", "Up"}, "Down", "Down", MoveSeconds);
    return c;
}

// A button fades in while growing from 85 percent to full size, and leaves the same way. It starts
// hidden, so it stays invisible until "Show" is set.
std::shared_ptr<const AnimatorController> TableAnimations::Button() {
    auto c = std::make_shared<AnimatorController>();
    c->AddTrigger("Show").AddTrigger("Hide");
    auto clip = [](const char* name, float alpha, float scale) {
        auto a = std::make_shared<AnimationClip>();
        a->Name = name;
        a->Length = 0.15f;
        a->AddCurve("", AnimProperty::Alpha, {{0.0f, alpha}, {0.15f, alpha}});
        a->AddCurve("", AnimProperty::ScaleX, {{0.0f, scale}, {0.15f, scale}});
        a->AddCurve("", AnimProperty::ScaleY, {{0.0f, scale}, {0.15f, scale}});
        return a;
    };
    c->AddState("Hidden", clip("Hidden", 0.0f, 0.85f));
    c->AddState("Shown", clip("Shown", 1.0f, 1.0f));
    c->DefaultState = "Hidden";
    Add(*c, {"Hidden", "Shown"}, "Show", "Shown", 0.15f);
    Add(*c, {"Hidden", "Shown"}, "Hide", "Hidden", 0.15f);
    return c;
}

std::shared_ptr<const AnimatorController> TableAnimations::Door() {
    auto c = std::make_shared<AnimatorController>();
    // A bool rather than a trigger: the door follows the current value, and setting the same value
    // twice changes nothing.
    c->AddBool("DoorOpen", false);
    auto clip = [](const char* name, float scale) {
        auto a = std::make_shared<AnimationClip>();
        a->Name = name;
        a->Length = 0.3f;
        a->AddCurve("Left", AnimProperty::ScaleX, {{0.0f, scale}, {0.3f, scale}});
        a->AddCurve("Right", AnimProperty::ScaleX, {{0.0f, scale}, {0.3f, scale}});
        return a;
    };
    c->AddState("Closed", clip("Closed", 1.0f));
    // An open leaf is squeezed to 6 percent of its width, which leaves a narrow edge in view.
    c->AddState("Open", clip("Open", 0.06f));
    c->DefaultState = "Closed";
    // The last three values are no exit time, the exit time left unused by that, and a blend of
    // 0.3 seconds.
    c->AddTransition({"Closed", "Open", {{"DoorOpen", AnimatorController::ConditionMode::If}}, false, 1.0f, 0.3f});
    c->AddTransition({"Open", "Closed", {{"DoorOpen", AnimatorController::ConditionMode::IfNot}}, false, 1.0f, 0.3f});
    return c;
}

std::shared_ptr<const engine::Timeline> TableAnimations::DealCards(const std::string& tablePath) {
    auto t = std::make_shared<engine::Timeline>();
    t->Name = "DealCards";
    t->Duration = DealSeconds;
    // Each card drops from the shoe in turn, face down: first the house's two, then the board.
    std::vector<std::string> cards = {tablePath + "/HouseHand/HouseCard0/Card", tablePath + "/HouseHand/HouseCard1/Card"};
    for (int i = 0; i < 5; ++i) cards.push_back(tablePath + "/CommunityCards/CommunityCard" + std::to_string(i) + "/Card");
    for (size_t i = 0; i < cards.size(); ++i) {
        // Starts are 0.16 apart: the first card at 0.45, the seventh at 0.45 + 6 * 0.16 = 1.41,
        // landing at 1.71. DealSeconds must be longer than that, or the end marker comes before
        // the last card lies.
        const float start = 0.45f + 0.16f * static_cast<float>(i);
        // The middle key keeps a waiting card invisible, and the next track keeps it raised, until
        // its turn. It is opaque after 0.12 seconds, well before it lands at 0.3.
        t->AddTrack(cards[i], AnimProperty::Alpha, {{0.0f, 0.0f}, {start, 0.0f}, {start + 0.12f, 1.0f}});
        t->AddTrack(cards[i], AnimProperty::PositionY, {{0.0f, 260.0f}, {start, 260.0f}, {start + 0.3f, 0.0f}});
    }
    t->AddMarker(DealSeconds, "OnDealCardsAnim_Complete");
    return t;
}

std::shared_ptr<const engine::Timeline> TableAnimations::Results(const std::string& overlayPath) {
    auto t = std::make_shared<engine::Timeline>();
    t->Name = "Results";
    t->Duration = ResultsSeconds;
    // First the table: the house's best five cards light up, then each hand's in turn, with the hand
    // raised and split. Then the round's plaque comes in over the table, line by line.
    t->AddMarker(0.2f, "Results_DealerHand_Begin");
    t->AddMarker(1.2f, "Results_DealerHand_End");
    const char* names[3] = {"PH1", "PH2", "PH3"};
    for (int i = 0; i < 3; ++i) {
        // The hands begin at 1.3, 2.4 and 3.5 and end one second later, so each has 0.1 seconds to
        // settle before the next begins.
        const float begin = 1.3f + 1.1f * static_cast<float>(i);
        t->AddMarker(begin, std::string("Results_") + names[i] + "_Begin");
        t->AddMarker(begin + 1.0f, std::string("Results_") + names[i] + "_End");
    }
    // Just after the last hand ends at 4.5. This is a fixed time, so a change to the hand timing
    // above needs a matching change here.
    constexpr float kPlaque = 4.6f;
    auto show = [&](const std::string& part, float at) {
        t->AddTrack(overlayPath + "/" + part, AnimProperty::Alpha, {{0.0f, 0.0f}, {at, 0.0f}, {at + 0.25f, 1.0f}});
    };
    // A line settles from a little larger; no more than the plaque's margin allows, so that a wide line
    // (a long rank, a three-digit score) never shows past the plaque's rim while it settles.
    constexpr float kSettleFrom = 1.08f;
    // Fades a part in and shrinks it to full size over the same moment; the larger scale is held
    // from time 0, while the part is still invisible.
    auto settle = [&](const std::string& part, float at) {
        show(part, at);
        t->AddTrack(overlayPath + "/" + part, AnimProperty::ScaleX,
                    {{0.0f, kSettleFrom}, {at, kSettleFrom}, {at + 0.3f, 1.0f}});
        t->AddTrack(overlayPath + "/" + part, AnimProperty::ScaleY,
                    {{0.0f, kSettleFrom}, {at, kSettleFrom}, {at + 0.3f, 1.0f}});
    };
    show("Rim", kPlaque);
    show("Panel", kPlaque);
    show("Panel/Title", kPlaque);
    settle("Panel/DealerHand", kPlaque + 0.3f);
    // The house line comes at 4.9, the hands at 5.3, 5.7 and 6.1, and the time bonus at 6.6,
    // settled by 6.9. ResultsSeconds has to leave room for that and for reading.
    for (int i = 0; i < 3; ++i) settle("Panel/Hand" + std::to_string(i), kPlaque + 0.7f + 0.4f * static_cast<float>(i));
    settle("Panel/TimeBonus", kPlaque + 2.0f);
    // Never filled: the plaque has no best-hand line.
    t->AddTrack(overlayPath + "/Panel/BestHandBonus", AnimProperty::Alpha, {{0.0f, 0.0f}, {ResultsSeconds, 0.0f}});
    t->AddMarker(ResultsSeconds, "OnTimelineComplete");
    return t;
}

std::shared_ptr<const engine::Timeline> TableAnimations::RevealSleeve() {
    auto t = std::make_shared<engine::Timeline>();
    t->Name = "RevealSleeve";
    t->Duration = SleeveSeconds;
    // The fade is over at half time, so the arm is fully opaque for the second half of its slide
    // in from 1080, one canvas width, to the left.
    t->AddTrack("", AnimProperty::Alpha, {{0.0f, 0.0f}, {SleeveSeconds * 0.5f, 1.0f}});
    t->AddTrack("Arm", AnimProperty::PositionX, {{0.0f, -1080.0f}, {SleeveSeconds, 0.0f}});
    return t;
}

std::shared_ptr<const engine::Timeline> TableAnimations::HideSleeve() {
    auto t = std::make_shared<engine::Timeline>();
    t->Name = "HideSleeve";
    t->Duration = SleeveSeconds;
    // The reverse of the reveal: opaque for the first half, then fading while the arm finishes its
    // way out.
    t->AddTrack("", AnimProperty::Alpha, {{0.0f, 1.0f}, {SleeveSeconds * 0.5f, 1.0f}, {SleeveSeconds, 0.0f}});
    t->AddTrack("Arm", AnimProperty::PositionX, {{0.0f, 0.0f}, {SleeveSeconds, -1080.0f}});
    return t;
}

} // namespace holdem
