#pragma once

#include <array>
#include <optional>
#include <string>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/tween.h"
#include "presentation/test_scriptable_attribute.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class Label;
class Toggle;
}  // namespace engine

// The bar of one attribute's loadout total: its fill against the attribute's maximum, and a
// fade loop that alternates the percentage with the in-game effect (a number with its unit,
// or up to three stars).
class AttributeLoadouts : public engine::Component {
public:
    // The attributes numbered from 0: the attribute id minus 1.
    enum class Attribute {
        Speed = 0,
        Strenght,
        Aerodynamics,
        Stamina,
        Boost_Effectivity,
        Boost_Duration,
        Boost_Recovery,
        Shooting_Standing,
        Shooting_Prone,
        Slow_Down_HR,
        Hold_Breath,
    };
    static constexpr float kFadeSeconds = 1.5f;
    static constexpr float kHoldSeconds = 1.0f;

    Attribute attribute = Attribute::Speed;
    engine::Handle<engine::Image> AttributeIcon;
    engine::Handle<engine::Image> Fill;
    engine::Handle<engine::Label> AttributePercentage;
    engine::Handle<engine::Label> AttributeInGameEffect;
    engine::Handle<engine::CanvasGroup> PercentageGroup;
    engine::Handle<engine::CanvasGroup> InGameGroup;
    engine::Handle<engine::CanvasGroup> StarsCanvas;
    engine::Handle<engine::CanvasGroup> SequenceGroup;
    engine::Handle<engine::GameObject> StarsGO;
    std::array<engine::Handle<engine::Image>, 3> Stars;
    std::optional<TestScriptableAttribute> attributeInfo;
    engine::Handle<engine::Toggle> toggle;
    engine::Sequence sequence;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void UpdateAttribute(int discipline);
    void UpdateAttributeTutorial();
    void StopSequence();
    void StartSequence();

    int AttributeId() const { return static_cast<int>(attribute) + 1; }

    // a x 100 in the pattern "###.#0" followed by " %"; "0.00 %" for a share of 0 or less.
    static std::string PercentageText(float share);
    // The pattern "##0.#0": at least one whole digit and two decimals.
    static std::string EffectText(float effect);
    // Rounded to the nearest whole number (half to even), the pattern "##0".
    static std::string WholeText(float effect);
    // The stars of each image when `whole` stars are dealt to three images in turn.
    static std::array<int, 3> DealStars(int whole);

private:
    void FindAttributeInfo();
    void OnToggle(bool on);
    // The total's share of the attribute's maximum; 0 without a description or maximum.
    float Share(int discipline) const;
    void DrawBar(float share);
};
