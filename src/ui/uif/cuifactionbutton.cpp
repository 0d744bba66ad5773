/*
 * A button that observes one presentation model at a time, either a default one made on
 * construction or one the caller passes. Model changes go through setModel, which moves the
 * observation and refreshes the button if it is visible. Allocation and release both go to the
 * same own-size pool, so the two operators must stay paired.
 */
#include "uif/cuifactionbutton.h"

#include "fatal/assertionfailed.h"
#include "uif/cuifdefaultpresentationmodel.h"
#include "uif/tuifownsizepool.h"

namespace UIF {

void* CUIFActionButton::operator new(size_t size) {
    return TUIFOwnSizePool<CUIFActionButton>::allocate(size, "cuifactionbutton");
}

void CUIFActionButton::operator delete(void* address) { TUIFOwnSizePool<CUIFActionButton>::free(address); }

CUIFActionButton::CUIFActionButton(int16_t x, int16_t y, int16_t width, int16_t height, uint16_t id, uint16_t style)
    : CUIFButton(x, y, width, height, id, style) {
    setModel(new CUIFDefaultPresentationModel());
}

CUIFActionButton::CUIFActionButton(int16_t x, int16_t y, int16_t width, int16_t height, CUIFPresentationModel* model,
                                   uint16_t id, uint16_t style)
    : CUIFButton(x, y, width, height, id, style) {
    setModel(model);
}

CUIFActionButton::~CUIFActionButton() {
    exchangeObserved(model_, static_cast<CUIFPresentationModel*>(nullptr), static_cast<CUIFModelCB*>(this));
}

void CUIFActionButton::setModel(CUIFPresentationModel* model) {
    // Setting the same model again does nothing, so it causes no second exchange and no refresh.
    if (model_ == model) return;
    exchangeObserved(model_, model, static_cast<CUIFModelCB*>(this));
    if (hasStatus(peg::kStatusVisible)) modelChanged();
}

}  // namespace UIF
