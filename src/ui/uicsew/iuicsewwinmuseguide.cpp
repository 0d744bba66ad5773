#include "uicsew/iuicsewwinmuseguide.h"

#include "fatal/assertionfailed.h"

namespace UICSew {

namespace {

IUICSewWinMuseGuide::IFactory* registered = nullptr;

}  // namespace

void IUICSewWinMuseGuide::setFactory(IFactory* factory) {
    TQX_CHECK(registered == nullptr);
    registered = factory;
}

void IUICSewWinMuseGuide::deleteFactory() {
    TQX_CHECK(registered != nullptr);
    delete registered;
    registered = nullptr;
}

void IUICSewWinMuseGuide::requestWindow(CUICSewMuseGuide* museGuide) {
    TQX_CHECK(registered != nullptr);
    registered->showWindow(museGuide);
}

}  // namespace UICSew
