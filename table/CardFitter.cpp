/*
 * Sets the fitter's width-over-height ratio once, at creation, so NumCards and CardArtRef must be
 * in place before then.
 */
#include "table/CardFitter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/AspectRatioFitter.h"
#include "table/CardArtStore.h"

namespace holdem {

void CardFitter::OnCreate() {
    auto* fitter = GetComponent<engine::AspectRatioFitter>();
    if (!fitter || !CardArtRef) {
        engine::Log::Error("CardFitter on '" + Object().Name() + "' needs an aspect-ratio fitter and the card art");
        return;
    }
    // Five cards at 0.714 each give a ratio of 3.57.
    fitter->SetAspectRatio(NumCards * CardArtRef->CardAspectRatio);
}

} // namespace holdem
