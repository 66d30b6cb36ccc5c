/*
 * Gives the scene manager a name, a build index and a builder function for each scene of the game.
 * A name that is already registered is skipped, so the function can be called again, and a scene
 * registered earlier under the same name keeps its builder.
 */
#include "app/scene_registry.h"

#include "boxes_shop/shop_scene_builder.h"
#include "cards/loadout_scene_builder.h"
#include "competitions/championships_scene_builder.h"
#include "competitions/rankings_scene_builder.h"
#include "competitions/tournaments_scene_builder.h"
#include "engine/scene_manager.h"
#include "home_social/home_scene_builder.h"
#include "home_social/team_scene_builder.h"
#include "profile/startup_scenes.h"
#include "race/race_scene_builder.h"
#include "tutorial/tutorial_scene_builder.h"
#include "tutorial/tutorial_track.h"

namespace app {

void RegisterGameScenes(engine::SceneManager& scenes) {
    // Scene list: name, build index, builder. Keep one line per scene.
    // SCENES-BEGIN
    if (!scenes.IsRegistered("Registration")) scenes.RegisterScene("Registration", 0, BuildRegistrationScene);
    // Indices need not follow the order of this list. Index 0 is the one with a special role, as
    // the scene that Boot loads.
    if (!scenes.IsRegistered("Homescreen")) scenes.RegisterScene("Homescreen", 1, HomeSceneBuilder::Build);
    if (!scenes.IsRegistered("tutorial_scene_1"))
        scenes.RegisterScene("tutorial_scene_1", 6, TutorialSceneBuilder::Build);
    if (!scenes.IsRegistered("RaceScene"))
        scenes.RegisterScene("RaceScene", 5, [](engine::Scene& s) {
            // The race scene has two contributors: the race builder runs first, then the tutorial
            // track is added to the same scene.
            race::RaceSceneBuilder::Build(s);
            TutorialTrack::AddToRaceScene(s);
        });
    if (!scenes.IsRegistered("Loadouts")) scenes.RegisterScene("Loadouts", 2, LoadoutSceneBuilder::Build);
    if (!scenes.IsRegistered("Shop")) scenes.RegisterScene("Shop", 4, ShopSceneBuilder::Build);
    // The literal indices in this list take 0 to 7, while this one comes from the builder's
    // constant. Look there too before choosing a number for a new scene.
    if (!scenes.IsRegistered("Tournaments"))
        scenes.RegisterScene("Tournaments", TournamentsSceneBuilder::kBuildIndex, TournamentsSceneBuilder::Build);
    if (!scenes.IsRegistered("Championships"))
        scenes.RegisterScene("Championships", ChampionshipsSceneBuilder::kBuildIndex, ChampionshipsSceneBuilder::Build);
    if (!scenes.IsRegistered("Teams")) scenes.RegisterScene("Teams", 3, TeamSceneBuilder::Build);
    if (!scenes.IsRegistered("rankings")) scenes.RegisterScene("rankings", 7, RankingsSceneBuilder::Build);
    // SCENES-END
}

}  // namespace app
