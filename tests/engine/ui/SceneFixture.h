#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "tests/support/TestRuntime.h"

namespace engine {

// A headless runtime with one root object in the active scene. A test builds under `root` inert, as a
// scene builder does, then calls Create() to run the creation hooks, and runs frames on the manual clock.
class SceneFixture : public ::testing::Test {
protected:
    SceneFixture()
        : _build(std::make_unique<Runtime::BuildScope>(runtime)),
          root(runtime.Scenes().ActiveScene()->CreateObject("Root")) {}

    void Create() { _build.reset(); }
    void Frames(int n, float dt) { runtime.RunFrames(n, dt); }

    TestRuntime runtime;

private:
    std::unique_ptr<Runtime::BuildScope> _build;

protected:
    GameObject& root;
};

} // namespace engine
