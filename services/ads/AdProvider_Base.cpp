#include "services/ads/AdProvider_Base.h"

namespace holdem {

void AdProvider_Base::OnAdShown_Callback(bool success) {
    if (!_postAdViewCallback) return;
    // Cleared before the call: the callback may well start the next show.
    AdCtrl::AdCallback callback = std::move(_postAdViewCallback);
    _postAdViewCallback = nullptr;
    callback(success);
}

void AdProvider_Base::OweCallback(AdCtrl::AdCallback callback) {
    OnAdShown_Callback(false);
    _postAdViewCallback = std::move(callback);
}

void AdProvider_Base::OnDestroy() {
    // Only at the end of the run: whoever waited is going away too.
    _postAdViewCallback = nullptr;
    if (AdCtrl::_adProvider == this) AdCtrl::_adProvider = nullptr;
}

} // namespace holdem
