/*
 * Raises dialogs on a DialogSpawnEvent channel and checks that its listeners receive the very
 * record that was raised, in reverse order of registration. Listeners made by the fixture log each
 * call in heard and keep the record in records, so order and identity can be checked separately.
 * The last test covers the record's link to its view, which must not outlive the view.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/dialog/DialogSpawnEvent.h"
#include "framework/dialog/DialogSpawnListener.h"
#include "framework/dialog/GenericDialogDataModel.h"
#include "tests/support/TestRuntime.h"

namespace holdem {
namespace {

using Strings = std::vector<std::string>;

// A stand-in view: enough of a dialog view for a record to point at.
class FakeDialogView : public engine::Component, public IDialogBaseView {
public:
    DialogCloseEvent& OnCloseEvent() override { return _close; }
    void Show(DialogSetupRef dlgInfo) override { Shown = std::move(dlgInfo); }
    // A weak token lets a record notice that the view is gone without keeping it alive.
    std::weak_ptr<const void> ViewLife() const override { return LifeToken(); }
    DialogSetupRef Shown;

private:
    DialogCloseEvent _close;
};

class DialogChannelTest : public ::testing::Test {
protected:
    engine::TestRuntime rt;
    DialogSpawnEvent& channel = rt.Assets().GetOrCreate<DialogSpawnEvent>("DialogSpawn");
    Strings heard;
    std::vector<DialogSetupRef> records;

    DialogSpawnListener& Make(const std::string& label) {
        // The build scope stays open until the function returns, so the channel and both observers
        // are assigned inside it.
        engine::Runtime::BuildScope build(rt);
        auto& listener = rt.Scenes().ActiveScene()->CreateObject(label).AddComponent<DialogSpawnListener>();
        listener.Event = &channel;
        listener.QueueDialogObserver.Bind(nullptr, [this, label](DialogSetupRef r) {
            heard.push_back(label + " queue");
            records.push_back(std::move(r));
        });
        listener.ShowCriticalDialogObserver.Bind(nullptr, [this, label](DialogSetupRef r) {
            heard.push_back(label + " critical");
            records.push_back(std::move(r));
        });
        return listener;
    }
};

TEST_F(DialogChannelTest, RaisesCarryTheSameRecordToTheirSlotsLastRegisteredFirst) {
    Make("A");
    Make("B");
    auto dialog = std::make_shared<GenericDialogDataModel>();
    dialog->Title = "Update";
    dialog->Buttons.push_back({"Update", {}, [] {}});

    channel.RaiseQueueDialogEvent(dialog);
    channel.RaiseShowCriticalDialogNowEvent(dialog);

    EXPECT_EQ(heard, (Strings{"B queue", "A queue", "B critical", "A critical"}));
    // Two raises reach two listeners each. The pointers are compared, since a copy with equal
    // contents would not be the same dialog.
    ASSERT_EQ(records.size(), 4u);
    for (const auto& r : records) EXPECT_EQ(r.get(), dialog.get()) << "the record is the dialog's identity";
}

TEST_F(DialogChannelTest, ARaiseWithoutARecordIsRefused) {
    Make("A");
    channel.RaiseQueueDialogEvent(nullptr);
    channel.RaiseShowCriticalDialogNowEvent(nullptr);
    EXPECT_TRUE(heard.empty());
    // Each refused raise logs one error of its own, and no listener is called.
    EXPECT_EQ(rt.Logs().Count(engine::LogLevel::Error), 2);
}

TEST_F(DialogChannelTest, ARecordStartsEmptyAndForgetsItsViewOnceTheViewIsDestroyed) {
    GenericDialogDataModel record;
    EXPECT_FALSE(record.UseInSceneInstance());
    EXPECT_EQ(record.InSceneInstance(), nullptr);
    EXPECT_FALSE(record.Template());
    EXPECT_TRUE(record.Title.empty() && record.Body.empty() && record.Buttons.empty());

    auto& object = rt.Scenes().ActiveScene()->CreateObject("Dialog");
    auto& view = object.AddComponent<FakeDialogView>();
    record.SetInSceneInstance(&view);
    EXPECT_EQ(record.InSceneInstance(), &view);

    object.Destroy();
    // The object's destruction is complete after this frame; the record then answers null instead
    // of returning the old pointer.
    rt.Frame();
    EXPECT_EQ(record.InSceneInstance(), nullptr);
}

} // namespace
} // namespace holdem
