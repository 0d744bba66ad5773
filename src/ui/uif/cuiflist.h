#pragma once
// The values of a value model's range as a page of item buttons: item i of the page stands for
// the value first + i, is drawn active while that value is the model's and sets it when
// clicked. Scroll buttons move the page by the items per step; the page text tells
// "page / pages". Option bits: 1 keeps the scroll buttons visible (disabled) when nothing
// scrolls; 2 moves the page on when the value is its last item.
#include <cstdint>
#include <vector>

#include "uif/cuifvaluemodel.h"
#include "uif/cuifwidget.h"
#include "uif/iuifactioncb.h"

namespace UIF {

class CUIFActionButton;
class CUIFSimpleTextPresentationModel;

class CUIFList : public CUIFWidget {
public:
    enum : int32_t { kOptionKeepScrollButtons = 1, kOptionShowNext = 2 };

    // The click action of one item button.
    class CListItem : public IUIFActionCB {
    public:
        CListItem(int32_t index, CUIFActionButton* button, CUIFList* list);
        void perform(peg::PegThing* source) override;
        void update();
        void updateCardDecks(CUIFPresentationModel* model);
        CUIFActionButton* button() const { return button_; }

    private:
        int32_t index_;
        CUIFActionButton* button_;
        CUIFList* list_;
    };

    // The click action of a scroll button: direction 0 forward, 1 back.
    class CScrollItem : public IUIFActionCB {
    public:
        CScrollItem(int32_t direction, CUIFActionButton* button, CUIFList* list);
        void perform(peg::PegThing* source) override;
        void update();

    private:
        int32_t direction_;
        CUIFActionButton* button_;
        CUIFList* list_;
    };

    CUIFList(int16_t x, int16_t y, int16_t width, int16_t height, uint16_t id, uint16_t style);
    CUIFList(int16_t x, int16_t y, int16_t width, int16_t height, CUIFValueModel* model, uint16_t id, uint16_t style);
    ~CUIFList() override;

    int32_t message(const peg::PegMessage& message) override;
    CUIFPresentationModel* presentationModel() override { return model_; }
    int32_t widgetKind() override { return kList; }
    void modelChanged() override;

    void setModel(CUIFValueModel* model);
    CUIFValueModel* model() const { return model_; }
    void addItem(CUIFActionButton* button);
    void createForwardItem(CUIFActionButton* button);
    void createBackItem(CUIFActionButton* button);
    void setItemsPerStep(int32_t n) { step_ = n; }
    void setOption(int32_t bits, bool on);
    static void setGlobalOption(int32_t bits, bool on);
    bool hasOption(int32_t bits) const;
    CUIFSimpleTextPresentationModel* pageTextModel();  // made on the first call
    CUIFSimpleTextPresentationModel* pageTextModelIfAny() const { return pageModel_; }

    void scrollForward();
    void scrollBack();
    bool canScrollForward();
    bool canScrollBack();
    int32_t firstIndex();
    int32_t itemCount() const { return static_cast<int32_t>(items_.size()); }
    void updateItems();
    void updatePageText();

private:
    void updateAfterScroll();

    bool updatePending_ = true;
    int32_t offset_ = 0;
    int32_t step_ = 1;
    int32_t options_ = 0;
    char* pageText_ = nullptr;
    std::vector<CListItem*> items_;
    CUIFSimpleTextPresentationModel* pageModel_ = nullptr;
    CScrollItem* forward_ = nullptr;
    CScrollItem* back_ = nullptr;
    CUIFValueModel* model_ = nullptr;
};

}  // namespace UIF
