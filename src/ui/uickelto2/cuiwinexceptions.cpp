#include "uickelto2/cuiwinexceptions.h"

#include <utility>

#include "uickelto2/uikelto2looks.h"
#include "uif/cuifactionbutton.h"
#include "uif/cuifactionselectvalue.h"
#include "uif/cuifcarddeck.h"
#include "uif/cuiflist.h"
#include "uif/cuifpanel.h"
#include "uif/cuifvisuallook.h"

namespace UICKelto2 {

namespace {
using UIF::CUIFActionButton;
using UIF::CUIFPanel;
using UIF::CUIFVisualAspect;

constexpr Rgb kGrey{192, 192, 192};
constexpr Rgb kCyan{128, 255, 255};
// The reports' face: the grey darkened until their red text reads at 4.5:1.
constexpr Rgb kReportFace{22, 22, 22};
constexpr Place kBoldCaption{1, 0, 1, 0, 1};
constexpr Place kPlainCaption{1, 0, 1, 0, 0};
// A one-pixel frame.
constexpr int32_t kFrameLine = 2;

void raisedButton(CUIFActionButton* button, Rgb colour) {
    fill(look(button, 0, CUIFVisualAspect::kFrameRaised), colour);
    fill(look(button, 2, CUIFVisualAspect::kFrame3D), kCyan);
}

CUIFActionButton* scrollButton(int16_t x, const char* helpId, const char* normal, const char* disabled,
                               Place activePlace) {
    auto* button = new CUIFActionButton(x, 402, 100, 72, 0, 0);
    button->setHelpId(helpId);
    raisedButton(button, kGrey);
    icon(button->visualAspect(0), normal);
    icon(button->visualAspect(1), disabled);
    icon(button->visualAspect(2), normal, activePlace);
    button->setRepeatMode(1);
    return button;
}

CUIFPanel* yellowCard() {
    auto* panel = new CUIFPanel(0, 0, 800, 480, 0, 0);
    panel->addStatus(kContainer);
    fill(look(panel, 0, CUIFVisualAspect::kFrameNone), {255, 255, 0});
    return panel;
}
}  // namespace

UIF::CUIFPanel* CUIWinExceptions::createRootWidget() {
    CUIFPanel* root = yellowCard();
    auto* deck = new UIF::CUIFCardDeck(0, 0, 800, 480, 0, 0);
    deck->addStatus(kContainer);
    look(deck, 0, CUIFVisualAspect::kFrameNone);
    deck->model()->setMaximum(deck->model()->minimum() + 1);
    deck->addShowAction(new UIF::CUIFActionSelectValue(deck->model(), 0));

    auto* reports = new CUIFPanel(0, 0, 800, 480, 0, 0);
    reports->addStatus(kContainer);
    look(reports, 0, CUIFVisualAspect::kFrameNone);
    auto* list = new UIF::CUIFList(8, 117, 785, 250, model(), 0, 0);
    list->addStatus(kContainer);
    look(list, 0, CUIFVisualAspect::kFrameNone);
    list->setItemsPerStep(2);
    for (int16_t y : {int16_t{0}, int16_t{131}}) {
        auto* item = new CUIFActionButton(0, y, 785, 113, 0, 0);
        UIF::CUIFVisualAspect* normal = look(item, 0, CUIFVisualAspect::kFrameRounded);
        fill(normal, kReportFace);
        frameColour(normal, {98, 98, 98});
        caption(normal, 4, {255, 0, 0}, kBoldCaption);
        UIF::CUIFVisualAspect* active = look(item, 2, CUIFVisualAspect::kFrameRounded);
        fill(active, kReportFace);
        caption(active, 4, {255, 0, 0}, kBoldCaption);
        list->addItem(item);
    }
    reports->add(list, false);

    auto* ok = new CUIFActionButton(683, 402, 100, 72, 0, 0);
    fill(look(ok, 0, CUIFVisualAspect::kFrameRaised), {164, 164, 164});
    background(ok->visualAspect(0), "OK");
    fill(look(ok, 2, CUIFVisualAspect::kFrame3D), kCyan);
    ok->addAction(model()->confirmAction());
    reports->add(ok, false);

    CUIFActionButton* up = scrollButton(190, "w0326", "SCROLLUP", "SCROLL_UP_DISABLED", {});
    reports->add(up, false);
    CUIFActionButton* down = scrollButton(313, "w0219", "SCROLLDOWN", "SCROLL_DOWN_DISABLED", {});
    reports->add(down, false);

    auto* log = new CUIFActionButton(463, 402, 140, 72, 0, 0);
    raisedButton(log, kGrey);
    text(log->visualAspect(0), "Log", 4, kBlack, kBoldCaption);
    text(log->visualAspect(2), "Log", 3, kBlack, kPlainCaption);
    log->addAction(new UIF::CUIFActionSelectValue(deck->model(), 1));
    reports->add(log, false);

    auto* heading = new CUIFPanel(13, 10, 775, 92, 0, 0);
    UIF::CUIFVisualAspect* headingLook = look(heading, 0, CUIFVisualAspect::kFrameNone);
    fill(headingLook, {255, 255, 255});
    background(headingLook, "TQX_FATAL_ERROR");
    reports->add(heading, false);
    deck->addCard(reports);

    CUIFPanel* logCard = yellowCard();
    auto* escape = new CUIFActionButton(683, 402, 100, 72, 0, 0);
    UIF::CUIFVisualAspect* escapeLook = look(escape, 0, CUIFVisualAspect::kFrameRaised);
    fill(escapeLook, {164, 164, 164});
    background(escapeLook, "ESC");
    UIF::CUIFVisualAspect* escapeActive = look(escape, 2, CUIFVisualAspect::kFrame3D);
    fill(escapeActive, {164, 164, 164});
    background(escapeActive, "ESC");
    escape->addAction(new UIF::CUIFActionSelectValue(deck->model(), 0));
    logCard->add(escape, false);
    logCard->addShowAction(traceLogModel()->snapshotAction());
    auto* logList = new UIF::CUIFList(8, 6, 785, 384, traceLogModel(), 0, 0);
    logList->addStatus(kContainer);
    look(logList, 0, CUIFVisualAspect::kFrameNone);
    logList->setItemsPerStep(6);
    for (int16_t y : {int16_t{0}, int16_t{64}, int16_t{127}, int16_t{191}, int16_t{254}, int16_t{318}}) {
        auto* line = new CUIFActionButton(0, y, 785, 66, 0, 0);
        for (auto [state, colour] : {std::pair{0, Rgb{192, 192, 192}}, {2, Rgb{255, 128, 0}}, {4, Rgb{255, 0, 0}}}) {
            UIF::CUIFVisualAspect* lineLook = look(line, state, kFrameLine);
            fill(lineLook, colour);
            frameColour(lineLook, kBlack);
            caption(lineLook, 3, kBlack, {0, 2, 1, 0, 1});
        }
        logList->addItem(line);
    }
    logCard->add(logList, false);
    CUIFActionButton* logUp = scrollButton(190, "w0326", "SCROLLUP", "SCROLL_UP_DISABLED", {1, 0, 0, 12, 0});
    logCard->add(logUp, false);
    CUIFActionButton* logDown = scrollButton(313, "w0219", "SCROLLDOWN", "SCROLL_DOWN_DISABLED", {});
    logCard->add(logDown, false);
    deck->addCard(logCard);

    root->add(deck, false);
    list->createBackItem(up);
    list->createForwardItem(down);
    logList->createBackItem(logUp);
    logList->createForwardItem(logDown);
    return root;
}

}  // namespace UICKelto2
