/*
 * Starts a track's intro and names its holder object. Init copies the sequence settings, hangs a
 * new StartingSequence under the track's object, keeps a handle to it and then starts it.
 */
#include "race/track.h"

#include "engine/game_object.h"
#include "race/game_data_holder.h"
#include "race/match_info.h"
#include "race/starting_sequence.h"

namespace race {

void Track::Init(bool playStartSequence) {
    if (!playStartSequence) return;
    auto catalogue = GameDataHolder::instance();
    const StartingSequenceData* data = catalogue ? catalogue->GetSequence(-1) : nullptr;
    // No template in the catalogue: the defaults of a sequence still count the race in.
    const StartingSequenceData values = data ? *data : StartingSequenceData{};
    engine::GameObject& object = engine::GameObject::Create("StartingSequence", &gameObject());
    StartingSequence& sequence = object.AddComponent<StartingSequence>();
    // The settings go in before Init, so the sequence has them when it starts.
    sequence.values = values;
    startingSequence = &sequence;
    sequence.Init(*this);
}

engine::GameObject& Track::CreateAsset(int arenaID, int venueId, DisciplineType type) {
    // The object is created without a parent.
    return engine::GameObject::Create(MatchInfo::TrackAssetKey(arenaID, venueId, type));
}

}  // namespace race
