#pragma once

#include <string>

struct AllBoxData;
struct BoxPreviewDatabase;
struct ServerProfile;
struct StageProgress;

// Counts, indexes and amounts that the server sends in the records of the player
// object's downloads, held to what the tables and the game hold: stages (arenas 0 to
// 22, box stages 0 to 13), nations 0 to 210, box sizes 0 to 13, slots 1 to 4 or the
// free slot, disciplines 1 to 4, and no negative balance or count. (The card
// catalogue holds its own numbers where it uses them.) A value outside is clamped to the nearest bound with
// one log line naming the field, so that no loop or table look-up runs on it.
namespace RecordBounds {

inline constexpr int kHighestArena = 22;
inline constexpr int kHighestBoxStage = 13;
inline constexpr int kHighestNation = 210;
// The largest box the box tables hold: the shop's offers and the season track's big chest are
// sizes 11 to 13, and the box pictures run past 13 (the size-13 box of a late stage has a picture
// of its own). The box names of the default table end at 10; a larger box takes the catalogue's name.
inline constexpr int kHighestBoxSize = 13;
inline constexpr int kHighestSlot = 4;
inline constexpr int kFreeSlot = 99;

// The value held to low..high; outside, one log line and the nearest bound.
int Clamp(int value, int low, int high, const std::string& field);

}  // namespace RecordBounds

struct ProfileBounds {
    static void Clamp(ServerProfile& profile);
};

struct CatalogueBounds {
    static void Clamp(AllBoxData& boxes);
    static void Clamp(BoxPreviewDatabase& previews);
    static void Clamp(StageProgress& stages);
};
