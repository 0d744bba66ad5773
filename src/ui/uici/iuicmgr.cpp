/*
 * Keeps the one manager pointer for the process; constinit makes the holder usable before any
 * dynamic initialiser runs.
 */
#include "uici/iuicmgr.h"

#include "symi/cmanagerinstance.h"

namespace UICI {

namespace {
constinit SYMI::CManagerInstance<IUICMGR> gManager{"uici/iuicmgr"};
}  // namespace

void IUICMGR::registerInstance(IUICMGR* owner) { gManager.set(owner); }

IUICMGR* IUICMGR::instance() { return gManager.getAndRelate(); }

void IUICMGR::clearInstance() { gManager.clear(); }

}  // namespace UICI
