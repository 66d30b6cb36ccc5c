/*
 * Runs the settings screen: it shows the stored choices, writes changes back and posts a new
 * language to the server. Awake reads the page addresses and fills the switches; Start adds the
 * player's id and language. The music, sound and weather handlers store the toggle's state first
 * and then call UpdateSettingsUI, which reads the values back and redraws. Without a PlayerManager
 * the screen still works from the settings store and fixed defaults.
 */
#include "presentation/settings_script.h"

#include <utility>

#include "engine/assets.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/platform/device_info.h"
#include "engine/platform/link_opener.h"
#include "engine/platform/platform.h"
#include "engine/settings_store.h"
#include "engine/tween.h"
#include "engine/ui/label.h"
#include "engine/ui/toggle.h"
#include "engine/web_form.h"
#include "engine/web_request.h"
#include "presentation/localization_manager.h"
#include "presentation/localized_text.h"
#include "presentation/sound_manager.h"
#include "profile/error_message.h"
#include "profile/player_manager.h"

namespace {

// Writes the plain text and picks the matching key, but leaves loading the translated text to
// Reload. A missing toggle counts as off.
void SwitchTexts(engine::Toggle* toggle, const engine::Handle<engine::Label>& label,
                 const engine::Handle<LocalizedText>& localized) {
    const bool on = toggle && toggle->isOn();
    if (engine::Label* l = label.Get()) l->SetText(on ? "ON" : "OFF");
    if (LocalizedText* t = localized.Get()) t->key = on ? "on" : "off";
}

void Reload(const engine::Handle<LocalizedText>& localized) {
    if (LocalizedText* t = localized.Get()) t->LoadText();
}

}  // namespace

// "DE" gives "German", while "de" matches no entry and gives "English".
std::string SettingsScript::LanguageName(const std::string& code) {
    static const std::pair<const char*, const char*> kLanguages[] = {
        {"EN", "English"}, {"DE", "German"},   {"NO", "Norwegian"},  {"SK", "Slovak"},   {"CZ", "Czech"},
        {"FR", "French"},  {"RUS", "Russian"}, {"UKR", "Ukrainian"}, {"ITA", "Italian"},
    };
    for (const auto& [c, name] : kLanguages)
        if (code == c) return name;
    return "English";
}

void SettingsScript::Awake() {
    LoadPageAddresses();
    UpdateSettingsUI();
    if (engine::Label* v = VersionText.Get()) {
        // Without device information the label shows just "v".
        const engine::DeviceInfo* device = engine::Platform::Current().deviceInfo.get();
        v->SetText("v" + (device ? device->AppVersion() : std::string()));
    }
}

void SettingsScript::Start() {
    const PlayerManager* player = PlayerManager::Instance();
    if (engine::Label* id = PlayerIDtext.Get())
        id->SetText("PlayerID: <####>" + std::to_string(player ? player->userID : 0));
    // The fallback "en" is not in the table either; it becomes "English" through the default of
    // LanguageName.
    if (engine::Label* lang = LanguageText.Get()) lang->SetText(LanguageName(player ? player->language : "en"));
}

void SettingsScript::LoadPageAddresses() {
    // A further page needs a member here, an entry in the field list and a copy at the end of this
    // method.
    struct SettingsPages {
        std::string TermsOfService;
        std::string PrivacyPolicy;
        std::string Changelog;
        std::string Support;
        FIVESHOT_FIELDS(SettingsPages, TermsOfService, PrivacyPolicy, Changelog, Support)
    };
    const engine::JsonResult<SettingsPages> pages = engine::Assets::LoadSettingsRecord<SettingsPages>("SettingsPages");
    // On failure the addresses keep their values, empty at first, and Visit logs a warning for an
    // empty one.
    if (!pages.HasValue()) {
        engine::Log::Error("Settings pages unreadable: " + pages.error);
        return;
    }
    TermsOfServiceAddress = pages.value->TermsOfService;
    PrivacyPolicyAddress = pages.value->PrivacyPolicy;
    ChangelogAddress = pages.value->Changelog;
    SupportAddress = pages.value->Support;
}

// Brings the switches in line with the stored values, then the texts in line with the switches.
// Vibration has no stored value here, so its text follows the toggle as it stands.
void SettingsScript::UpdateSettingsUI() {
    // A setting never written counts as on; a stored value other than 1 counts as off.
    WeatherEffects = engine::Settings().GetInt("WeatherEffects", 1);
    // Set without notifying, because the change handler would store the value and call this method
    // again.
    if (engine::Toggle* w = WeatherToggle.Get()) w->SetIsOnWithoutNotify(WeatherEffects == 1);
    const PlayerManager* player = PlayerManager::Instance();
    // The player's own flag wins over the store when there is a player, so a handler must tell the
    // player before it calls this method.
    const bool music = player ? player->Music : engine::Settings().GetInt("Music", 1) == 1;
    const bool sfx = player ? player->SFX : engine::Settings().GetInt("SFX", 1) == 1;
    if (engine::Toggle* m = MusicToggle.Get()) m->SetIsOnWithoutNotify(music);
    if (engine::Toggle* s = SFXToggle.Get()) s->SetIsOnWithoutNotify(sfx);

    SwitchTexts(WeatherToggle.Get(), WeatherToggleText, WeatherLocToggleText);
    SwitchTexts(VibrationToggle.Get(), VibrationToggleText, VibrationLocToggleText);
    SwitchTexts(MusicToggle.Get(), MusicToggleText, MusicToggleLocText);
    SwitchTexts(SFXToggle.Get(), SFXToggleText, SFXToggleLocText);
    // Loading comes after SwitchTexts, so that each text is loaded with the key for its current
    // state.
    Reload(WeatherLocToggleText);
    Reload(VibrationLocToggleText);
    Reload(MusicToggleLocText);
    Reload(SFXToggleLocText);
}

void SettingsScript::OnMusicChanged() {
    const engine::Toggle* m = MusicToggle.Get();
    engine::Settings().SetInt("Music", m && m->isOn() ? 1 : 0);
    // Only one of the two is told: the sound manager is addressed directly just when there is no
    // player.
    if (PlayerManager* player = PlayerManager::Instance()) {
        player->UpdateMusicSettings();
    } else if (SoundManager* sounds = SoundManager::instance.Get()) {
        sounds->UpdateMusic();
    }
    UpdateSettingsUI();
}

void SettingsScript::OnSFXChanged() {
    const engine::Toggle* s = SFXToggle.Get();
    engine::Settings().SetInt("SFX", s && s->isOn() ? 1 : 0);
    if (PlayerManager* player = PlayerManager::Instance()) player->UpdateSFXSettings();
    UpdateSettingsUI();
}

void SettingsScript::OnWeatherChange() {
    const engine::Toggle* w = WeatherToggle.Get();
    // The WeatherEffects member is not set here; UpdateSettingsUI refreshes it from the value just
    // stored.
    engine::Settings().SetInt("WeatherEffects", w && w->isOn() ? 1 : 0);
    UpdateSettingsUI();
}

void SettingsScript::OnSettingsChanged() {
    const engine::Toggle* v = VibrationToggle.Get();
    if (engine::Label* l = VibrationToggleText.Get()) l->SetText(v && v->isOn() ? "ON" : "OFF");
}

void SettingsScript::ChangeLanguage(const std::string& language) {
    engine::StartCoroutine(*this, ChangeLanguageIE(language));
    // The name changes at once, without waiting for the server's reply.
    if (engine::Label* lang = LanguageText.Get()) lang->SetText(LanguageName(language));
}

// The code is taken by value, because the routine still needs it after waits that the caller's
// string may not outlive.
engine::Routine SettingsScript::ChangeLanguageIE(std::string language) {
    PlayerManager* player = PlayerManager::Instance();
    if (player) {
        engine::WebForm form;
        form.AddField("userID", player->userID);
        form.AddField("language", language);
        player->AddMultiLoginInfo(form);
        auto request = player->SendFormPost("changeLanguage.php", form);
        co_await engine::WaitFor(request);
        if (request->Failed()) ErrorMessage::Show(request->error);
    }
    // The player object may have gone while the post was out; ask for it again.
    player = PlayerManager::Instance();
    // The store reloads the language the profile still has: the new one arrives with
    // the next profile download and shows after a restart, as the note says.
    if (LocalizationManager* store = LocalizationManager::instance.Get())
        store->LoadLocalizedText(PlayerManager::LocalizationFileName(player ? player->language : "en"));

    // The callbacks below capture this copy of the handle rather than the script, so they can run
    // after the routine has ended, and they check that the note still exists.
    engine::Handle<engine::GameObject> note = RestartText;
    // The note is scaled up while inactive and switched on when that is done, so it appears at
    // full size instead of growing.
    if (engine::GameObject* n = note.Get())
        engine::Tweens::Scale(*n, 1.0f, 0.01f).OnComplete([note] {
            if (engine::GameObject* o = note.Get()) o->SetActive(true);
        });
    // The note stays for three seconds, then shrinks over 0.4 s and is switched off, ready for the
    // next change.
    co_await engine::WaitRealSeconds{3.0};
    if (engine::GameObject* n = note.Get())
        engine::Tweens::Scale(*n, 0.0f, 0.4f).OnComplete([note] {
            if (engine::GameObject* o = note.Get()) o->SetActive(false);
        });
}

void SettingsScript::Visit(const std::string& address) {
    // The page opens through the platform's link opener, which hands the address over
    // as one argument and only for web addresses.
    engine::LinkOpener* opener = engine::Platform::Current().linkOpener.get();
    // The order of the tests matters: OpenUrl is reached only with an opener and a non-empty
    // address. All three failures end in the same warning.
    if (!opener || address.empty() || !opener->OpenUrl(address)) engine::Log::Warning("Page not opened: " + address);
}

void SettingsScript::VisitTOS() { Visit(TermsOfServiceAddress); }

void SettingsScript::VisitPP() { Visit(PrivacyPolicyAddress); }

void SettingsScript::VisitChangelog() { Visit(ChangelogAddress); }

void SettingsScript::VisitSupport() { Visit(SupportAddress); }
