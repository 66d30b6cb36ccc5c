/*
 * Empties the event hub through a hand-kept list; an event declared in the header but not added
 * here would keep its listeners.
 */
#include "profile/my_ui_events.h"

void MyUIEvents::RemoveAllListeners() {
    for (engine::Signal<>* event :
         {&OnProfileLoad, &OnFirstProfileLoad, &OnEquipmentLoad, &OnChallangeLoad, &OnShopLoad, &OnBoxesLoad,
          &OnStagesLoad, &OnLocalizationLoad, &OnRankingsLoad, &OnResourceChange, &OnAddCardsAnimationFinish,
          &OnColorsLoad, &BanDetected, &PlsRateUs, &OnRewardClaimed, &TournamentDataDownloaded}) {
        event->RemoveAllListeners();
    }
}
