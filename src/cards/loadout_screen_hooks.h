#pragma once

#include <memory>

#include "profile/service_link.h"

struct EquipmentInfo;
struct TestScriptableAttribute;

// What the card widgets ask of the loadout screen: its discipline, its selection and its
// card actions. The loadout screen's manager registers itself through LoadoutScreenLink
// while its scene is loaded; without it the widgets' loadout clicks do nothing.
class LoadoutScreenHooks {
public:
    virtual ~LoadoutScreenHooks() = default;
    virtual int discipline() const = 0;
    virtual void SetSelectedCardID(int id) = 0;
    virtual void SetSelectedCard(std::shared_ptr<EquipmentInfo> card) = 0;
    virtual void DeselectAll() = 0;
    virtual void SelectCard() = 0;
    virtual void ShowCardDetail() = 0;
    virtual void UseSelectedCard() = 0;
    virtual void ShowAttributeDetail(const TestScriptableAttribute& attribute) = 0;
    virtual void HideAttributeDetail() = 0;
};

using LoadoutScreenLink = ServiceLink<LoadoutScreenHooks>;

// The tutorial's loadout panel as its attribute bars see it: the discipline it shows.
class TutorialLoadoutHooks {
public:
    virtual ~TutorialLoadoutHooks() = default;
    virtual int discipline() const = 0;
};

using TutorialLoadoutLink = ServiceLink<TutorialLoadoutHooks>;
