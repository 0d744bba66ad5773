/*
 * Turns a key's press into one edit of a shared text model, on which the action holds a reference
 * from construction to destruction.
 */
#include "uickelto2/cmsgboxtextaction.h"

#include "fatal/assertionfailed.h"
#include "uicutil/cuimodeltext.h"

namespace UICKelto2 {

CMsgBoxTextAction::CMsgBoxTextAction(UICUtil::CUIModelText* model, EOperation operation, const char* text)
    : model_(model), operation_(operation), text_(text) {
    TQX_CHECK(model_ != nullptr);
    model_->retain();
}

CMsgBoxTextAction::~CMsgBoxTextAction() { model_->release(); }

void CMsgBoxTextAction::perform(peg::PegThing*) {
    switch (operation_) {
        case kAdd:
            // The one operation that reads text_, so the pointer must still be valid whenever the
            // key is performed.
            model_->addText(text_);
            break;
        case kBackSpace:
            model_->backSpace();
            break;
        case kClear:
            model_->clear();
            break;
    }
}

}  // namespace UICKelto2
