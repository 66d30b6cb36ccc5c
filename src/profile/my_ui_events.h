#pragma once

#include "engine/signal.h"

// The UI event hub: parameterless process-wide notifications. The downloads raise
// most of them; screens listen to refresh. Raising an event without listeners does
// nothing; listeners run at once, in the order added, on the main thread.
class MyUIEvents {
public:
    MyUIEvents() = delete;

    static inline engine::Signal<> OnProfileLoad;
    static inline engine::Signal<> OnFirstProfileLoad;
    static inline engine::Signal<> OnEquipmentLoad;
    static inline engine::Signal<> OnChallangeLoad;
    static inline engine::Signal<> OnShopLoad;
    static inline engine::Signal<> OnBoxesLoad;
    static inline engine::Signal<> OnStagesLoad;
    static inline engine::Signal<> OnLocalizationLoad;
    static inline engine::Signal<> OnRankingsLoad;
    static inline engine::Signal<> OnResourceChange;
    static inline engine::Signal<> OnAddCardsAnimationFinish;
    static inline engine::Signal<> OnColorsLoad;
    static inline engine::Signal<> BanDetected;
    static inline engine::Signal<> PlsRateUs;
    static inline engine::Signal<> OnRewardClaimed;
    static inline engine::Signal<> TournamentDataDownloaded;

    // Drops every listener of every event (a fresh process for tests).
    static void RemoveAllListeners();
};
