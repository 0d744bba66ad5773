#pragma once
// The three engine objects behind the processor facade, each made once per
// process on first request and deleted on request.
namespace USP {

class CUniversalSewingProcessorCB;
class IUspCommandSupplier;
class IUspProcessor;
class IUspStitchManager;

IUspProcessor* getUspProcessor();
// The holder is used by the first call only.
IUspStitchManager* getUspStitchManager(CUniversalSewingProcessorCB* holder);
IUspCommandSupplier* getUspCommandSupplier(CUniversalSewingProcessorCB* holder);
void deleteUspProcessor();
void deleteUspStitchManager();
void deleteUspCommandSupplier();

}  // namespace USP
