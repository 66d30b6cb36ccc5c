/*
 * Maps a sound id to its text through a static table indexed by the id's number, so the table's
 * order must follow the enum.
 */
#include "presentation/sound.h"

const char* SoundName(Sound sound) {
    // A name table, laid out by hand.
    // clang-format off
    static const char* const names[kSoundCount] = {
        "Click", "Back", "Star", "LevelUp", "CoinsReceived", "DiamondsReceived", "CoinsSpend", "DiamondsSpend",
        "ShopOpen", "SetActive", "Upgrade", "Message", "ChestOpen", "ChestMenu", "AmbientWind", "BoostPickUp",
        "Checkpoint", "CountdownBeep", "CrowdHitReaction", "CrowdBeforeStart", "CrowdFinishReaction",
        "CrowdDuringRace", "CrowdMissReaction", "CrowdStartReaction", "HeartBeat", "PenaltySegmentComplete",
        "PenaltyStart", "Reload", "Shoot", "Skiing"};
    // clang-format on
    const int i = static_cast<int>(sound);
    // Both ends are checked because a cast can put any int in the enum: 29 gives "Skiing", 30
    // gives "".
    return i >= 0 && i < kSoundCount ? names[i] : "";
}
