#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/routine.h"
#include "engine/signal.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Label;
class Slider;
}  // namespace engine

class TeamLogo;

// The loading screen of the start scene: the loading bar that the start-up gate
// moves in sevenths, its percentage, one tip, and the two end states besides the
// normal one: the version-mismatch panel and the ban window.
class RegisterScreen : public engine::Component {
public:
    static inline engine::Handle<RegisterScreen> instance;

    static constexpr std::array<const char*, 11> LoadingTips{
        "<color #F3C72E>Tip 1:</color> Improve your cards and you'll defeat your opponents more easily.",
        "<color #F3C72E>Tip 2:</color> Fantastic rewards are waiting for you in team competitions.",
        "<color #F3C72E>Tip 3:</color> Do not miss a single reward in Tasks.",
        "<color #F3C72E>Tip 4:</color> Watch your heart rate. Aiming at the shooting range will be easier.",
        "<color #F3C72E>Tip 5:</color> Penalty loops can affect your result. Do not underestimate your shootings.",
        "<color #F3C72E>Tip 6:</color> Boost is the most effective when you're climbing a slope.",
        "<color #F3C72E>Tip 7:</color> You can't win at the first shooting range but you can make your race a lot "
        "harder.",
        "<color #F3C72E>Tip 8:</color> Every course, every discipline needs a different strategy.",
        "<color #F3C72E>Tip 9:</color> It's not important how you rank on the starting line but how you rank on the "
        "finishing line.",
        "<color #F3C72E>Tip 10:</color> It's just a game.",
        "<color #F3C72E>Tip 11:</color> Unlock all circuits and play for the highest prizes.",
    };

    engine::Handle<engine::Label> loadingPercentageText;
    engine::Handle<engine::Label> LoadingTipText;
    engine::Handle<engine::Slider> LoadingBarFill;
    engine::Handle<engine::Label> VersionsText;
    engine::Handle<engine::GameObject> VersionsGO;
    engine::Handle<engine::GameObject> BanWindow;
    engine::Handle<engine::Label> accountIDtext;
    engine::Handle<engine::Button> QuitButton;
    engine::Handle<engine::Button> UpdateButton;

    // The register form, which the start-up road does not open.
    static constexpr const char* kNameTakenReply = "Error: username is already taken";
    // The beginning of the server's confirmation that it made the account.
    static constexpr const char* kRegisteredReply = "Success";
    static constexpr const char* kNameTakenWarning = "Username already taken.";
    static constexpr const char* kNameTooShortWarning = "Username must be at least 3 characters long.";
    static constexpr std::size_t kMinimumNameLength = 3;
    engine::Handle<engine::Label> nameInputText;
    std::vector<engine::Handle<TeamLogo>> avatars;
    engine::Handle<engine::Image> Avatar;
    int AvatarSelected = 1;
    engine::Handle<engine::Label> WarningText;
    engine::Handle<engine::Button> RegisterButton;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Tweens the bar from where it is to `value` (0..1) in 0.1 s.
    void UpdateLoadingBar(float value);
    void ShowBanMessage();
    void ShowVersionMismatch(const std::string& versions);
    void VisitAndroidStore();
    void VisitAppleStore();

    // Numbers the avatar tiles from 1, makes a click on one choose it, and chooses avatar 1.
    void SetUpLogos();
    void SelectTeamLogo(int SelectedLogo);
    // The register button: a name of fewer than three characters only shows the warning.
    void OnRegisterClicked();
    engine::Routine RegisterPlayer();
    engine::Routine GetBoxesPreviews();
    // The warning line: in at once, out over three seconds.
    void ShowWarning(const std::string& text);

    // The reader of register.php's reply for the player object's request rule (which has turned away
    // a failed request): the server's confirmation (a text beginning "Success") or a refusal (a text
    // beginning "Error", the taken name among them); none, with the reason, for any other reply (an
    // error page, a cut or empty body), which registered nobody the client knows of.
    static std::optional<std::string> ReadRegistrationReply(const std::string& text, std::string& error);
    static bool IsRefusal(const std::string& reply) { return reply.rfind("Error", 0) == 0; }

    // "0 %" ... "100 %": the bar's value times 100, rounded half away from zero.
    static std::string PercentageText(float barValue);

private:
    bool duplicate_ = false;
    engine::ScopedSubscriptions subscriptions_;
};
