/*
 * Turns a press on a box button into a server request and its answer into a box reveal.
 * CurrentState decides the look, the script and whether the player's diamonds are checked first. A
 * press goes from OnButtonClick through SendBoxRequest to the coroutine SendBoxRequestIE, which
 * posts the form, closes the pop-up, starts the reveal if a box came back and then asks for fresh
 * profile and box data. BoxContent's request guard, when there is a BoxContent, keeps a second
 * request from starting meanwhile.
 */
#include "boxes_shop/box_button.h"

#include "boxes_shop/box_content.h"
#include "boxes_shop/box_opening_data.h"
#include "boxes_shop/box_reveal.h"
#include "boxes_shop/not_enough_pop_up_script.h"
#include "engine/game_object.h"
#include "engine/json_fields.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/web_form.h"
#include "home_social/homescreen_manager.h"
#include "profile/player_manager.h"

std::string BoxButton::ScriptFor(ButtonState state) {
    switch (state) {
    case ButtonState::StartDelivery: return "openSlot.php";
    case ButtonState::Open: return "collectSlot.php";
    case ButtonState::DeliverNow: return "speedUpSlot.php";
    case ButtonState::Accept: break;
    }
    return {};
}

const char* BoxButton::Label(ButtonState state) {
    switch (state) {
    case ButtonState::Accept: return "Accept";
    case ButtonState::StartDelivery: return "Start delivery";
    case ButtonState::Open: return "Open";
    case ButtonState::DeliverNow: break;
    }
    return "";
}

void BoxButton::Awake() {
    // Only what has not been assigned yet is looked up or given a default sprite, so values set
    // beforehand win.
    if (!button) button = gameObject().GetComponent<engine::Button>();
    if (!ButtonImage) ButtonImage = gameObject().GetComponent<engine::Image>();
    if (!GreenSprite) GreenSprite = engine::MakeSprite("images/buttons/btn-next");
    if (!DeliverNowSprite) DeliverNowSprite = engine::MakeSprite("images/buttons/btn-shop");
    // This replaces whatever CurrentState held, so a state that should survive Awake belongs in
    // InitialState.
    ChangeButtonState(InitialState);
}

void BoxButton::ChangeButtonState(ButtonState newState) {
    CurrentState = newState;
    SetButtonText();
    if (engine::Label* price = PriceText.Get()) price->SetText(std::to_string(DeliverPrice));
}

void BoxButton::SetButtonText() {
    const bool deliverNow = CurrentState == ButtonState::DeliverNow;
    // One group is shown at a time: the price group for DeliverNow, the green group with the
    // state's Label for the other states.
    if (engine::GameObject* green = GreenGroup.Get()) green->SetActive(!deliverNow);
    if (engine::GameObject* deliver = DeliverNowGroup.Get()) deliver->SetActive(deliverNow);
    if (deliverNow) {
        if (engine::Label* price = PriceText.Get()) price->SetText(std::to_string(DeliverPrice));
    } else if (engine::Label* text = GreenText.Get()) {
        text->SetText(Label(CurrentState));
    }
    if (engine::Image* image = ButtonImage.Get()) image->sprite = deliverNow ? DeliverNowSprite : GreenSprite;
}

void BoxButton::OnButtonClick(int slot) {
    PlayerManager* player = PlayerManager::Instance();
    if (player == nullptr) return;
    // Only DeliverNow is checked against the player's diamonds. A player who cannot pay gets the
    // prompt, and nothing is sent.
    if (CurrentState == ButtonState::DeliverNow && !player->CanIBuyThis(static_cast<float>(DeliverPrice), "diamonds")) {
        if (HomescreenManager* home = HomescreenManager::instance(); home != nullptr && home->NotEnoughGO) {
            home->NotEnoughGO->SetActive(true);
        }
        if (NotEnoughPopUpScript* prompt = NotEnoughPopUpScript::instance()) {
            prompt->ShowPopUp(NotEnoughPopUpScript::MissingCurrency::Diamonds);
        }
        return;
    }
    SendBoxRequest(slot);
}

void BoxButton::SendBoxRequest(int slot) {
    const std::string script = ScriptFor(CurrentState);
    // Accept has no script, so a press in that state ends here.
    if (script.empty()) return;
    BoxContent* content = BoxContent::instance();
    // The pop-up closes at the reply: the request belongs to the home screen, which outlives it.
    engine::Component* owner = HomescreenManager::instance();
    if (owner == nullptr) owner = this;
    // An early check that saves starting a coroutine; SendBoxRequestIE still claims the guard
    // itself and ends if it cannot.
    if (content != nullptr && content->requestInFlight()) return;
    engine::StartCoroutine(*owner, SendBoxRequestIE(slot, CurrentState));
}

// Slot and state are passed by value, and no member of this button is used once the reply has
// arrived, so the coroutine can finish after the button is gone or has changed state. Keep to this
// when adding steps after the Fetch.
engine::Routine BoxButton::SendBoxRequestIE(int slot, ButtonState state) {
    PlayerManager* player = PlayerManager::Instance();
    BoxContent* content = BoxContent::instance();
    if (player == nullptr) co_return;
    // Kept across the wait for the reply and let go right after it. Without a BoxContent the
    // request goes ahead with no hold.
    std::optional<PressGuard::Hold> hold;
    if (content != nullptr) {
        hold = content->BeginRequest();
        if (!hold) co_return;
    }
    const std::string script = ScriptFor(state);
    scriptName = script;
    if (state == ButtonState::StartDelivery) player->FirebaseLogEvent("box_accept");
    if (state == ButtonState::DeliverNow) player->FirebaseLogEvent("box_speedup");
    player->FirebaseLogEvent("BoxButton_" + script);
    engine::WebForm form;
    form.AddField("userID", player->userID);
    form.AddField("slot", slot);
    // The price as the button shows it; the server works out what the player really pays.
    form.AddField("paid", DeliverPrice);
    player->AddMultiLoginInfo(form);
    // A failed request has shown its panel and goes on with nothing received.
    PlayerManager::ServerCall call{.script = script, .form = std::move(form)};
    std::optional<std::string> fetched = co_await player->Fetch(std::move(call));
    const std::string reply = fetched.value_or("");
    hold.reset();
    // The pop-up, the home screen and the player are looked up again after the wait, since the
    // pointers read before it may no longer be valid.
    if (BoxContent* c = BoxContent::instance()) c->HideBoxContent();
    engine::Log::Info(script + ": " + PlayerManager::RedactForLog(reply));
    HomescreenManager* home = HomescreenManager::instance();
    // A failed Fetch leaves an empty reply, which skips straight to the refreshes. "Error" is
    // itself five characters long, so even a bare "Error" gets past this test and is logged as a
    // refusal.
    if (reply.size() >= 5) {
        if (reply.rfind("Error", 0) == 0) {
            engine::Log::Info(script + " refused: " + PlayerManager::RedactForLog(reply));
        } else if (state != ButtonState::StartDelivery) {
            // SendBoxRequest has already turned Accept away, so the state here is Open or
            // DeliverNow and the reply is read as the opened box.
            auto boxes = engine::JsonFields::Read<BoxOpeningData>(reply);
            if (boxes.Failed() || !boxes.value) {
                // Nothing to reveal; the refreshes below still bring the server's state.
                engine::Log::Error(script + ": the opened box could not be read");
            } else {
                if (home != nullptr) {
                    if (home->UpdatingCanvas) home->UpdatingCanvas->SetActive(false);
                    if (home->BoxOpeningGO) home->BoxOpeningGO->SetActive(true);
                }
                // If the reveal does not start, the opening screen is hidden again. The last test
                // of this coroutine then finds it inactive and brings UpdatingCanvas back.
                if (!BoxReveal::StartReveal(std::make_shared<BoxOpeningData>(std::move(*boxes.value)), true) &&
                    home != nullptr && home->BoxOpeningGO) {
                    home->BoxOpeningGO->SetActive(false);
                }
                if (PlayerManager* p = PlayerManager::Instance()) p->UpdateBoxesInfo();
            }
        }
    }
    // Reached after refused and failed requests too, so the screen catches up with the server
    // whatever the reply was.
    if (PlayerManager* p = PlayerManager::Instance()) {
        p->getProfile();
        p->UpdateBoxesInfo();
    }
    home = HomescreenManager::instance();
    // While the opening screen is up, UpdatingCanvas stays hidden.
    if (home != nullptr && home->UpdatingCanvas && !(home->BoxOpeningGO && home->BoxOpeningGO->activeSelf())) {
        home->UpdatingCanvas->SetActive(true);
    }
}
