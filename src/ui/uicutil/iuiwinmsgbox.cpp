#include "uicutil/iuiwinmsgbox.h"

#include <cstring>
#include <string>
#include <vector>

#include "fatal/assertionfailed.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cvariant.h"
#include "peg/pegkit.h"
#include "peg/pegpresentationmanager.h"
#include "uicutil/uicutiltrace.h"
#include "uicutil/uiwindialog.h"
#include "uif/cuifdefaultvaluemodel.h"
#include "uif/cuifdialog.h"
#include "uif/cuifsimpletextpresentationmodel.h"
#include "uif/cuifvaluemodel.h"
#include "uif/cuifwidget.h"

namespace UICUtil {

namespace {

IUIWinMsgBox::IFactory* gFactory = nullptr;
// Requests still in their box's run (UI thread only).
int32_t gOpenRequests = 0;
// The box of the last request that returned was shown and ended without an answer.
bool gLastEndedUnanswered = false;

// The boxes whose modal runs are on the UI thread's stack, the innermost last.
std::vector<IUIWinMsgBox*>& shownBoxes() {
    static auto* boxes = new std::vector<IUIWinMsgBox*>();
    return *boxes;
}

void forget(IUIWinMsgBox* box) {
    std::vector<IUIWinMsgBox*>& boxes = shownBoxes();
    std::erase(boxes, box);
}

// A copy of the last announced parameter of the id, or a new empty one.
IUIWinMsgBox::ParameterPtr editableCopy(int32_t id) {
    const MMU::CRcPtrConst<PARI::CParameter> current = PARI::CMsgPARParameterChanged::getCurrentParameter(id);
    if (current.isNull()) return IUIWinMsgBox::ParameterPtr(new PARI::CParameter(static_cast<uint16_t>(id)));
    return IUIWinMsgBox::ParameterPtr(PARI::CParameter::clone(current.get()));
}

}  // namespace

IUIWinMsgBox::CConfirmationAction::CConfirmationAction(IUIWinMsgBox* box, int32_t result) : box_(box), result_(result) {
    TQX_CHECK(box_ != nullptr);
}

void IUIWinMsgBox::CConfirmationAction::performWithValue(float) { box_->confirm(result_); }

IUIWinMsgBox::CActionChangeParam::CActionChangeParam(int32_t id, UIF::IUIFActionCB* onConfirm,
                                                     UIF::IUIFActionCB* onCancel)
    : id_(id), onConfirm_(onConfirm), onCancel_(onCancel) {
    if (onConfirm_) onConfirm_->retain();
    if (onCancel_) onCancel_->retain();
}

IUIWinMsgBox::CActionChangeParam::~CActionChangeParam() {
    if (onConfirm_) onConfirm_->release();
    if (onCancel_) onCancel_->release();
}

void IUIWinMsgBox::CActionChangeParam::performWithValue(float) {
    const ParameterPtr edited = editableCopy(id_);
    if (requestBox(5, nullptr, edited) != 0) {
        if (onCancel_) onCancel_->perform(nullptr);
        return;
    }
    send(edited.asConst());
    if (onConfirm_) onConfirm_->perform(nullptr);
}

IUIWinMsgBox::CActionChangeStringVectorParam::CActionChangeStringVectorParam(int32_t id, UIF::CUIFValueModel* index)
    : id_(id), index_(index) {
    TQX_CHECK(index_ != nullptr);
    index_->retain();
}

IUIWinMsgBox::CActionChangeStringVectorParam::~CActionChangeStringVectorParam() { index_->release(); }

void IUIWinMsgBox::CActionChangeStringVectorParam::performWithValue(float) {
    const int32_t index = static_cast<int32_t>(index_->value());
    const MMU::CRcPtrConst<PARI::CParameter> current = PARI::CMsgPARParameterChanged::getCurrentParameter(id_);
    std::vector<std::string> strings;
    ParameterPtr edited;
    if (PARI::parameterHasValue(current, PARI::CParameter::TEMP, true)) {
        const PARI::CVariant* value = current->getValue(PARI::CParameter::TEMP, true);
        if (value->isStringVector()) {
            strings = value->getStringVector();
            // An index outside the vector edits a new element, appended when confirmed.
            const bool element = index >= 0 && index < static_cast<int32_t>(strings.size());
            edited = ParameterPtr(new PARI::CParameter(kFeatureStringValueId));
            edited->setTempValue(new PARI::CVariant(element ? strings[static_cast<size_t>(index)] : std::string()));
        }
    } else {
        edited = ParameterPtr(new PARI::CParameter(kFeatureStringValueId));
        edited->setTempValue(new PARI::CVariant(std::string()));
    }
    if (requestBox(5, nullptr, edited) != 0) return;
    if (!PARI::parameterHasValue(edited, PARI::CParameter::TEMP, true)) return;
    const std::string text = edited->getValue(PARI::CParameter::TEMP, true)->asString();
    if (index >= 0 && index < static_cast<int32_t>(strings.size()))
        strings[static_cast<size_t>(index)] = text;
    else
        strings.push_back(text);
    ParameterPtr changed(new PARI::CParameter(static_cast<uint16_t>(id_)));
    changed->setTempValue(new PARI::CVariant(strings));
    send(changed.asConst());
}

int32_t IUIWinMsgBox::requestBox(int32_t type, const char* text, const ParameterPtr& parameter, IUIWinMsgBox** box) {
    gLastEndedUnanswered = false;
    if (gFactory == nullptr) {
        trace(TCSI::TL_ERROR, "IUIWinMsgBox::requestBox: no factory registered, the box is declined");
        return 1;
    }
    // Each request opens its box inside the run of the one before, and every box holds its whole
    // tree until it ends: a stream of requests that nothing closes would use up the heap.
    if (gOpenRequests >= kMostOpenBoxes) {
        trace(TCSI::TL_ERROR,
              "IUIWinMsgBox::requestBox: " + std::to_string(gOpenRequests) + " boxes are open, the box is declined");
        return 1;
    }
    ++gOpenRequests;
    struct Open {
        ~Open() { --gOpenRequests; }
    } open;
    return gFactory->requestBox(type, text, parameter, box);
}

bool IUIWinMsgBox::lastEndedUnanswered() { return gLastEndedUnanswered; }

bool IUIWinMsgBox::isAnyShown() { return !shownBoxes().empty(); }

void IUIWinMsgBox::setFactory(IFactory* factory) { gFactory = factory; }

void IUIWinMsgBox::deleteFactory() {
    delete gFactory;
    gFactory = nullptr;
}

IUIWinMsgBox::IFactory* IUIWinMsgBox::factory() { return gFactory; }

IUIWinMsgBox::IUIWinMsgBox(int32_t type, const char* text, const ParameterPtr& parameter)
    : type_(type),
      parameter_(parameter),
      textModel_(new CUIModelText()),
      typeModel_(new UIF::CUIFDefaultValueModel(static_cast<float>(type))) {
    if (text != nullptr && text[0] != '\0') {
        message_ = text;
        messageModel_ = new UIF::CUIFSimpleTextPresentationModel(text, true);
        messageModel_->retain();
    }
    textModel_->retain();
    textModel_->addCallback(this);
    textModel_->setParameter(parameter_);
    if (type_ == 6) textModel_->setReplaceOnInput();
    typeModel_->retain();
    typeModel_->setMinimum(0);
    typeModel_->setMaximum(static_cast<float>(kMaxType));
}

IUIWinMsgBox::~IUIWinMsgBox() {
    forget(this);
    if (messageModel_) messageModel_->release();
    textModel_->removeCallback(this);
    textModel_->release();
    typeModel_->release();
}

int32_t IUIWinMsgBox::show() {
    if (shown_) return result_;
    shown_ = true;
    answered_ = false;
    root_ = createRootWidget();
    peg::PegThing* parent = dialogParent();
    TQX_CHECK(root_ != nullptr && parent != nullptr && peg::getPresentationManager() != nullptr);
    shownBoxes().push_back(this);
    trace(TCSI::TL_INFO, "IUIWinMsgBox::show: box of kind " + std::to_string(type_) + " up");
    (new UIF::CUIFDialog(root_))->show(parent);
    // The dialog has gone with the root, also when its run was ended from outside.
    forget(this);
    trace(TCSI::TL_INFO, "IUIWinMsgBox::show: box of kind " + std::to_string(type_) + " ended");
    shown_ = false;
    root_ = nullptr;
    gLastEndedUnanswered = !answered_;
    return result_;
}

void IUIWinMsgBox::closeAll(int32_t result) {
    const std::vector<IUIWinMsgBox*> shown = shownBoxes();
    for (auto it = shown.rbegin(); it != shown.rend(); ++it) (*it)->confirm(result);
}

void IUIWinMsgBox::close() {
    if (!shown_) return;
    shown_ = false;
    if (root_ == nullptr) return;
    if (peg::PegThing* dialog = root_->parent())
        UIF::CUIFDialog::closeAfterContent(dialog, true);
    else
        root_->destroyLater();
    root_ = nullptr;
}

void IUIWinMsgBox::confirm(int32_t result) {
    result_ = result;
    answered_ = true;
    if ((type_ == 5 || type_ == 6 || type_ == 12) && result == 0) textModel_->finish();
    close();
}

UIF::IUIFActionCB* IUIWinMsgBox::createConfirmationAction(int32_t result) {
    return new CConfirmationAction(this, result);
}

UIF::IUIFActionCB* IUIWinMsgBox::createChangeParamAction(int32_t id, UIF::IUIFActionCB* onConfirm,
                                                         UIF::IUIFActionCB* onCancel) {
    return new CActionChangeParam(id, onConfirm, onCancel);
}

UIF::IUIFActionCB* IUIWinMsgBox::createChangeStringVectorParamAction(int32_t id, UIF::CUIFValueModel* index) {
    return new CActionChangeStringVectorParam(id, index);
}

void IUIWinMsgBox::onMsgUICMessageBoxClose(const UICI::CMsgUICMessageBoxClose& message) {
    if (message.getBoxId() <= 0) confirm(1);
}

void IUIWinMsgBox::onTextAccepted(const ParameterPtr& parameter) {
    if (parameter_.isNull()) return;
    if (!PARI::parameterHasValue(parameter, PARI::CParameter::TEMP, true)) {
        parameter_->clearLayer(PARI::CParameter::TEMP);
        return;
    }
    parameter_->setTempValue(new PARI::CVariant(*parameter->getValue(PARI::CParameter::TEMP, true)));
}

UIF::CUIFPresentationModel* IUIWinMsgBox::textPanelModel() {
    if (!parameter_.isNull() && parameter_->getId() == kThumbnailId) return textModel_;
    if (message_.rfind("htm://", 0) == 0) {
        textModel_->setText(message_.c_str());
        return textModel_;
    }
    return messageModel_;
}

UIF::CUIFPresentationModel* IUIWinMsgBox::questionModel() const {
    return !parameter_.isNull() && parameter_->getId() == kThumbnailId ? messageModel_ : nullptr;
}

std::string IUIWinMsgBox::entryQuestion(const char* verb, const std::string& name) {
    return name.empty() ? std::string(verb) + "?" : std::string(verb) + " " + name + "?";
}

}  // namespace UICUtil
