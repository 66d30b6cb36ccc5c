#include "presentation/sound.h"

const char* SoundName(Sound sound)
{
    static const char* const names[kSoundCount] = {
        "Click", "Back", "Star", "LevelUp", "CoinsReceived", "DiamondsReceived", "CoinsSpend", "DiamondsSpend",
        "ShopOpen", "SetActive", "Upgrade", "Message", "ChestOpen", "ChestMenu", "AmbientWind", "BoostPickUp",
        "Checkpoint", "CountdownBeep", "CrowdHitReaction", "CrowdBeforeStart", "CrowdFinishReaction",
        "CrowdDuringRace", "CrowdMissReaction", "CrowdStartReaction", "HeartBeat", "PenaltySegmentComplete",
        "PenaltyStart", "Reload", "Shoot", "Skiing"};
    const int i = static_cast<int>(sound);
    return i >= 0 && i < kSoundCount ? names[i] : "";
}
