#pragma once

#include <optional>
#include <string>

namespace race {

class SkierInput;

// A scripted player for automation and tests, driving the local skier through its controls once
// per frame:
//   idle    touches nothing (every range is shot by the automatic shot);
//   boost   keeps the boost pressed wherever the skier may boost;
//   clean   holds its breath at the range and shoots only with the aim on the target;
//   miss:K  shoots clean until only K shots of the range are left, then shoots those wide, each
//           the moment the last shot has moved the scope's goal on (K per range, at most all);
//   best    plays well: boosts as `boost` does and shoots as `clean` does.
class RaceInputPolicy {
public:
    enum class Kind { Idle, Boost, Clean, Miss, Best };

    RaceInputPolicy() = default;
    RaceInputPolicy(Kind kind, int misses = 0) : kind(kind), misses(misses) {}

    // "idle", "boost", "clean", "best" or "miss:K" (K a whole number 0..100); none for anything else.
    static std::optional<RaceInputPolicy> Parse(const std::string& text);
    std::string Name() const;

    void Drive(SkierInput& input);

    Kind kind = Kind::Idle;
    int misses = 0;

private:
    void Boost(SkierInput& input);
    void ShootClean(SkierInput& input);
    void ShootWide(SkierInput& input);
    // Whether `miss:K`'s next shot at this range goes wide: once the misses left fill the shots left.
    bool WideShotDue(SkierInput& input) const;
};

}  // namespace race
