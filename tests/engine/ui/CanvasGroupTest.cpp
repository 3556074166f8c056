/*
 * Checks how nested canvas groups add up to the values that hold for one object. Three objects,
 * each inside the one before, carry a group each; the tests set the groups' fields and ask for the
 * effective opacity, interactability and input blocking at a chosen object. The answers follow
 * from the object's own group and those above it, unless a group is disabled or cuts itself off
 * from its parents.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/engine/ui/SceneFixture.h"

namespace engine {

class CanvasGroupTest : public SceneFixture {
protected:
    // Members are initialised in the order they are declared, so mid exists before leaf is made
    // under it. Create() runs once all three groups are attached.
    CanvasGroupTest()
        : mid(root.CreateChild("Mid")), leaf(mid.CreateChild("Leaf")),
          top(root.AddComponent<CanvasGroup>()), middle(mid.AddComponent<CanvasGroup>()),
          bottom(leaf.AddComponent<CanvasGroup>()) {
        Create();
    }
    GameObject& mid;
    GameObject& leaf;
    CanvasGroup& top;
    CanvasGroup& middle;
    CanvasGroup& bottom;
};

TEST_F(CanvasGroupTest, EffectiveValuesCombineUpAThreeLevelTree) {
    struct Level {
        float alpha;
        bool interactable;
        bool blocks;
    };
    struct Case {
        const char* what;
        Level top, middle, bottom;
        float alpha;
        bool interactable, blocks;
    };
    // Opacities multiply, as in 0.5 * 0.5 * 0.8 = 0.2, while each flag holds only if it is true at
    // all three levels. The hidden root case shows that zero opacity alone leaves both flags true.
    const Case cases[] = {
        {"all open", {1, true, true}, {1, true, true}, {1, true, true}, 1.0f, true, true},
        {"opacities multiply", {0.5f, true, true}, {0.5f, true, true}, {0.8f, true, true}, 0.2f, true, true},
        {"hidden root hides all", {0, true, true}, {1, true, true}, {1, true, true}, 0.0f, true, true},
        {"middle not interactable", {1, true, true}, {1, false, true}, {1, true, true}, 1.0f, false, true},
        {"root lets input through", {1, true, false}, {1, true, true}, {1, true, true}, 1.0f, true, false},
        {"own group closed", {1, true, true}, {1, true, true}, {1, false, false}, 1.0f, false, false},
    };
    for (const Case& c : cases) {
        // The pairs carry pointers, so the loop writes to the real groups. Each case sets all nine
        // values and inherits nothing from the one before.
        for (auto [group, level] : {std::pair{&top, c.top}, std::pair{&middle, c.middle}, std::pair{&bottom, c.bottom}}) {
            group->Alpha = level.alpha;
            group->Interactable = level.interactable;
            group->BlocksInput = level.blocks;
        }
        EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(leaf), c.alpha) << c.what;
        EXPECT_EQ(CanvasGroup::EffectiveInteractable(leaf), c.interactable) << c.what;
        EXPECT_EQ(CanvasGroup::EffectiveBlocksInput(leaf), c.blocks) << c.what;
    }
}

TEST_F(CanvasGroupTest, IgnoringParentsAndDisabledGroups) {
    top.Show(false);
    EXPECT_EQ(CanvasGroup::EffectiveAlpha(leaf), 0.0f);
    EXPECT_FALSE(CanvasGroup::EffectiveInteractable(mid));

    // The chain now stops at the middle group, so the hidden root no longer counts and the leaf
    // gets the middle's 0.5.
    middle.IgnoreParentGroups = true;
    middle.Alpha = 0.5f;
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(leaf), 0.5f);
    EXPECT_TRUE(CanvasGroup::EffectiveInteractable(leaf));
    EXPECT_TRUE(CanvasGroup::EffectiveBlocksInput(leaf));
    EXPECT_EQ(CanvasGroup::EffectiveAlpha(root), 0.0f); // the root itself is still hidden

    // The middle listens to its parents again, but with the root's group disabled the result is
    // still 0.5.
    middle.IgnoreParentGroups = false;
    top.SetEnabled(false); // a disabled group has no say
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(leaf), 0.5f);
    EXPECT_TRUE(CanvasGroup::EffectiveInteractable(leaf));
}

} // namespace engine
