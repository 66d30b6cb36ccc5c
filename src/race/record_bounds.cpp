/*
 * Forces the numbers of a match record into ranges the race can hold, in place, and reports each
 * change as a line of text. The limits are counted from the track first; one pass then walks the
 * match-wide values and each opponent. The checks go through one helper, which writes its line
 * before it overwrites the value, so a record already in range stays as it was and gives an empty
 * list.
 */
#include "race/record_bounds.h"

#include "presentation/preloaded_assets.h"
#include "race/match_info.h"
#include "race/player_attributes.h"
#include "race/track_asset.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <sstream>

namespace race {

namespace {

// Checks one value at a time and appends to a list it does not own, which must outlive it.
class Bounder {
public:
    explicit Bounder(std::vector<std::string>& lines) : lines_(lines) {}

    // Both ends are allowed values, and low must not exceed high. A value under low becomes low
    // and one above high becomes high, so 7 in 0 to 5 becomes 5.
    void Int(const std::string& name, int& value, int low, int high) {
        if (value >= low && value <= high) return;
        const int bounded = value < low ? low : high;
        Note(name, std::to_string(value), std::to_string(low) + " to " + std::to_string(high), std::to_string(bounded));
        value = bounded;
    }

    // Times and amounts of the race: finite and not below zero; anything else reads as zero.
    void Time(const std::string& name, float& value) {
        // Positive infinity would pass the sign test alone, so isfinite is needed as well.
        if (std::isfinite(value) && value >= 0.0f) return;
        std::ostringstream text;
        text << value;
        Note(name, text.str(), "finite and not negative", "0");
        value = 0.0f;
    }

    void Times(const std::string& name, std::vector<float>& values) {
        for (size_t i = 0; i < values.size(); ++i) Time(name + "[" + std::to_string(i) + "]", values[i]);
    }

private:
    void Note(const std::string& name, const std::string& was, const std::string& range, const std::string& now) {
        lines_.push_back("MatchInfo " + name + " is " + was + ", outside " + range + "; using " + now);
    }

    std::vector<std::string>& lines_;
};

}  // namespace

// A negative index is treated like one past the end. With {5, 4}, index 1 gives 4 and index 2
// gives 5; a track without ranges gives 0.
int RecordLimits::TargetsOfRange(int rangeIndex) const {
    if (rangeIndex >= 0 && rangeIndex < static_cast<int>(targetsPerRange.size()))
        return targetsPerRange[static_cast<size_t>(rangeIndex)];
    return targetsPerRange.empty() ? 0 : *std::max_element(targetsPerRange.begin(), targetsPerRange.end());
}

int RecordLimits::TotalTargets() const {
    // Summed in 64 bits and capped at the end, since several int counts together can overflow an
    // int.
    std::int64_t total = 0;
    for (int n : targetsPerRange) total += std::max(0, n);
    return static_cast<int>(std::min<std::int64_t>(total, std::numeric_limits<int>::max()));
}

RecordLimits RecordLimits::Of(const TrackAsset& track) {
    RecordLimits limits;
    for (const auto& range : track.shootingRanges) {
        size_t most = 0;
        // Stands of one range may differ in size: stands of 5 and 4 targets give 5. A range
        // without stands gives 0 and so keeps its place in the list.
        for (const auto& stand : range.stands) most = std::max(most, stand.targets.size());
        limits.targetsPerRange.push_back(static_cast<int>(std::min<size_t>(most, std::numeric_limits<int>::max())));
    }
    return limits;
}

std::vector<std::string> BoundMatchRecord(MatchInfo& match, const RecordLimits& limits) {
    std::vector<std::string> lines;
    Bounder b(lines);
    b.Time("handicap", match.handicap);
    float* speeds[] = {&match.minPlayerPlainSpeed,    &match.maxPlayerPlainSpeed,  &match.minNPCPlainSpeed,
                       &match.maxNPCPlainSpeed,       &match.minPlayerUphillSpeed, &match.maxPlayerUphillSpeed,
                       &match.minNPCUphillSpeed,      &match.maxNPCUphillSpeed,    &match.minPlayerDownHillSpeed,
                       &match.maxPlayerDownHillSpeed, &match.minNPCDownHillSpeed,  &match.maxNPCDownHillSpeed};
    const char* speedNames[] = {"minPlayerPlainSpeed",    "maxPlayerPlainSpeed",  "minNPCPlainSpeed",
                                "maxNPCPlainSpeed",       "minPlayerUphillSpeed", "maxPlayerUphillSpeed",
                                "minNPCUphillSpeed",      "maxNPCUphillSpeed",    "minPlayerDownHillSpeed",
                                "maxPlayerDownHillSpeed", "minNPCDownHillSpeed",  "maxNPCDownHillSpeed"};
    // Names and pointers are paired by position, so both arrays must keep the same order and
    // length.
    for (size_t i = 0; i < std::size(speeds); ++i) b.Time(speedNames[i], *speeds[i]);

    // Without a positive top the card scale has no upper end; the parse reports that itself.
    const int attributeTop = match.maxAttributePower > 0 ? match.maxAttributePower : std::numeric_limits<int>::max();
    const int total = limits.TotalTargets();
    const int nations = PreloadedAssets::CountriesShort.size();
    for (size_t e = 0; e < match.Opponents.size(); ++e) {
        const std::shared_ptr<OpponentInfo>& entry = match.Opponents[e];
        // Empty slots are skipped but still counted, so the index in a message is the position in
        // the record.
        if (!entry) continue;
        const std::string at = "Opponents[" + std::to_string(e) + "].";
        OpponentInfo& o = *entry;
        for (int id = 1; id <= 11; ++id) {
            // The check works on a local copy, which goes back through SetById only if it changed.
            // With a top of 100, an attribute of 120 is stored as 100.
            int value = o.attributes.ById(id);
            const int before = value;
            b.Int(at + "attributes." + BaseAttributes::NameById(id), value, 0, attributeTop);
            if (value != before) o.attributes.SetById(id, value);
        }
        b.Int(at + "attributes.AttributePower", o.attributes.AttributePower, 0, PlayerAttributes::kPowerScaleTop);
        b.Int(at + "missedTargets", o.missedTargets, 0, total);
        // The first entry of each table is its blank one.
        if (!(o.nationality >= 0 && o.nationality < nations)) b.Int(at + "nationality", o.nationality, 0, 0);
        // With 0 as both ends, any negative index becomes 0.
        if (o.specialName < 0) b.Int(at + "specialName", o.specialName, 0, 0);
        b.Time(at + "result", o.result);
        b.Time(at + "PersonalBest", o.PersonalBest);

        PlayerBehaviour& plan = o.playerBehaviour;
        b.Time(at + "playerBehaviour.boostFrequencyMin", plan.boostFrequencyMin);
        b.Time(at + "playerBehaviour.boostFrequencyMax", plan.boostFrequencyMax);
        b.Time(at + "playerBehaviour.boostDurationMin", plan.boostDurationMin);
        b.Time(at + "playerBehaviour.boostDurationMax", plan.boostDurationMax);
        b.Time(at + "playerBehaviour.shootingTimeMin", plan.shootingTimeMin);
        b.Time(at + "playerBehaviour.shootingTimeMax", plan.shootingTimeMax);
        // The plan is indexed by range, so each entry has its own ceiling; the split counts
        // further down are held to the track's total instead.
        for (size_t r = 0; r < plan.missedTargets.size(); ++r)
            b.Int(at + "playerBehaviour.missedTargets[" + std::to_string(r) + "]", plan.missedTargets[r], 0,
                  limits.TargetsOfRange(static_cast<int>(r)));

        FakeSplitTimeData& splits = o.fakeSplitTimeData;
        b.Times(at + "fakeSplitTimeData.time", splits.time);
        for (size_t c = 0; c < splits.missedTargets.size(); ++c)
            b.Int(at + "fakeSplitTimeData.missedTargets[" + std::to_string(c) + "]", splits.missedTargets[c], 0, total);
    }
    return lines;
}

}  // namespace race
