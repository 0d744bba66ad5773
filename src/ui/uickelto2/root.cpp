#include "uickelto2/root.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "exmi/cmdc_notreachable.h"
#include "exmi/iexmmgr.h"
#include "pari/cparaminfo.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "peg/peggroup.h"
#include "peg/pegnotebook.h"
#include "peg/pegprompt.h"
#include "peg/pegstring.h"
#include "peg/pegtextbutton.h"
#include "peg/pegvertlist.h"
#include "uickelto2/cuiactioncalibratetouch.h"
#include "uickelto2/cuichangerunmode.h"
#include "uickelto2/cuisubapptest.h"

namespace UICKelto2 {

namespace testpanel {
std::atomic<Root*> gRoot{nullptr};

constexpr uint16_t kSignalClick = static_cast<uint16_t>(peg::kMsgFirstSignal) + peg::kSignalClick;
constexpr uint16_t kSignalSelect = static_cast<uint16_t>(peg::kMsgFirstSignal) + peg::kSignalSelect;
constexpr uint16_t kSignalTextEdit = static_cast<uint16_t>(peg::kMsgFirstSignal) + peg::kSignalTextEdit;
constexpr peg::PegColour kPageGrey = 0xC0C0C0;

struct Button {
    int16_t left, top, right, bottom;
    uint16_t id;
    const char* text;
};

constexpr Button kModeButtons[] = {
    {35, 68, 114, 97, Root::kIdSewing, "Sewing"},
    {35, 99, 114, 128, Root::kIdDqp, "DQP"},
    {35, 130, 114, 159, Root::kIdEmbroidery, "Embroidery"},
    {35, 161, 114, 190, Root::kIdSetup, "Setup"},
    {170, 68, 249, 97, Root::kIdService, "Service"},
    {170, 113, 249, 142, Root::kIdProductionTest, "ProductionTest"},
    {170, 161, 249, 190, Root::kIdTerminate, "!Terminate!"},
};

constexpr Button kEmbroideryButtons[] = {
    {10, 32, 130, 61, 8, "MsgEbyCalibrate"},
    {150, 32, 280, 61, 9, "MsgEbyDetectHoop"},
    {10, 70, 169, 99, 7, "MsgEbyRunningAllowed(true)"},
    {10, 107, 169, 136, 6, "MsgEbyRunningAllowed(false)"},
    {10, 146, 169, 175, 5, "MsgEbyInitializeStitchData"},
    {10, 196, 169, 225, 10, "Send LargeHoopStatus"},
    {180, 80, 280, 110, 34, "Started"},
    {180, 120, 280, 150, 35, "Secured"},
    {180, 160, 280, 190, 36, "Color Finished"},
    {180, 200, 280, 230, 37, "Design Finished"},
};

struct ModeOfButton {
    uint16_t id;
    int32_t runMode;
};
constexpr ModeOfButton kModes[] = {{Root::kIdSewing, 0}, {Root::kIdEmbroidery, 1},     {Root::kIdService, 2},
                                   {Root::kIdSetup, 3},  {Root::kIdProductionTest, 4}, {Root::kIdDqp, 6}};

std::string format(const char* pattern, auto... values) {
    char text[256];
    std::snprintf(text, sizeof text, pattern, values...);
    return text;
}

float numberOr(const PARI::CVariant* value, float fallback) {
    return value != nullptr && value->isNumeric() ? value->asFloat() : fallback;
}
}  // namespace testpanel

Root::Root(int16_t x, int16_t y) : PegWindow(peg::PegRectangle::sized(x, y, kWidth, kHeight)) {
    addStatus(0x18);
    const auto at = [x, y](int16_t left, int16_t top, int16_t right, int16_t bottom) {
        return peg::PegRectangle::of(x + left, y + top, x + right, y + bottom);
    };
    notebook_ = new peg::PegNotebook(at(0, 0, 319, 239), peg::kStyleNotebook, 4);
    const char* tabs[] = {"Modes", "Parameter", "Embroidery", "Sewing"};
    peg::PegNotebookPage* pages[4];
    for (int32_t i = 0; i < 4; ++i) {
        notebook_->setTabText(i, tabs[i]);
        pages[i] = new peg::PegNotebookPage(testpanel::kPageGrey);
        pages[i]->resize(notebook_->pageArea());
    }

    version_ = new peg::PegPrompt(at(14, 28, 298, 40), "Version: Siehe Setup-Programm", kIdPrompt, peg::kStylePrompt);
    pages[0]->add(version_, false);
    auto* group = new peg::PegGroup(at(14, 50, 298, 195), "Set Run Mode", 0, peg::kStyleGroup);
    for (const testpanel::Button& b : testpanel::kModeButtons)
        group->add(new peg::PegTextButton(at(b.left, b.top, b.right, b.bottom), b.text, b.id, peg::kStyleTextButton),
                   false);
    pages[0]->add(group, false);
    pages[0]->add(new peg::PegTextButton(at(14, 200, 180, 235), "Do Calibrate...", kIdCalibrate), false);
    pages[0]->add(new peg::PegTextButton(at(190, 200, 298, 235), "Throw Exception", kIdThrow), false);

    list_ = new peg::PegVertList(at(4, 29, 315, 189), kIdList, peg::kStyleVertList);
    selection_ = new peg::PegPrompt(at(9, 207, 140, 226), "Select Parameter", kIdPrompt, peg::kStylePromptRight);
    const uint16_t count = PARI::CParamInfo::getCount();
    indexOfId_.assign(PARI::CParamInfo::PARAM_ID_LIMIT, -1);
    for (uint16_t index = 0; index < count; ++index) {
        const char* name = PARI::CParamInfo::getNameOfIndex(static_cast<int16_t>(index));
        names_.emplace_back(name != nullptr ? name : "");
        const int16_t id = PARI::CParamInfo::getId(names_.back().c_str());
        if (PARI::CParamInfo::isTableId(id)) indexOfId_[static_cast<size_t>(id)] = index;
        list_->add(new peg::PegPrompt(peg::PegRectangle::sized(0, 0, 100, 20), names_.back().c_str(), 0,
                                      peg::kStylePromptList, selection_->font()),
                   false);
    }
    pages[1]->add(list_, false);
    pages[1]->add(selection_, false);
    value_ = new peg::PegString(at(150, 202, 188, 231), "", kIdValue, peg::kStyleEditString, 0);
    pages[1]->add(value_, false);
    pages[1]->add(new peg::PegTextButton(at(193, 202, 223, 231), "--", kIdMinus, peg::kStyleTextButtonSmall), false);
    pages[1]->add(new peg::PegTextButton(at(228, 202, 258, 231), "+", kIdPlus, peg::kStyleTextButtonSmall), false);
    pages[1]->add(new peg::PegTextButton(at(263, 202, 314, 231), "Change!", kIdChange), false);

    for (const testpanel::Button& b : testpanel::kEmbroideryButtons)
        pages[2]->add(new peg::PegTextButton(at(b.left, b.top, b.right, b.bottom), b.text, b.id), false);
    pages[3]->add(new peg::PegTextButton(at(10, 32, 200, 61), "MsgCCVConditionItemViolated", kIdViolate), false);

    for (int32_t i = 0; i < 4; ++i) notebook_->setPageClient(i, pages[i]);
    add(notebook_, false);
    testpanel::gRoot.store(this);
}

Root::~Root() {
    Root* self = this;
    testpanel::gRoot.compare_exchange_strong(self, nullptr);
}

Root* Root::instance() { return testpanel::gRoot.load(); }

int32_t Root::message(const peg::PegMessage& m) {
    const uint32_t id = m.data;
    if (m.type == testpanel::kSignalClick) {
        CUISubAppTest* test = CUISubAppTest::instance();
        for (const testpanel::ModeOfButton& mode : testpanel::kModes) {
            if (mode.id != id) continue;
            if (test != nullptr && test->changeRunMode() != nullptr) test->changeRunMode()->changeRunMode(mode.runMode);
            return 0;
        }
        switch (id) {
            case kIdTerminate:
                if (test != nullptr && test->changeRunMode() != nullptr) test->changeRunMode()->terminateSystem();
                return 0;
            case kIdCalibrate:
                if (test != nullptr && test->calibrateAction() != nullptr) test->calibrateAction()->perform(nullptr);
                return 0;
            case kIdThrow:
                if (EXMI::IExmMGR* exceptions = EXMI::IExmMGR::instance())
                    exceptions->throwException(new EXMI::CMDC_NotReachable("Test Exception Handling", 2));
                return 0;
            case kIdViolate:
                for (int32_t item = 1; item <= kLastConditionItem; ++item)
                    CMsgCCVConditionItemViolatedSender::send(item);
                return 0;
            case kIdMinus:
                onStep(-1);
                return 0;
            case kIdPlus:
                onStep(1);
                return 0;
            case kIdChange:
                onChange();
                return 0;
            case 5:
            case 6:
            case 7:
            case 8:
            case 9:
                return 0;
            default:
                break;
        }
    } else if (m.type == testpanel::kSignalSelect && id == kIdList) {
        onSelect();
        return 0;
    } else if (m.type == testpanel::kSignalTextEdit && id == kIdValue) {
        return 0;
    }
    return PegWindow::message(m);
}

int32_t Root::selectedId() const {
    const int32_t index = list_->selectedIndex();
    if (index < 0 || index >= static_cast<int32_t>(names_.size())) return -1;
    return PARI::CParamInfo::getId(names_[static_cast<size_t>(index)].c_str());
}

void Root::onSelect() {
    const int32_t index = list_->selectedIndex();
    if (index < 0 || index >= static_cast<int32_t>(names_.size())) return;
    selection_->setText(names_[static_cast<size_t>(index)].c_str());
    selection_->redraw();
    const int32_t id = selectedId();
    MMU::CRcPtrConst<PARI::CParameter> published;
    if (id >= 0) published = PARI::CMsgPARParameterChanged::getCurrentParameter(id);
    std::string text = "0";
    if (!published.isNull() && PARI::parameterHasValue(published, PARI::CParameter::TEMP, true)) {
        const PARI::CVariant* value = published->getValue(PARI::CParameter::TEMP, true);
        if (value->isFloat()) text = testpanel::format("%.2f", value->asFloat());
        if (value->isLong()) text = testpanel::format("%d", value->asLong());
    }
    value_->setText(text.c_str());
    value_->redraw();
}

void Root::onStep(int32_t direction) {
    const int32_t id = selectedId();
    if (id < 0 || *value_->text() == '\0') return;
    const char* text = value_->text();
    std::string stepped;
    switch (PARI::CParamInfo::getType(static_cast<uint16_t>(id))) {
        case PARI::CVariant::TYPE_BOOL:
            stepped = testpanel::format("%d", std::clamp(std::atoi(text) + direction, 0, 1));
            break;
        case PARI::CVariant::TYPE_LONG:
            stepped = testpanel::format("%d", std::atoi(text) + direction);
            break;
        case PARI::CVariant::TYPE_FLOAT:
            stepped = testpanel::format("%.2f", std::atof(text) + 0.01 * direction);
            break;
        default:
            break;
    }
    value_->setText(stepped.c_str());
    value_->redraw();
}

void Root::onChange() {
    const int32_t id = selectedId();
    if (id < 0 || *value_->text() == '\0') return;
    const char* text = value_->text();
    PARI::CVariant* value = nullptr;
    switch (PARI::CParamInfo::getType(static_cast<uint16_t>(id))) {
        case PARI::CVariant::TYPE_BOOL:
            value = new PARI::CVariant(std::atoi(text) > 0);
            break;
        case PARI::CVariant::TYPE_LONG:
            value = new PARI::CVariant(static_cast<int32_t>(std::atoi(text)));
            break;
        case PARI::CVariant::TYPE_FLOAT:
            value = new PARI::CVariant(static_cast<float>(std::atof(text)));
            break;
        default:
            return;
    }
    CMsgPARChangeParameterSender::send(
        MMU::CRcPtrConst<PARI::CParameter>(new PARI::CParameter(static_cast<uint16_t>(id), value)));
}

void Root::refreshList() {
    const std::vector<peg::PegThing*> entries = list_->entries();
    for (int32_t id = 0; id < PARI::CParamInfo::PARAM_ID_LIMIT; ++id) {
        const int32_t index = indexOfId_[static_cast<size_t>(id)];
        if (index < 0 || index >= static_cast<int32_t>(entries.size())) continue;
        const MMU::CRcPtrConst<PARI::CParameter> parameter = PARI::CMsgPARParameterChanged::getCurrentParameter(id);
        if (parameter.isNull() || !PARI::parameterHasValue(parameter, PARI::CParameter::TEMP, true)) continue;
        const char* name = names_[static_cast<size_t>(index)].c_str();
        const PARI::CVariant* value = parameter->getValue(PARI::CParameter::TEMP, true);
        const PARI::CVariant* defaultValue = parameter->getValue(PARI::CParameter::DEFAULT, false);
        std::string text;
        if (value->isNumeric()) {
            text = testpanel::format(
                "%s --> %.2f, %.2f [%.1f,%.1f]", name, value->asFloat(), testpanel::numberOr(defaultValue, -1),
                testpanel::numberOr(parameter->getMinValue(), -1), testpanel::numberOr(parameter->getMaxValue(), -1));
        } else if (value->isString()) {
            text = testpanel::format("%s --> %s", name, value->asString().substr(0, 50).c_str());
        } else if (value->isBool()) {
            const bool byDefault = defaultValue != nullptr && defaultValue->isBool() && defaultValue->asBool();
            text = testpanel::format("%s --> %s, %s", name, value->asBool() ? "true" : "false",
                                     byDefault ? "true" : "false");
        } else {
            continue;
        }
        auto* entry = static_cast<peg::PegPrompt*>(entries[static_cast<size_t>(index)]);
        entry->setText(text.c_str());
        if (entry->isVisible()) entry->redraw();
    }
}

}  // namespace UICKelto2
