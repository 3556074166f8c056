#include "bots/harness/BotLeaderboardView.h"

#include <algorithm>

#include "bots/Bot_Base.h"
#include "bots/harness/BotLeaderboardItemView.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "flow/CrossSceneData.h"
#include "framework/ui/FormatNumber.h"

namespace holdem {

void BotLeaderboardView::OnStart() { RemoveRows(); }

void BotLeaderboardView::RemoveRows() {
    _lineItems.clear();
    if (!LeaderboardScrollRect || !LeaderboardScrollRect->Content) return;
    // Destroying may free a child at once (outside a frame), so collect them first.
    std::vector<engine::GameObject*> rows;
    for (const auto& child : LeaderboardScrollRect->Content->Object().Children()) {
        if (!child->IsDestroyed()) rows.push_back(child.get());
    }
    for (engine::GameObject* row : rows) row->Destroy();
}

void BotLeaderboardView::ClearBoard(int32_t newCount) {
    RemoveRows();
    if (!LeaderboardScrollRect || !LeaderboardScrollRect->Content) {
        engine::Log::Warning("BotLeaderboardView has no scroll content; no rows shown");
        return;
    }
    if (!LineItemTemplate) {
        engine::Log::Warning("BotLeaderboardView has no row template; no rows shown");
        return;
    }
    newCount = std::max(newCount, 0);
    engine::RectTransform& content = *LeaderboardScrollRect->Content;
    content.SetSizeWithCurrentAnchors(1, static_cast<float>(newCount) * RowHeight);
    for (int32_t r = 0; r < newCount; ++r) {
        BotLeaderboardItemView& row = engine::Instantiate(LineItemTemplate, content.Object());
        if (auto* rect = row.GetComponent<engine::RectTransform>()) {
            // Stretched across the content's width, hanging r rows below its top edge.
            rect->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
            rect->Pivot = {0.5f, 1.0f};
            rect->AnchoredPosition = {0.0f, -static_cast<float>(r) * RowHeight};
            rect->SizeDelta = {0.0f, RowHeight};
        }
        _lineItems.push_back(&row);
        row.Clear(r + 1);
    }
}

namespace {

// Highest key first; bots with equal keys keep their order. A handful of bots after every
// match: an insertion sort, which needs no scratch memory.
template <class Key>
void SortDescending(std::vector<std::unique_ptr<Bot_Base>>& bots, Key key) {
    for (size_t i = 1; i < bots.size(); ++i) {
        for (size_t j = i; j > 0 && key(*bots[j]) > key(*bots[j - 1]); --j) std::swap(bots[j], bots[j - 1]);
    }
}

} // namespace

void BotLeaderboardView::UpdateLeaderboard_MatchWins(std::vector<std::unique_ptr<Bot_Base>>& bots) {
    if (bots.empty()) return;
    const bool showdown = CrossSceneData::IsShowdown();
    const auto value = [showdown](const Bot_Base& bot) { return showdown ? bot.Returned : bot.Gain(); };

    // Every bot whose value equals the best gets the win. Found without reordering the list, so
    // the sort by wins below keeps the order the bots came in for equal wins.
    int64_t best = value(*bots.front());
    for (const auto& bot : bots) best = std::max(best, value(*bot));
    for (const auto& bot : bots) {
        if (value(*bot) == best) ++bot->MatchWins;
    }

    SortDescending(bots, [](const Bot_Base& bot) { return bot.MatchWins; });
    const size_t rows = std::min(bots.size(), _lineItems.size());
    for (size_t i = 0; i < rows; ++i) {
        const Bot_Base& bot = *bots[i];
        _lineItems[i]->Set(static_cast<int32_t>(i + 1), bot.Name, FormatNumber::AddCommas(bot.MatchWins),
                           FormatNumber::AddCommas(bot.Running_Stakes),
                           FormatNumber::AddCommas(bot.Running_Gain()));
    }
}

} // namespace holdem
