/*
 * Runs the box reveal as a chain of stages that taps or timers move on. StartOpeningBoxes copies
 * the boxes it can show from the shared BoxOpeningData, builds the card widgets and waits for a
 * tap. OpenBox then shows the coins and diamonds, ShowCard and ShowNextCard take the cards in
 * turn, and after the last box LeaveReveal asks for the refreshes and closes the window. BoxIndex
 * and CardIndex hold the position, SetStage swaps the action of both buttons, and a generation
 * number makes delayed steps lapse once the stage has changed.
 */
#include "boxes_shop/box_opening_manager.h"

#include "boxes_shop/add_rewards_animation.h"
#include "boxes_shop/box_opening_data.h"
#include "cards/all_equipment_data.h"
#include "cards/equipment_info.h"
#include "cards/equipment_slot.h"
#include "cards/equipment_slot_builder.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "engine/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "home_social/homescreen_manager.h"
#include "presentation/digit_pattern.h"
#include "presentation/localized_text.h"
#include "presentation/move_to_anim.h"
#include "presentation/preloaded_assets.h"
#include "presentation/sound_manager.h"
#include "presentation/text_animation1.h"
#include "profile/my_ui_events.h"
#include "profile/player_manager.h"
#include "profile/tutorial_step_hooks.h"

namespace {

// The catalogue's record of a card the box brings. A card the catalogue does not hold yet (the
// download after the reveal brings it) is shown by a stand-in of its id, so that its picture and
// name still show, rather than as a blank tile.
std::shared_ptr<EquipmentInfo> RevealedCard(int id, bool warn) {
    std::shared_ptr<EquipmentInfo> card = AllEquipmentData::SharedByID(id);
    // A miss is recognised by a record whose ID differs from the one asked for, not by a null
    // pointer.
    if (card->ID == id) return card;
    // Building the widgets asks for the warning and showing the large card does not, so the same
    // card is not reported again at that point.
    if (warn) engine::Log::Warning("Card " + std::to_string(id) + " of the box is not in the catalogue");
    auto standIn = std::make_shared<EquipmentInfo>();
    standIn->ID = id;
    standIn->rarity = 1;
    standIn->slot = 1;
    return standIn;
}

std::string ActiveSceneName() {
    engine::Scene* scene = engine::Runtime::Get().scenes().GetActiveScene();
    return scene ? scene->name() : std::string();
}

void SetActive(const engine::Handle<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.Get()) o->SetActive(active);
}

void SetScale(engine::GameObject* object, float scale) {
    if (object) object->transform().SetLocalScale(engine::Vector3(scale));
}

void SetAlpha(engine::Label* label, float alpha) {
    if (label) label->color.a = alpha;
}

engine::SpriteRef BoxSprite(const BoxOpeningInfo& box, bool opened) {
    PreloadedAssets* assets = PreloadedAssets::instance.Get();
    if (!assets) return nullptr;
    const int index = BoxOpeningManager::BoxSpriteIndex(box);
    return opened ? assets->BoxesOpened.At(index) : assets->BoxesClosed.At(index);
}

// The animation wired to the reveal goes first; the shared one is used only when that handle is
// empty.
AddRewardsAnimation* RewardsAnimator(const engine::Handle<AddRewardsAnimation>& own) {
    if (AddRewardsAnimation* animation = own.Get()) return animation;
    return AddRewardsAnimation::instance();
}

}  // namespace

// --- life -------------------------------------------------------------------------------------

void BoxOpeningManager::Awake() {
    // One reveal per scene: a second one goes without a word.
    if (instance_ && instance_.Get() != this) {
        // Leaves before the registration below, so the link and instance_ keep pointing at the
        // first reveal.
        engine::GameObject::Destroy(&gameObject());
        return;
    }
    instance_ = this;
    BoxRevealLink::Register(*this, *this);
}

void BoxOpeningManager::OnDestroy() {
    BoxRevealLink::Unregister(*this);
    // A duplicate is destroyed too, so only the object that holds the instance may clear it.
    if (instance_.Get() == this) instance_.Reset();
}

// The subscription does not outlast the enabled state; StartOpeningBoxes makes it again for the
// next reveal.
void BoxOpeningManager::OnDisable() { windowEvents_.Clear(); }

int BoxOpeningManager::BoxSpriteIndex(const BoxOpeningInfo& box) {
    // Size 13 has a second picture from stage 7 on: at stage 6 the index is 13, at stage 7 it is
    // 17. Any other size is its own index at every stage.
    return box.box_size == 13 && box.box_stage >= 7 ? 17 : box.box_size;
}

// Null when BoxIndex lies outside the list, which callers take as nothing to do. The pointer leads
// into boxes_, so it must not be kept across a new StartOpeningBoxes.
const BoxOpeningInfo* BoxOpeningManager::CurrentBox() const {
    if (BoxIndex < 0 || BoxIndex >= static_cast<int>(boxes_.size())) return nullptr;
    return &boxes_[static_cast<size_t>(BoxIndex)];
}

// --- stages -----------------------------------------------------------------------------------

void BoxOpeningManager::SetStage(Stage stage, const std::string& caption, const std::string& key,
                                 std::function<void()> action) {
    stage_ = stage;
    // Every stage change makes the delayed steps of the stage before it lapse, because AfterIE
    // compares the number it was given with this one.
    ++generation_;
    if (engine::Label* text = ContinueText.Get()) text->SetText(caption);
    if (LocalizedText* loc = ContinueLoc.Get()) loc->UpdateTextKey(key);
    for (engine::Button* button : {ContinueButton.Get(), BackgroundButton.Get()}) {
        if (!button) continue;
        // Without this the actions of earlier stages would stay on the button and run along with
        // the new one.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener(this, action);
    }
}

void BoxOpeningManager::SetButtonsInteractable(bool interactable) {
    if (engine::Button* button = ContinueButton.Get()) button->interactable = interactable;
    if (engine::Button* button = BackgroundButton.Get()) button->interactable = interactable;
}

// The generation is read at the time of the call, so a step for a new stage must be scheduled
// after its SetStage. Scheduled before it, the step would carry the old number and never run.
void BoxOpeningManager::After(double seconds, std::function<void()> action) {
    engine::StartCoroutine(*this, AfterIE(seconds, generation_, std::move(action)));
}

// The parameters are taken by value because the routine goes on after the call that started it has
// returned.
engine::Routine BoxOpeningManager::AfterIE(double seconds, unsigned generation, std::function<void()> action) {
    co_await engine::WaitSeconds{seconds};
    // A tap that moved the reveal on first has done the step already.
    if (generation == generation_ && stage_ != Stage::Closed) action();
}

// Shows the boxes from index firstWaiting on, one for each queue picture, and hides the pictures
// left over. With three boxes and firstWaiting 1, the first two pictures show boxes 1 and 2.
void BoxOpeningManager::ShowQueue(int firstWaiting) {
    for (size_t i = 0; i < QueueObjects.size(); ++i) {
        engine::Image* image = QueueObjects[i].Get();
        if (!image) continue;
        const size_t box = static_cast<size_t>(firstWaiting) + i;
        // The sign test is needed because a negative start wraps around in the conversion: -1 plus
        // i of 1 comes out as 0 and would pass the size test.
        const bool shown = firstWaiting >= 0 && box < boxes_.size();
        image->gameObject().SetActive(shown);
        if (shown) image->sprite = BoxSprite(boxes_[box], false);
    }
}

void BoxOpeningManager::ShowCurrencyPanels(const BoxOpeningInfo& box) {
    for (const auto& panel : DiamondPanels) SetActive(panel, box.diamonds > 0);
    for (const auto& panel : CoinPanels) SetActive(panel, box.coins > 0);
}

void BoxOpeningManager::StartReveal(bool activateCanvas) {
    SetActive(Window, true);
    // Has to be stored before the call below: with no box to show, that call goes straight on to
    // LeaveReveal, which reads the flag.
    ActivateCanvas = activateCanvas;
    StartOpeningBoxes();
}

void BoxOpeningManager::StartOpeningBoxes() {
    SetActive(Window, true);
    SetActive(WindowPanel, true);
    // Animations of an earlier reveal are stopped first, since the callback at the end of the card
    // sequence could otherwise start a count in the new one.
    cardSequence_.Kill(false);
    textSequence_.Kill(false);
    BoxIndex = 0;
    CardIndex = 0;
    countStarted_ = false;
    // The end of a reveal switches the buttons off for a moment, so a new start must not rely on
    // finding them on.
    SetButtonsInteractable(true);

    // The boxes the reveal can show: a box with more cards than it has widgets is left out, a box
    // without cards shows its coins and diamonds and skips the card stage.
    boxes_.clear();
    // The local pointer keeps the data alive during the loop, and boxes_ receives copies, so the
    // reveal does not depend on `instance` once it has started.
    if (const std::shared_ptr<BoxOpeningData> data = BoxOpeningData::instance) {
        for (const BoxOpeningInfo& box : data->Boxes) {
            if (box.cards.size() > static_cast<size_t>(kMaxCards)) {
                engine::Log::Error("A box of " + std::to_string(box.cards.size()) +
                                   " cards is more than the reveal can show; it is left out");
                continue;
            }
            if (box.cards.empty()) engine::Log::Warning("A box without cards is revealed without its card stage");
            boxes_.push_back(box);
        }
    }
    BoxAmount = static_cast<int>(boxes_.size());
    engine::Log::Info("box amount: " + std::to_string(BoxAmount));
    if (boxes_.empty()) {
        // Nothing to show: the reveal ends as if the player had left it, refreshes included.
        engine::Log::Error("The reveal has no box it can show");
        stage_ = Stage::AllDone;
        LeaveReveal();
        return;
    }

    // Cleared before adding, so that starting again while the window is open leaves one
    // subscription and not two.
    windowEvents_.Clear();
    windowEvents_.Add(MyUIEvents::OnAddCardsAnimationFinish, this, [this] {
        // The finish event counts only while a card is being shown in an active window. The next
        // card then follows after a second, unless a tap gets there first and makes the delayed
        // step lapse.
        if (stage_ != Stage::ShowingCard) return;
        const engine::GameObject* window = Window.Get();
        if (window && window->activeInHierarchy()) After(1.0, [this] { ShowNextCard(); });
    });

    for (engine::Label* text : {CoinText.Get(), DiamondText.Get(), CoinCountText.Get(), DiamondCountText.Get()})
        if (text) text->SetText("0");
    SetActive(CardLayoutPanel, false);
    InstantiateAllCards();
    // At scale zero the large card is invisible until ShowCard lets it grow.
    if (EquipmentSlot* card = CurrentCard.Get()) SetScale(&card->gameObject(), 0.0f);
    ShowCurrencyPanels(boxes_.front());
    SetActive(FrontShine, false);
    SetActive(BackShine, false);
    if (engine::Image* box = BoxImage.Get()) box->sprite = BoxSprite(boxes_.front(), false);
    // Box 0 is already the main picture, so the queue begins with the second box.
    ShowQueue(1);
    if (engine::Label* name = CardNameText.Get()) name->SetText("");
    if (engine::Label* set = SetNameText.Get()) set->SetText("");
    // No timer is set for this stage, so the first box opens only by a tap. Later boxes are opened
    // by the actions set in ShowNextCard.
    SetStage(Stage::ReadyToOpen, "Open", "open", [this] {
        OpenBox();
        SetActive(BackShine, true);
        SetActive(FrontShine, true);
    });
}

// Builds two widgets for each card of the current box: one in the row that fills up as cards are
// passed, and one in the layout panel shown when the box is done. BoxIndex must already point at
// the box wanted, and the widgets of the box before it are destroyed first.
void BoxOpeningManager::InstantiateAllCards() {
    for (auto* list : {&rowWidgets_, &layoutWidgets_}) {
        for (const auto& widget : *list)
            if (EquipmentSlot* slot = widget.Get()) engine::GameObject::Destroy(&slot->gameObject());
        list->clear();
    }
    // Widgets made by an earlier scene set-up are cleared too.
    for (const auto& parent : {GainedCardsRow, CardLayoutPanel}) {
        if (engine::GameObject* p = parent.Get())
            for (const auto& child : p->children()) engine::GameObject::Destroy(child.get());
    }
    const BoxOpeningInfo* box = CurrentBox();
    if (!box) return;
    const float step = 220.0f;
    // Centres the row around zero: three cards stand at -220, 0 and 220, and a single card at 0.
    // For a box without cards the unsigned subtraction wraps around, but the loop below then never
    // uses the result.
    const float first = -step * static_cast<float>(box->cards.size() - 1) / 2.0f;
    for (size_t i = 0; i < box->cards.size(); ++i) {
        const CardGained& gained = box->cards[i];
        std::shared_ptr<EquipmentInfo> card = RevealedCard(gained.card_id, true);
        const engine::Vector2 at{first + step * static_cast<float>(i), 0.0f};
        for (const auto& [parent, list] :
             {std::pair{GainedCardsRow, &rowWidgets_}, std::pair{CardLayoutPanel, &layoutWidgets_}}) {
            engine::GameObject* holder = parent.Get();
            // A missing parent leaves its list empty, which is why ShowNextCard checks the size of
            // rowWidgets_ before it reads an entry.
            if (!holder) continue;
            EquipmentSlot& slot = EquipmentSlotBuilder::Build(holder, "Card" + std::to_string(i), at);
            slot.ShowItemCard(card, true);
            SetActive(slot.NewTag, gained.new_card);
            slot.ShowCardsGained(gained.cards_added);
            if (textAnimation1* count = slot.FillTextAnimation.Get())
                count->ChangeValue(gained.cards_added, 0.01f, 0.2f, false);
            slot.HideCardButtons();
            if (engine::Button* button = slot.ThisButton.Get()) button->interactable = false;
            slot.UpdateFillBar();
            // A tap on a card moves the reveal on like a tap on the background.
            std::vector<engine::Graphic*> graphics;
            slot.gameObject().GetComponentsInChildren(graphics, true);
            for (engine::Graphic* graphic : graphics) graphic->raycastTarget = false;
            list->emplace_back(&slot);
        }
    }
    // Only the row widgets are hidden one by one, as ShowNextCard brings up each when its card is
    // passed. The layout widgets stay at full size because their whole panel is switched off until
    // the box is done.
    for (const auto& widget : rowWidgets_) {
        if (EquipmentSlot* slot = widget.Get()) {
            SetScale(&slot->gameObject(), 0.0f);
            slot->gameObject().SetActive(false);
        }
    }
}

// Opens the box at BoxIndex, which the caller has set, and starts its currency animations. The
// cards follow by a tap or after one second.
void BoxOpeningManager::OpenBox() {
    const BoxOpeningInfo* box = CurrentBox();
    if (!box) return;
    SetActive(CardLayoutPanel, false);
    if (SoundManager* sound = SoundManager::instance.Get()) sound->PlaySound(Sound::ChestOpen);
    // Counts the boxes still to go, this one included: with three boxes and BoxIndex 1 it is 2.
    BoxAmount = static_cast<int>(boxes_.size()) - BoxIndex;
    if (engine::Image* image = BoxImage.Get()) image->sprite = BoxSprite(*box, true);
    // The box being opened leaves the queue, so the pictures begin with the one after it.
    ShowQueue(BoxIndex + 1);
    coinsGained = box->coins;
    diamondsGained = box->diamonds;
    if (engine::Label* coins = CoinText.Get()) coins->SetText(DigitPattern::Format(coinsGained, 2));
    if (MoveToAnim* animator = CoinAnimator.Get(); animator && coinsGained > 0) {
        if (engine::Label* count = CoinCountText.Get()) count->SetText("0");
        animator->totalAmountAdded = coinsGained;
        animator->FromToWithText();
    }
    if (diamondsGained > 0) {
        // The panels were set from the first box when the reveal started, so a later box that
        // brings diamonds has to switch them on here.
        for (const auto& panel : DiamondPanels) SetActive(panel, true);
        if (engine::Label* diamonds = DiamondText.Get()) diamonds->SetText(DigitPattern::Format(diamondsGained, 2));
        if (MoveToAnim* animator = DiamondAnimator.Get()) {
            if (engine::Label* count = DiamondCountText.Get()) count->SetText("0");
            animator->totalAmountAdded = diamondsGained;
            animator->FromToWithText();
        }
    }
    if (box->cards.empty()) {
        // Nothing to show card by card: the box is done at once.
        CardIndex = 0;
        // With no cards, ShowNextCard finds 0 + 1 < 0 false and goes straight to the end of the
        // box, where it either prepares the next box or ends the reveal.
        ShowNextCard();
        return;
    }
    SetStage(Stage::BoxOpen, "Show Cards", "show_cards", [this] { ShowCard(); });
    // Comes after SetStage so that it carries the new generation. A tap before the second is over
    // runs ShowCard itself, whose own SetStage makes this call lapse.
    After(1.0, [this] { ShowCard(); });
}

// Shows the card at CardIndex in the large slot: it resets slot and texts, then starts one
// sequence for growing, moving and counting, and a second for the texts. Outside the current box's
// cards it does nothing.
void BoxOpeningManager::ShowCard() {
    const BoxOpeningInfo* box = CurrentBox();
    if (!box || CardIndex < 0 || CardIndex >= static_cast<int>(box->cards.size())) return;
    const CardGained& gained = box->cards[static_cast<size_t>(CardIndex)];
    // Set before the animation starts, so that a tap can already skip to the next card while this
    // one is still growing.
    SetStage(Stage::ShowingCard, "Next", "next", [this] { ShowNextCard(); });
    countStarted_ = false;

    EquipmentSlot* card = CurrentCard.Get();
    engine::GameObject* mover = CurrentCardMover.Get();
    if (card) SetScale(&card->gameObject(), 0.0f);
    if (mover) {
        // The previous card left the mover at its end position, so it goes back to the origin
        // before the target is worked out from it.
        if (const engine::GameObject* origin = OriginPoint.Get())
            mover->transform().SetPosition(origin->transform().position());
    }
    std::shared_ptr<EquipmentInfo> record = RevealedCard(gained.card_id, false);
    if (card) {
        card->ShowItemCard(record, true);
        SetActive(card->NewTag, gained.new_card);
        card->ShowCardsGained(gained.cards_added);
    }
    if (engine::Label* name = CardNameText.Get()) name->SetText(record ? record->name : std::string());
    if (LocalizedText* loc = CardNameLoc.Get()) loc->UpdateTextKey("equip_" + std::to_string(gained.card_id));
    if (engine::Label* set = SetNameText.Get()) {
        const PreloadedAssets* assets = PreloadedAssets::instance.Get();
        set->SetText(assets && record ? assets->SetNames.At(record->set) : std::string());
    }
    // Both texts start transparent, because the text sequence below fades them in.
    SetAlpha(CardNameText.Get(), 0.0f);
    SetAlpha(SetNameText.Get(), 0.0f);

    cardSequence_.Kill(false);
    textSequence_.Kill(false);
    cardSequence_ = engine::Sequence::Create();
    if (card) cardSequence_.Append(engine::Tweens::Scale(card->gameObject(), 1.0f, PunchDuration).SetEase(CardEase));
    if (mover) {
        // The target keeps the origin's x and z and takes only y from TargetPoint, so the card
        // moves straight up or down. Without a TargetPoint it stays where it is.
        engine::Vector3 target = mover->transform().position();
        if (const engine::GameObject* point = TargetPoint.Get()) target.y = point->transform().position().y;
        cardSequence_.Append(engine::Tweens::Move(*mover, target, PunchDuration));
    }
    // Copied because the callback runs later, when the reference to the card in this method is no
    // longer in scope.
    const int added = gained.cards_added;
    cardSequence_.AppendCallback([this, added] {
        textAnimation1* count = CardCountAnimator.Get();
        // A card without added cards starts no count: the reveal waits for a tap.
        if (!count || added == 0) return;
        // Remembers that a count is running, so that ShowNextCard stops only a count that was
        // really started.
        countStarted_ = true;
        count->ChangeValueSequenceStart(added, 10, false, 0.2f);
    });
    cardSequence_.SetTarget(this);

    // Runs beside the card sequence. The name and then the set name take half of PunchDuration
    // each, so both are visible by the time the card has finished growing.
    textSequence_ = engine::Sequence::Create();
    if (engine::Label* name = CardNameText.Get())
        textSequence_.Append(engine::Tweens::Fade(*name, 1.0f, PunchDuration / 2));
    if (engine::Label* set = SetNameText.Get())
        textSequence_.Append(engine::Tweens::Fade(*set, 1.0f, PunchDuration / 2));
    textSequence_.SetTarget(this);
}

// Puts the current card away and chooses what follows: the next card, the wait before the next
// box, or the end of the reveal. It is reached by a tap, by the delay after a finished count, and
// directly from OpenBox for a box without cards.
void BoxOpeningManager::ShowNextCard() {
    const BoxOpeningInfo* box = CurrentBox();
    if (!box) return;
    // Killing the sequence also drops its callback, so a card skipped early cannot start its count
    // after the reveal has moved on.
    cardSequence_.Kill(false);
    textSequence_.Kill(false);
    if (countStarted_) {
        if (textAnimation1* count = CardCountAnimator.Get()) count->ChangeValueSequenceStop();
        countStarted_ = false;
    }
    const int cards = static_cast<int>(box->cards.size());
    if (CardIndex >= 0 && CardIndex < static_cast<int>(rowWidgets_.size())) {
        if (EquipmentSlot* row = rowWidgets_[static_cast<size_t>(CardIndex)].Get()) {
            row->gameObject().SetActive(true);
            engine::Tweens::Scale(row->gameObject(), 1.0f, 0.2f);
        }
    }
    if (EquipmentSlot* card = CurrentCard.Get(); card && cards > 0)
        engine::Tweens::Scale(card->gameObject(), 0.0f, 0.2f);

    // With three cards, index 1 gives 2 < 3 and leads to the last card, while index 2 gives 3 < 3
    // and ends the box.
    if (CardIndex + 1 < cards) {
        if (EquipmentSlot* row = rowWidgets_.size() > static_cast<size_t>(CardIndex)
                                     ? rowWidgets_[static_cast<size_t>(CardIndex)].Get()
                                     : nullptr)
            SetScale(&row->gameObject(), 1.0f);
        // ShowCard reads CardIndex, so the step has to come first.
        ++CardIndex;
        ShowCard();
        return;
    }
    SetActive(CardLayoutPanel, true);
    if (BoxIndex + 1 < static_cast<int>(boxes_.size())) {
        // The index moves on while the finished box's cards are still on screen. The widgets of
        // the next box are built only when one of the actions below runs.
        ++BoxIndex;
        CardIndex = 0;
        SetStage(Stage::BoxDone, "Next Box", "next_box", [this] {
            OpenBox();
            InstantiateAllCards();
        });
        // The background tap rebuilds the widgets first, then opens the box.
        if (engine::Button* background = BackgroundButton.Get()) {
            background->onClick.RemoveAllListeners();
            background->onClick.AddListener(this, [this] {
                InstantiateAllCards();
                OpenBox();
            });
        }
        return;
    }
    BoxIndex = 0;
    CardIndex = 0;
    SetStage(Stage::AllDone, "Exit", "exit", [this] { LeaveReveal(); });
    // Comes after the exit action is in place, so that a quick tap meant for the last card does
    // not leave the reveal. EnableButtonsIE switches the buttons on again after 0.4 seconds.
    SetButtonsInteractable(false);
    engine::StartCoroutine(*this, EnableButtonsIE());
}

engine::Routine BoxOpeningManager::EnableButtonsIE() {
    co_await engine::WaitSeconds{0.4};
    SetButtonsInteractable(true);
}

// Ends the reveal in one of two ways. In the tutorial scene it hands over to TutorialEnding and
// returns, without the profile refreshes, the reward animations or CloseWindow. Elsewhere it
// starts the refreshes and animations, and closes the window last.
void BoxOpeningManager::LeaveReveal() {
    SetActive(WindowPanel, false);
    TutorialStepHooks* tutorial = TutorialStepLink::Get();
    if (tutorial && ActiveSceneName() == kTutorialScene) {
        TutorialEnding(*tutorial);
        return;
    }
    PlayerManager* player = PlayerManager::Instance();
    if (player) {
        player->getProfile();
        player->UpdateEquipmentInfo();
        player->UpdateBoxesInfo();
        player->GetChallangeBox();
    }
    if (coinsGained > 0) AddCoins();
    if (diamondsGained > 0) AddDiamonds();
    if (ActivateCanvas) {
        // The flag serves one reveal only and is cleared here, so a later reveal shows the
        // updating canvas only if it asks for it again.
        ActivateCanvas = false;
        if (HomescreenManager* home = HomescreenManager::instance()) SetActive(home->UpdatingCanvas, true);
    }
    CloseWindow();
}

void BoxOpeningManager::TutorialEnding(TutorialStepHooks& tutorial) {
    // Both buttons also hide the tutorial scene's reveal object from now on.
    auto addHiding = [this] {
        for (engine::Button* button : {ContinueButton.Get(), BackgroundButton.Get()})
            if (button)
                button->onClick.AddListener(this, [] {
                    // The hooks are looked up at the moment of the tap instead of being captured,
                    // so a tap after they have gone does nothing. This listener is added to the
                    // buttons' present action and does not replace it.
                    if (TutorialStepHooks* t = TutorialStepLink::Get()) t->HideBoxOpening();
                });
    };
    // The grants are the tutorial's own, in memory only; the step-6 test follows the step-2
    // branch, which has moved the step on already.
    for (const int step : {2, 6}) {
        if (tutorial.TutorialStep() != step) continue;
        tutorial.GrantTutorialBox();
        addHiding();
        tutorial.AdvanceTutorial();
    }
}

// The closed stage and the raised generation each make steps still waiting in AfterIE lapse, so
// none of them can act on the hidden window.
void BoxOpeningManager::CloseWindow() {
    stage_ = Stage::Closed;
    ++generation_;
    windowEvents_.Clear();
    SetActive(Window, false);
    // Raised last, so that whoever listens finds the reveal already closed and its window off.
    MyUIEvents::OnRewardClaimed.Invoke();
}

void BoxOpeningManager::AddCoins() {
    if (AddRewardsAnimation* animation = RewardsAnimator(AddRewards)) animation->AddCoins(coinsGained);
}

void BoxOpeningManager::AddDiamonds() {
    if (AddRewardsAnimation* animation = RewardsAnimator(AddRewards)) animation->AddDiamonds(diamondsGained);
}
