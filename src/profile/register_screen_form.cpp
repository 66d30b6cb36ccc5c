// The register form of the loading screen.

#include <optional>
#include <string>

#include "boxes_shop/box_preview_database.h"
#include "engine/game_object.h"
#include "engine/json_fields.h"
#include "engine/log.h"
#include "engine/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/web_form.h"
#include "engine/web_request.h"
#include "home_social/team_logo.h"
#include "presentation/preloaded_assets.h"
#include "profile/error_message.h"
#include "profile/google_sign_in_demo.h"
#include "profile/log_redaction.h"
#include "profile/player_manager.h"
#include "profile/register_screen.h"

namespace {

// Counts characters, not bytes, so that a name in any script gets the same rule.
std::size_t CharacterCount(const std::string& text) {
    std::size_t count = 0;
    for (const unsigned char c : text) {
        // UTF-8 continuation bytes have the form 10xxxxxx and are skipped; only the byte that
        // starts a character counts. An "é" is 0xC3 0xA9: the first byte counts, the second does
        // not, so the result is 1.
        if ((c & 0xC0) != 0x80) {
            ++count;
        }
    }
    return count;
}

}  // namespace

void RegisterScreen::SetUpLogos() {
    int number = 1;
    for (const engine::Handle<TeamLogo>& handle : avatars) {
        if (TeamLogo* tile = handle.Get()) {
            tile->SetAvatarLogoNumber(number);
            tile->SetAvatarCallFunction();
        }
        // Counted even when the tile is gone, so a tile's number stays its position in the list
        // plus one.
        ++number;
    }
    // Must follow the numbering, because the selection finds its tile by LogoNumber.
    SelectTeamLogo(1);
    engine::Canvas::ForceUpdateCanvases();
}

void RegisterScreen::SelectTeamLogo(int SelectedLogo) {
    engine::Log::Info("Selected logo number: " + std::to_string(SelectedLogo));
    if (engine::Image* avatar = Avatar.Get()) {
        PreloadedAssets* assets = PreloadedAssets::instance.Get();
        // Outside the avatar set no picture is shown, never memory past it.
        avatar->sprite = assets != nullptr ? assets->Avatars.At(SelectedLogo) : engine::SpriteRef{};
    }
    // Goes through all the tiles, so choosing one also clears the mark on the former one.
    // AvatarSelected, the number sent on registration, changes only when a live tile carries the
    // chosen number.
    for (const engine::Handle<TeamLogo>& handle : avatars) {
        TeamLogo* tile = handle.Get();
        if (tile == nullptr) {
            continue;
        }
        if (tile->LogoNumber == SelectedLogo) {
            tile->SelectLogo();
            AvatarSelected = SelectedLogo;
        } else {
            tile->DeselectLogo();
        }
    }
}

void RegisterScreen::ShowWarning(const std::string& text) {
    engine::Label* warning = WarningText.Get();
    if (warning == nullptr) {
        return;
    }
    // The server's refusal can stand here: its words, never its markup.
    warning->SetPlainText(text);
    // The tweens can outlast the label, so their callbacks share a handle and do nothing once it
    // is empty.
    const engine::Handle<engine::Label> target(warning);
    auto alpha = [target] { return target ? target->color.a : 0.0f; };
    auto setAlpha = [target](float a) {
        if (target) {
            target->color.a = a;
        }
    };
    // In at once, then out over three seconds.
    engine::Tweens::To(alpha, setAlpha, 1.0f, 0.01f).SetTarget(warning).OnComplete([alpha, setAlpha, target] {
        if (target) {
            engine::Tweens::To(alpha, setAlpha, 0.0f, 3.0f).SetTarget(target.Get());
        }
    });
}

void RegisterScreen::OnRegisterClicked() {
    const engine::Label* name = nameInputText.Get();
    // A missing label counts as a name that is too short. The length is in characters: "éé" has
    // four bytes but only two characters, and is turned away.
    if (name == nullptr || CharacterCount(name->text()) < kMinimumNameLength) {
        ShowWarning(kNameTooShortWarning);
        return;
    }
    if (engine::Button* button = RegisterButton.Get()) {
        // Disabled before the request starts, so a second click cannot send a second registration.
        // RegisterPlayer enables it again after a failed or refused request.
        button->interactable = false;
    }
    engine::StartCoroutine(*this, RegisterPlayer());
}

// Sends the form and waits for a reply that ReadRegistrationReply accepts. No reply, a taken name
// and any other refusal each give the button back and end here; a confirmation goes on to load the
// profile.
engine::Routine RegisterScreen::RegisterPlayer() {
    PlayerManager* player = PlayerManager::Instance();
    if (player == nullptr) {
        engine::Log::Error("RegisterPlayer: no player object");
        co_return;
    }
    const GoogleSignInDemo* signIn = GoogleSignInDemo::instance.Get();
    engine::WebForm form;
    form.AddField("user_name", nameInputText ? nameInputText->text() : std::string());
    form.AddField("deviceID", player->deviceID);
    form.AddField("nationality", player->countryName);
    form.AddField("firebaseID", signIn != nullptr ? signIn->localFirebaseID() : std::string("0"));
    form.AddField("avatar", AvatarSelected);
    // Only the server's confirmation registers: a failure, an error page or any other reply has
    // shown the panel, and the form stays usable for another try.
    auto pending = player->FetchRead<std::string>(
        {.script = "register.php", .form = std::move(form), .multiLoginTest = false},
        &RegisterScreen::ReadRegistrationReply);
    const std::optional<std::string> reply = co_await pending;
    auto enableForm = [this] {
        if (engine::Button* button = RegisterButton.Get()) {
            button->interactable = true;
        }
    };
    if (!reply) {
        enableForm();
        co_return;
    }
    // Tested before the general refusal, since this reply also begins with "Error" and would
    // otherwise show the server's own words.
    if (*reply == kNameTakenReply) {
        ShowWarning(kNameTakenWarning);
        enableForm();
        co_return;
    }
    if (IsRefusal(*reply)) {
        ShowWarning(*reply);
        enableForm();
        co_return;
    }
    // Looked up again, because the player object seen before the wait may be gone by the time the
    // reply arrives. The button stays disabled on this path, as the account now exists.
    if (PlayerManager* stillThere = PlayerManager::Instance()) {
        stillThere->getProfile(true);
    }
}

std::optional<std::string> RegisterScreen::ReadRegistrationReply(const std::string& text, std::string& error) {
    engine::Log::Info("register.php: " + LogRedaction::ForLog(text));
    // A search from position 0 backwards can match only at the very start, so a page with
    // "Success" further down is not taken for a confirmation. Refusals pass as readable replies
    // too, so that the caller can show them.
    if (IsRefusal(text) || text.rfind(kRegisteredReply, 0) == 0) return text;
    error = "no confirmation";
    return std::nullopt;
}

engine::Routine RegisterScreen::GetBoxesPreviews() {
    PlayerManager* player = PlayerManager::Instance();
    if (player == nullptr) {
        co_return;
    }
    auto request = player->SendGet("getBoxesPreviews.php");
    co_await engine::WaitFor(request);
    if (request->Failed()) {
        ErrorMessage::Show(request->error);
    }
    engine::JsonResult<BoxPreviewDatabase> read =
        engine::JsonFields::Read<BoxPreviewDatabase>(request->text, engine::KeyMatch::Exact);
    // An unreadable reply leaves the catalogue that is already held in place.
    if (read.Failed()) {
        engine::Log::Error("Box catalogue could not be read: " + read.error);
        co_return;
    }
    // A reply that reads as nothing, without an error, clears the catalogue, so its users must
    // expect a null pointer.
    BoxPreviewDatabase::instance =
        read.HasValue() ? std::make_shared<BoxPreviewDatabase>(std::move(*read.value)) : nullptr;
}
