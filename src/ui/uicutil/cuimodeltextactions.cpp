#include "uicutil/cuimodeltextactions.h"

#include "fatal/assertionfailed.h"

namespace UICUtil {

namespace {

CUIModelText* checkedModel(CUIModelText* model) {
    TQX_CHECK(model != nullptr);
    return model;
}

}  // namespace

CUIModelText::CActionAddText::CActionAddText(CUIModelText* model, const char* text)
    : model_(checkedModel(model)), text_(text) {}

void CUIModelText::CActionAddText::performWithValue(float) { model_->addText(text_); }

CUIModelText::CActionBackSpace::CActionBackSpace(CUIModelText* model) : model_(checkedModel(model)) {}

void CUIModelText::CActionBackSpace::performWithValue(float) { model_->backSpace(); }

CUIModelText::CActionClear::CActionClear(CUIModelText* model) : model_(checkedModel(model)) {}

void CUIModelText::CActionClear::performWithValue(float) { model_->clear(); }

CUIModelText::CActionFinished::CActionFinished(CUIModelText* model) : model_(checkedModel(model)) {}

void CUIModelText::CActionFinished::performWithValue(float) { model_->finish(); }

CUIModelText::CActionCalculatorOperation::CActionCalculatorOperation(CUIModelText* model, int32_t code)
    : model_(checkedModel(model)), code_(code) {}

void CUIModelText::CActionCalculatorOperation::performWithValue(float) { model_->calculate(code_); }

CUIModelText::CActionAddText* CUIModelText::createAddTextAction(const char* text) {
    return new CActionAddText(this, text);
}

CUIModelText::CActionBackSpace* CUIModelText::createBackSpaceAction() { return new CActionBackSpace(this); }

CUIModelText::CActionClear* CUIModelText::createClearAction() { return new CActionClear(this); }

CUIModelText::CActionFinished* CUIModelText::createFinishedAction() { return new CActionFinished(this); }

CUIModelText::CActionCalculatorOperation* CUIModelText::createCalculatorOperationAction(int32_t code) {
    return new CActionCalculatorOperation(this, code);
}

}  // namespace UICUtil
