/*
 * Assembles the settings screen from UiFactory parts, then adds one SettingsScript and hands it
 * the controls. The screen stays inactive meanwhile, because the script uses those references as
 * soon as it wakes. The listeners reach the script through a handle, so a press after the script
 * has gone does nothing. The caller gets the script back with its screen already switched on.
 */
#include "presentation/settings_screen_builder.h"

#include <string>

#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/toggle.h"
#include "presentation/localized_text.h"
#include "presentation/settings_script.h"
#include "presentation/ui_factory.h"

namespace {

using engine::GameObject;
using F = UiFactory;

// The parts of one row that Build needs afterwards; it copies these pointers into the script's
// handles.
struct SwitchRow {
    engine::Toggle* toggle;
    engine::Label* text;
    LocalizedText* localized;
};

// Makes a caption, a toggle and a state text side by side. `name` prefixes the object names, so
// "Music" gives "MusicRow", "MusicCaption", "MusicToggle" and "MusicToggleText". The "ON" is only
// a first value: the script sets the text from the toggle when it wakes.
SwitchRow Row(GameObject* parent, const std::string& name, const std::string& caption, float y) {
    GameObject& row = F::Panel(parent, name + "Row", {-300, y}, {700, 100});
    F::Text(&row, name + "Caption", caption, {-150, 0}, {360, 80}, 40).alignment = engine::TextAlignment::Left;
    engine::Toggle& toggle = F::Switch(&row, name + "Toggle", {150, 0}, {120, 70});
    engine::Label& text = F::Text(&row, name + "ToggleText", "ON", {280, 0}, {120, 70}, 36);
    // Gets no key here; SwitchTexts in the script sets "on" or "off" before the text is loaded.
    auto& localized = text.gameObject().AddComponent<LocalizedText>();
    return {&toggle, &text, &localized};
}

}  // namespace

SettingsScript& SettingsScreenBuilder::Build(GameObject* parent) {
    GameObject& screen = F::FullScreen(parent, "SettingsScreen");
    // Built inactive, so that the screen wakes with every reference set.
    screen.SetActive(false);
    // The screen's backdrop hides the home screen and takes stray taps.
    F::ModalScreenBackground(screen, "SettingsBackground");
    F::Text(&screen, "Title", "SETTINGS", {0, 460}, {800, 90}, 60);

    // The rows are 100 high and 120 apart, which leaves a gap of 20 between them.
    const SwitchRow music = Row(&screen, "Music", "MUSIC", 300);
    const SwitchRow sfx = Row(&screen, "SFX", "SOUND", 180);
    const SwitchRow vibration = Row(&screen, "Vibration", "VIBRATION", 60);
    const SwitchRow weather = Row(&screen, "Weather", "WEATHER", -60);

    // Left empty here, like the version and player id below; the script fills all three in Awake
    // and Start.
    engine::Label& language = F::Text(&screen, "LanguageText", "", {450, 300}, {400, 70}, 40);
    GameObject& languages = F::Panel(&screen, "Languages", {450, 60}, {600, 360});
    // These codes must match the table in SettingsScript::LanguageName letter for letter, or the
    // screen shows "English" for them. The button loop below counts to 9, so a change to this list
    // needs a change there too.
    static const char* const kCodes[] = {"EN", "DE", "NO", "SK", "CZ", "FR", "RUS", "UKR", "ITA"};

    engine::Label& version = F::Text(&screen, "VersionText", "", {-700, -480}, {300, 50}, 28);
    engine::Label& playerId = F::Text(&screen, "PlayerIDtext", "", {700, -480}, {400, 50}, 28);

    GameObject& pages = F::Panel(&screen, "Pages", {0, -300}, {1600, 100});
    engine::Button& tos = F::ButtonObject(&pages, "TermsButton", {-600, 0}, {360, 90});
    engine::Button& pp = F::ButtonObject(&pages, "PrivacyButton", {-200, 0}, {360, 90});
    engine::Button& changelog = F::ButtonObject(&pages, "ChangelogButton", {200, 0}, {360, 90});
    engine::Button& support = F::ButtonObject(&pages, "SupportButton", {600, 0}, {360, 90});
    F::Text(&tos.gameObject(), "Caption", "TERMS", {0, 0}, {340, 80}, 32);
    F::Text(&pp.gameObject(), "Caption", "PRIVACY", {0, 0}, {340, 80}, 32);
    F::Text(&changelog.gameObject(), "Caption", "CHANGELOG", {0, 0}, {340, 80}, 32);
    F::Text(&support.gameObject(), "Caption", "SUPPORT", {0, 0}, {340, 80}, 32);

    GameObject& note = F::Panel(&screen, "RestartText", {0, -420}, {900, 80});
    F::Text(&note, "RestartNote", "Restart the game to change the language", {0, 0}, {880, 70}, 32);
    // The note starts at scale zero and inactive, the same state in which ChangeLanguageIE leaves
    // it after showing it.
    note.transform().SetLocalScale(engine::Vector3(0.0f));
    note.SetActive(false);

    auto& settings = screen.AddComponent<SettingsScript>();
    settings.MusicToggle = music.toggle;
    settings.SFXToggle = sfx.toggle;
    settings.VibrationToggle = vibration.toggle;
    settings.WeatherToggle = weather.toggle;
    settings.MusicToggleText = music.text;
    settings.SFXToggleText = sfx.text;
    settings.VibrationToggleText = vibration.text;
    settings.WeatherToggleText = weather.text;
    settings.MusicToggleLocText = music.localized;
    settings.SFXToggleLocText = sfx.localized;
    settings.VibrationLocToggleText = vibration.localized;
    settings.WeatherLocToggleText = weather.localized;
    settings.PlayerIDtext = &playerId;
    settings.LanguageText = &language;
    settings.VersionText = &version;
    settings.RestartText = &note;

    engine::Handle<SettingsScript> screenHandle(&settings);
    // Turns a member function of the script into a callback without arguments. The handle is
    // checked at each call, not when the callback is made.
    auto call = [screenHandle](void (SettingsScript::*fn)()) {
        return [screenHandle, fn] {
            if (SettingsScript* s = screenHandle.Get()) (s->*fn)();
        };
    };
    // The toggle's new value is dropped here, since the handlers read the state from the toggle
    // itself.
    music.toggle->onValueChanged.AddListener(&settings, [f = call(&SettingsScript::OnMusicChanged)](bool) { f(); });
    sfx.toggle->onValueChanged.AddListener(&settings, [f = call(&SettingsScript::OnSFXChanged)](bool) { f(); });
    weather.toggle->onValueChanged.AddListener(&settings, [f = call(&SettingsScript::OnWeatherChange)](bool) { f(); });
    vibration.toggle->onValueChanged.AddListener(&settings,
                                                 [f = call(&SettingsScript::OnSettingsChanged)](bool) { f(); });
    tos.onClick.AddListener(&settings, call(&SettingsScript::VisitTOS));
    pp.onClick.AddListener(&settings, call(&SettingsScript::VisitPP));
    changelog.onClick.AddListener(&settings, call(&SettingsScript::VisitChangelog));
    support.onClick.AddListener(&settings, call(&SettingsScript::VisitSupport));
    // Lays the buttons out in three columns and three rows; i / 3 is a whole-number division. For
    // i = 5, "FR", the column is 2 and the row 1, so the button sits at x = 200, y = 0.
    for (int i = 0; i < 9; ++i) {
        const std::string code = kCodes[i];
        engine::Button& b = F::ButtonObject(&languages, "Language" + code,
                                            {-200.0f + 200.0f * (i % 3), 120.0f - 120.0f * (i / 3)}, {180, 100});
        F::Text(&b.gameObject(), "Caption", code, {0, 0}, {160, 80}, 32);
        // `code` is copied into the callback, because the loop's string ends with each pass.
        b.onClick.AddListener(&settings, [screenHandle, code] {
            if (SettingsScript* s = screenHandle.Get()) s->ChangeLanguage(code);
        });
    }
    // Must come after the wiring above. The script sets its toggles without notifying, so the
    // listeners already attached do not take the first fill for a change by the player.
    screen.SetActive(true);
    return settings;
}
