#pragma once
// One text keyboard card of the message box (Latin or Cyrillic): the input field with backspace,
// the layout deck with four layouts of one or two pages of keys, the tab list that chooses the
// layout, confirm, cancel and close. The keys come from tables, one row per key.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace UIF {
class CUIFActionButton;
class CUIFCardDeck;
class CUIFList;
class CUIFPanel;
}  // namespace UIF

namespace UICUtil {
class IUIWinMsgBox;
}

namespace UICKelto2 {

class CMsgBoxKeyboard {
public:
    enum EKind : int32_t { kKey = 0, kSpace = 1, kBack = 2, kForward = 3, kPageText = 4 };
    // A widget of a page: its text (the label and what it types), kind and geometry.
    struct CKeyRow {
        const char* text;
        EKind kind;
        int16_t x;
        int16_t y;
        int16_t w;
        int16_t h;
    };
    struct CPage {
        const CKeyRow* rows;
        size_t count;
    };

    // The card of a box (5 Latin, 12 Cyrillic).
    CMsgBoxKeyboard(UICUtil::IUIWinMsgBox* box, bool cyrillic);

    // Builds the card panel; the caller adds it to the top card deck.
    UIF::CUIFPanel* build();
    // Binds the paging buttons of every page to their page deck and the tabs to the layout deck.
    void wire();

    // The pages of layout 0 to 3 of a keyboard.
    static std::vector<CPage> pages(bool cyrillic, int32_t layout);

    UIF::CUIFCardDeck* layoutDeck() const { return layoutDeck_; }
    UIF::CUIFCardDeck* pageDeck(int32_t layout) const { return layouts_[layout].deck; }
    UIF::CUIFList* tabs() const { return tabs_; }

private:
    struct CLayout {
        UIF::CUIFCardDeck* deck = nullptr;
        std::vector<UIF::CUIFActionButton*> back;
        std::vector<UIF::CUIFActionButton*> forward;
    };

    UIF::CUIFPanel* buildLayout(int32_t layout);
    UIF::CUIFPanel* buildPage(const CPage& page, const char* pageText, CLayout& layout);

    UICUtil::IUIWinMsgBox* box_;
    bool cyrillic_;
    UIF::CUIFCardDeck* layoutDeck_ = nullptr;
    UIF::CUIFList* tabs_ = nullptr;
    CLayout layouts_[4];
};

}  // namespace UICKelto2
