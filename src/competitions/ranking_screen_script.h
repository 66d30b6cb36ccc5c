#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "competitions/ranking_user_data.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "engine/signal.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Label;
class ScrollList;
}  // namespace engine

class UIWindow;

// One row of the national rankings.
class RankingRowScript : public engine::Component {
public:
    engine::Handle<engine::Image> RowImage, PositionImage, Avatar, Flag, TeamLogo;
    engine::Handle<engine::GameObject> PositionImageGO;
    engine::Handle<engine::Label> PositionText, LevelText, UserName, TeamName, Trophies;
    engine::Handle<engine::Button> RowButton;
    RankingUserData userInfo;

    void Awake() override;
    void ShowData(int i);
    void OpenProfile();

private:
    // The name label's own look, for a row that shows a plain name after a special one.
    struct NameLook {
        engine::Color color;
        std::string gradient;
    };
    std::optional<NameLook> nameLook_;
};

// The national rankings: the nation's best players by trophies, with the player's own
// position in a fixed header; a row opens that player's profile.
class RankingScreenScript : public engine::Component {
public:
    static RankingScreenScript* instance() { return instance_.Get(); }

    // The header's position text for a position and the player's trophies: empty under a
    // medal (positions 1 to 3), "-" without trophies or from position 200 on.
    static std::string HeaderPositionText(int position, int trophies);
    // A row's position text (i from 0): empty under a medal, else the place and a point.
    static std::string RowPositionText(int i);

    std::function<engine::GameObject&(engine::GameObject* parent, int index)> RowPrefab;
    engine::Handle<engine::GameObject> Content, ProfileGO, InactivityWindow;
    engine::Handle<engine::Image> PositionImage, Avatar, Flag, TeamLogo;
    engine::Handle<engine::GameObject> PositionImageWindow;
    engine::Handle<engine::Label> PositionText, LevelText, UserName, TeamName, Trophies, InactivityText;
    engine::Handle<engine::Button> ReloadButton;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ShowRankings();
    void ChangeScene(const std::string& scene);

private:
    engine::ScrollList* ListOfContent() const;
    // The rows of the ranking the player object holds now.
    void FillRows();

    engine::ScopedSubscriptions rankingLoads_;

    static inline engine::Handle<RankingScreenScript> instance_;
};
