#pragma once

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/routine.h"

namespace engine {
class Button;
class GameObject;
class Label;
}  // namespace engine

// The season bowl on the season task track: once per season, for 500 diamonds, coins
// that grow with the task number the previous season reached.
class SeasonBowlScript : public engine::Component {
public:
    static constexpr int kPrice = 500;

    engine::Handle<engine::Button> BuyButton;
    engine::Handle<engine::Label> RewardAmountText, PriceText;
    engine::Handle<engine::GameObject> ConfirmPopUp;
    int RewardAmount = 0;

    void Start() override;

    // The coins for a task number: 1000 n - 1000 up to task 35, then 250 n + 26000.
    static int CoinsFor(int taskNumber);
    void UpdateButton();
    void BuySeasonBowl();

private:
    engine::Routine BuySeasonBowlIE(int season);
};
