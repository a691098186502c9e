/*
 * Passes the static block event on to the overlay, listening only while this component is enabled.
 */
#include "game/BlockView.h"

#include "remote/interstitial/BlockManager.h"

namespace Dron {

using GameDev::InterstitialManager::BlockManager;

void BlockView::OnEnable() {
    BlockManager::OnActivateBlock.Subscribe(this, &BlockView::ActivateBlock);
}

void BlockView::OnDisable() {
    // Undoes OnEnable's subscription, so the static event holds no disabled view.
    BlockManager::OnActivateBlock.Unsubscribe(this, &BlockView::ActivateBlock);
}

void BlockView::ActivateBlock(bool status) {
    if (view) view->SetActive(status);
}

}  // namespace Dron
