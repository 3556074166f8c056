#pragma once

namespace holdem {

// Puts every static holder back to its start-of-run state: CrossSceneData, SocialCtrl, AdCtrl, AudioCtrl
// RemoteSettingsCtrl and the dialog queue. Each app calls it once at start, and every test fixture that touches one of them
// calls it on the way in and out, so no state leaks from one run (or test) into the next. A new static
// holder is reset here too.
void ResetStaticHolders();

} // namespace holdem
