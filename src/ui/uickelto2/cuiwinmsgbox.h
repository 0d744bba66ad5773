#pragma once
// The product's message box: one full-screen widget tree whose top card deck shows the card of
// the box type (notices, questions, entry questions, the digit pad, the language and wallpaper
// selection and the Latin and Cyrillic text keyboards), and the factory that shows a box on its
// own stack for every request.
#include <cstdint>
#include <memory>

#include "uicutil/iuiwinmsgbox.h"

namespace UIF {
class CUIFCardDeck;
class CUIFList;
class CUIFPanel;
class CUIFWidget;
}  // namespace UIF

namespace UICKelto2 {

class CMsgBoxKeyboard;

class CUIWinMsgBox : public UICUtil::IUIWinMsgBox {
public:
    class CFactory : public IFactory {
    public:
        int32_t requestBox(int32_t type, const char* text, const ParameterPtr& parameter, IUIWinMsgBox** box) override;
    };

    CUIWinMsgBox(int32_t type, const char* text, const ParameterPtr& parameter);
    ~CUIWinMsgBox() override;

    // The root panel over the whole screen; its top card deck shows the card whose value is the
    // box type (cards 0, 5, 2, 7, 8, 1, 6, 9, 10, 11, 12 in the order they are added).
    UIF::CUIFWidget* createRootWidget() override;

private:
    void addNoticeCard(UIF::CUIFCardDeck* deck);
    void addQuestionCard(UIF::CUIFCardDeck* deck);
    void addEntryQuestionCard(UIF::CUIFCardDeck* deck, int32_t type, const char* icon);
    void addPlainMessageCard(UIF::CUIFCardDeck* deck);
    void addCancellableNoticeCard(UIF::CUIFCardDeck* deck);
    void addDigitPadCard(UIF::CUIFCardDeck* deck);
    void addFullScreenCard(UIF::CUIFCardDeck* deck);
    void addSelectionCard(UIF::CUIFCardDeck* deck);

    UIF::CUIFPanel* cardPanel(int32_t type);
    UIF::CUIFPanel* messagePanel(int16_t x, int16_t y, int16_t w, int16_t h);
    // How a button acts: at pointer-down, or on release with the press flag or the whole style cleared.
    enum EActs : int32_t { kOnPress = 0, kOnRelease = 1, kOnReleaseNoStyle = 2 };
    // A button ending the box with the result, given its look and help id, added to the parent.
    UIF::CUIFWidget* resultButton(UIF::CUIFWidget* parent, int16_t x, int16_t y, int16_t w, int16_t h, int32_t result,
                                  EActs acts, void (*look)(UIF::CUIFWidget*), const char* helpId = nullptr);

    std::unique_ptr<CMsgBoxKeyboard> latin_;
    std::unique_ptr<CMsgBoxKeyboard> cyrillic_;
    UIF::CUIFList* languages_ = nullptr;
    UIF::CUIFWidget* languageBack_ = nullptr;
    UIF::CUIFWidget* languageForward_ = nullptr;
};

}  // namespace UICKelto2
