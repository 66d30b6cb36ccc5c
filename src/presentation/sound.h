#pragma once

// The sound ids of the whole game. 0 to 13 are interface sounds played by the sound
// manager; 14 to 29 are race sounds played by the race's sound component with clips
// looked up through the manager.
enum class Sound {
    Click = 0,
    Back = 1,
    Star = 2,
    LevelUp = 3,
    CoinsReceived = 4,
    DiamondsReceived = 5,
    CoinsSpend = 6,
    DiamondsSpend = 7,
    ShopOpen = 8,
    SetActive = 9,
    Upgrade = 10,
    Message = 11,
    ChestOpen = 12,
    ChestMenu = 13,
    AmbientWind = 14,
    BoostPickUp = 15,
    Checkpoint = 16,
    CountdownBeep = 17,
    CrowdHitReaction = 18,
    CrowdBeforeStart = 19,
    CrowdFinishReaction = 20,
    CrowdDuringRace = 21,
    CrowdMissReaction = 22,
    CrowdStartReaction = 23,
    HeartBeat = 24,
    PenaltySegmentComplete = 25,
    PenaltyStart = 26,
    Reload = 27,
    Shoot = 28,
    Skiing = 29,
};

inline constexpr int kSoundCount = 30;

// The id's name as written in code ("Shoot"); "" for a number outside the ids.
const char* SoundName(Sound sound);
