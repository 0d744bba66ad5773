#pragma once
// Shows one of several cards, chosen by a value model: by position (mode 0), by the card
// widget's value (1; 2 falls back to the first card) or by proportion of the model's range (3).
// An auto-stepping deck moves to the next card on kit timer 1 and lets the children of the
// shown card glide on timer 2 towards their namesakes (same id) on the next card.
#include <cstdint>
#include <vector>

#include "uif/cuifsmallobject.h"
#include "uif/cuifvaluemodel.h"
#include "uif/cuifwidget.h"
#include "uif/iuifactioncb.h"

namespace UIF {

class CUIFButton;

class CUIFCardDeck : public CUIFWidget {
public:
    static constexpr uint16_t kStepTimer = 1;
    static constexpr uint16_t kGlideTimer = 2;

    // One glide of a child: the full displacement in steps from where it stood.
    struct CMover {
        int32_t count = 0;
        int32_t steps = 0;
        peg::PegRectangle start;
        peg::PegThing* thing = nullptr;
        int16_t dx = 0;
        int16_t dy = 0;
        void step();
        void reset() { count = 0; }
        void restore();
    };

    // A small object: a screen's build makes hundreds of them.
    class CCard : public CUIFSmallObject {
    public:
        explicit CCard(CUIFWidget* widget) : widget_(widget) {}
        ~CCard() override;
        CCard(const CCard&) = delete;
        CCard& operator=(const CCard&) = delete;
        void prepareMovers(CCard* next, int32_t steps);
        CUIFWidget* widget() const { return widget_; }
        const std::vector<CMover*>& movers() const { return movers_; }
        bool isPrepared() const { return prepared_; }

    private:
        bool prepared_ = false;
        std::vector<CMover*> movers_;
        CUIFWidget* widget_;
    };

    // The click action of a step button: direction 0 forward, 1 back.
    class CScrollItem : public IUIFActionCB {
    public:
        CScrollItem(uint8_t direction, CUIFButton* button, CUIFCardDeck* deck);
        void perform(peg::PegThing* source) override;
        void updateButton();
        void detach() { deck_ = nullptr; }

    private:
        uint8_t direction_;
        CUIFButton* button_;
        CUIFCardDeck* deck_;
    };

    CUIFCardDeck(int16_t x, int16_t y, int16_t width, int16_t height, uint16_t id, uint16_t style);
    CUIFCardDeck(int16_t x, int16_t y, int16_t width, int16_t height, CUIFValueModel* model, uint16_t id,
                 uint16_t style);
    ~CUIFCardDeck() override;

    int32_t message(const peg::PegMessage& message) override;
    CUIFPresentationModel* presentationModel() override { return model_; }
    int32_t widgetKind() override { return kCardDeck; }
    bool isVisible() override;
    void drawBitmaps() override {}
    void drawFrame() override;
    bool fillsOpaque() override { return false; }
    peg::PegRectangle insideFrame(int32_t) override { return {}; }
    bool picturesCover() override { return false; }
    peg::PegRectangle backgroundCover() override { return {}; }
    void modelChanged() override;

    void setModel(CUIFValueModel* model);
    CUIFValueModel* model() const { return model_; }
    // A card after the others; the deck chooses its card again at once, or with choose false only
    // when next told (modelChanged), as a builder adding several tells it once after the last.
    void addCard(CUIFWidget* widget, bool choose = true);
    void setAutoStep(int32_t interval);
    void setAutoStepOnce(int32_t interval);
    void setSelectionMode(int32_t mode) { mode_ = mode; }
    void createForwardItem(CUIFButton* button);
    void createBackItem(CUIFButton* button);
    bool canStepForward();
    bool canStepBack();
    void stepForward();
    void stepBack();

    CCard* currentCard() const { return current_; }
    const std::vector<CCard*>& cards() const { return cards_; }

    // Rises whenever a shown deck changes the card it shows (or is left showing none), so that a
    // watcher of the screen compares one number to tell whether to look at it again.
    static uint64_t cardChanges() { return cardChanges_; }

private:
    static inline uint64_t cardChanges_ = 0;

    void prepareTransition();
    void updateItems();

    int32_t interval_ = 0;
    bool autoStep_ = false;
    bool oneShot_ = false;
    int32_t mode_ = 0;
    std::vector<CCard*> cards_;
    CCard* current_ = nullptr;
    // The card the model selects but that was left out because it drew nothing; a deck held as
    // a card fills only when its own model tells it, which may come after this deck was told.
    CCard* dropped_ = nullptr;
    // The deck that holds this deck as one of its cards.
    CUIFCardDeck* holder_ = nullptr;
    CScrollItem* forward_ = nullptr;
    CScrollItem* back_ = nullptr;
    // Items bound before the current ones: they still step the deck, but their buttons no longer follow it.
    std::vector<CScrollItem*> replaced_;
    CUIFValueModel* model_ = nullptr;
};

}  // namespace UIF
