#pragma once
// The bar at the top of the map and the level: coins, stars and lives, with the
// coins and lives plus buttons. Every change of coins or stars goes through it.
//
// Coins can be saved ahead of their flight: the store then holds more than the
// variable shows, and PlayerPrefsVariableManager::dontSaveToPrefs keeps the
// variable from being written over it. While coins are saved ahead, every other
// change of the coins is written to both, so neither the granted coins nor a
// spend is lost; the flight's landing (Coins_RefreshTextOnly) brings the variable
// up to the store and ends the state.
//
// The header hosts the lives model in its scene and relays pause and resume; in
// play, leaving the game holds one life back until the game returns.
#include <string>

#include "core/PrefKeys.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class HeaderAnimationHelper;
class IntVariable;
class LifeSO;

namespace engine {
class Animator;
class Button;
class Image;
class Text;
}  // namespace engine

class HeaderController : public engine::Behaviour {
public:
    static constexpr const char* TOTAL_COINS_KEY = PrefKeys::TOTAL_COINS;
    static constexpr const char* TOTAL_STARS_KEY = PrefKeys::TOTAL_STARS;
    static constexpr const char* LIVES_HOLDER = "LivesHolder";
    static constexpr const char* COINS_PLUS_BUTTON = "Button";
    static constexpr const char* HEADER_ARRIVAL = "HeaderArrival";
    static constexpr const char* HEADER_DEPARTING = "HeaderDeparting";
    static constexpr const char* ADD_LIVES = "AddLives";
    static constexpr const char* ADD_STARS = "AddStars";
    static constexpr const char* LIVES_POPUP = "LivesPopup";
    static constexpr const char* SHOP_MENU = "ShopMenu";
    static constexpr const char* FULL_KEY = "Full";

    IntVariable* coinsSO = nullptr;
    IntVariable* starsSO = nullptr;
    LifeSO* lifeSO = nullptr;
    engine::Ref<HeaderAnimationHelper> coinsAnimationHelper;
    bool headerVisibleFromStart = true;
    bool disableClicks = false;
    int coinsAmountPart = 0;
    int totalCoinsTemp = 0;
    int tempCoinsSum = 0;
    bool CanSendAnalyticsEvents = true;
    engine::Ref<engine::Text> timerText;
    engine::Ref<engine::Text> livesAmountText;
    engine::Ref<engine::Image> unlimitedIcon;
    engine::Ref<engine::Image> plusIcon;
    engine::Ref<engine::Button> moreLivesButton;
    engine::Ref<engine::Animator> livesAnimator;
    bool skipInitialUpdateLifeAnimation = true;
    engine::Ref<engine::Animator> starsAnimator;
    engine::Ref<engine::Text> starsText;

    // Shared across scenes: the win screen sets them in play, the map's landings clear them.
    static inline bool refreshCoinsOnSceneLoaded = false;
    static inline int coinsToBeAddedOnSceneLoaded = 0;
    static inline int previousCoinsValue = 0;
    static inline bool refreshStarsOnSceneLoaded = false;

    // The header of the current scene, or null where there is none.
    static HeaderController* Instance();

    // --- coins
    void AddCoins(int amount);
    void RemoveCoins(int amount);
    // Stores the balance plus `amountToAdd` at once; the counter shows the old
    // balance until the coins' flight lands.
    void SaveCoinsInAdvance(int amountToAdd);
    void SetCoins(int value);
    void Coins_RefreshTextOnly();
    void SetCoinsToBeAddedOnSceneLoaded(int amount);
    void NotEnoughCoins();
    void AddCoinsOnlyAnimation();
    void AddCoinsNoEffects();
    void AddCoinsContinuosly(int amount, int count, bool departing, float departingDelay);
    void Tut_AddCoinsContinuosly(int amount, int count, bool departing, float departingDelay);
    int CurrentCoins() const;
    // True while the store holds coins the variable does not show yet.
    static bool CoinsSavedAhead();

    // --- stars
    void SaveStarsInAdvance();
    void RemoveStars(int amount);
    void AddStars(int amount);
    void AddStar();
    void AddStar_RefreshTextOnly();
    void Stars_AnimateAdd();

    // --- lives
    void UpdateLifeStatus(bool livesFull, int lifeAmount);
    void UpdateInfiniteLivesStatus(bool infiniteLivesActive, bool hasAnimation);
    void UpdateInfiniteLivesVisual(bool infiniteLivesActive, bool animationAndSound);
    void ShowLifeRewardFullAnimation(float delay);
    void RefreshTimerTextHeader(const std::string& time);
    void RefreshLivesFullTextOnLanguageChanged(const std::string& languageCode);
    void RefreshHeartValueFromAnimation();
    void OpenMoreLivesPopup();
    // True while a life is held back for the game left in the background during play.
    bool LifeHeldBack() const { return lifeHeldBack_; }

    // --- visibility
    bool IsVisible() const;
    bool AreLivesVisible() const;
    void HideHeader();
    void ShowHeader();
    void HeaderArrival(bool forceAnimate);
    void HeaderArrival(bool livesActive, bool forceAnimate);
    void HeaderDeparting();

    // --- buttons and count-up text
    void ButtonClicked_CoinsPlus();
    void DisableButtonClicks() { disableClicks = true; }
    void EnableButtonClicks() { disableClicks = false; }
    void RefreshCoinsTextOnly(engine::Text* textObj);

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    static inline engine::Ref<HeaderController> instance;

    engine::GameObject* Bar() const;
    engine::GameObject* LivesHolder() const;
    engine::Animator* BarAnimator() const;
    // Changes the in-memory coins; while coins are saved ahead, the store too.
    void ChangeCoins(int delta);
    void ShowPendingWinnings();
    void SetTimerText(const std::string& text, bool centred);
    void SetShown(const engine::Ref<engine::Image>& image, bool shown);
    void SetLivesNumberShown(bool shown);
    void SendCoinsEvent(const char* eventName, const char* sourceName, int amount, int coinsCurrent);
    engine::Routine EndOfFirstFrame();
    engine::Routine DepartLater(float delay);
    engine::Routine TutorialCountUp(int count, bool departing, float departingDelay);

    bool ownsLives_ = false;
    bool lifeHeldBack_ = false;
    engine::ScopedConnection livesUpdated_, infinityUpdated_, languageChanged_;
};
