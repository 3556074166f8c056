#include "services/analytics/AnalyticsModel.h"

// Placeholder until the analytics stand-in lands: nothing is reported.
namespace holdem {

void AnalyticsModel::Analytics_BeginMatch() {}
void AnalyticsModel::Analytics_EndMatch(int32_t) {}

} // namespace holdem
