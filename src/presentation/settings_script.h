#pragma once

#include <string>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/routine.h"

namespace engine {
class GameObject;
class Label;
class Toggle;
}  // namespace engine

class LocalizedText;

// The settings screen: switches for music, sound effects, vibration and weather
// effects, the language choice, the app version, the player's id and the maker's
// web pages. Music, sounds and weather live in the stored settings; the language
// lives on the server and changes with the next start of the app.
class SettingsScript : public engine::Component {
public:
    engine::Handle<engine::Toggle> MusicToggle, SFXToggle, VibrationToggle, WeatherToggle;
    engine::Handle<engine::Label> MusicToggleText, SFXToggleText, VibrationToggleText, WeatherToggleText;
    engine::Handle<LocalizedText> MusicToggleLocText, SFXToggleLocText, VibrationLocToggleText, WeatherLocToggleText;
    engine::Handle<engine::Label> PlayerIDtext, LanguageText, VersionText;
    engine::Handle<engine::GameObject> RestartText;
    int WeatherEffects = 1;

    // The maker's pages, read from the settings asset "SettingsPages".
    std::string TermsOfServiceAddress, PrivacyPolicyAddress, ChangelogAddress, SupportAddress;

    void Awake() override;
    void Start() override;

    void UpdateSettingsUI();
    void OnMusicChanged();
    void OnSFXChanged();
    void OnWeatherChange();
    void OnSettingsChanged();
    void ChangeLanguage(const std::string& language);
    void VisitTOS();
    void VisitPP();
    void VisitChangelog();
    void VisitSupport();

    // The shown name of a language code; exact and case-sensitive, "English" otherwise.
    static std::string LanguageName(const std::string& code);

private:
    engine::Routine ChangeLanguageIE(std::string language);
    void Visit(const std::string& address);
    void LoadPageAddresses();
};
