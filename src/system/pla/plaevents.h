/*
 * Defines the events that carry storage requests, each with its own id and parameters plus the
 * callback and sequence number from CPalRequest. The sender fills in an event, and the handler's
 * thread reads it later, so whatever an event holds by pointer must stay valid until the request
 * has been handled. Names held as std::string are copies inside the event and free the sender from
 * that rule.
 */
#pragma once
// The requests to the storage handler, queued to its thread.
#include <cstdint>
#include <string>

#include "framework/omevent.h"
#include "framework/omtypedevent.h"
#include "mmu/ceventpool.h"
#include "plai/istoragehandler.h"

namespace PLAI {
class IReceiveDataCB;
}
namespace SERI {
// Declaring these is enough, as the events hold only pointers to them.
class IComplexType;
class IComplexTypeFactory;
}  // namespace SERI

namespace PLA {

// The underlying type matches the Id parameter of CPalEvent. The values must stay distinct, since
// the id is what tells one kind of request from another.
enum : int16_t {
    evPALSelectObject_id = 4601,
    evPALDeleteObject_id = 4602,
    evPALStoreObject_id = 4603,
    evPALRegisterCreator_id = 4604,
    evPALShutDown_id = 4605,
    evPALLoadObject_id = 4606,
    evPALassignNewObjectId_id = 4607,
    evPALstoreSerializable_id = 4608,
    evPALloadSerializable_id = 4609,
    evPALStoreCatalog_id = 4610,
    evPALUpdateAllOfClass_id = 4611,
    evPALdeleteAllOfClass_id = 4612,
    evPALxchangeObject_id = 4613,
    evPALPatchObjectIds_id = 4614,
};

// Every request carries the callback that receives its answer (none for the
// shut-down and for registering a creator).
struct CPalRequest : OMEvent {
    // The base gets id 0 because this struct is shared by all requests; the real id is the Id
    // argument of CPalEvent.
    CPalRequest() : OMEvent(0, nullptr) {}
    PLAI::IReceiveDataCB* callback = nullptr;
    uint64_t sequence = 0;  // the order in which the requests were queued
};

// Each request event class takes its objects from a pool of its own, named
// after the class; an exhausted pool falls back on the heap.
template <class Self, int16_t Id, uint16_t PoolSize>
using CPalEvent = OMTypedEvent<Self, Id, MMU::CEventPool<PoolSize>, CPalRequest>;

struct evPALSelectObject : CPalEvent<evPALSelectObject, evPALSelectObject_id, 8> {
    std::string className;
    uint16_t objectId = 0;
    SERI::IComplexTypeFactory* factory = nullptr;
};
struct evPALDeleteObject : CPalEvent<evPALDeleteObject, evPALDeleteObject_id, 8> {
    std::string className;
    uint16_t objectId = 0;
};
// Store and load events have pools of 32, the others 4 or 8: a 33rd store event in use at once
// comes from the heap.
struct evPALStoreObject : CPalEvent<evPALStoreObject, evPALStoreObject_id, 32> {
    SERI::IComplexType* object = nullptr;
    // A bare pointer, unlike the name in evPALSelectObject: a string literal will do, a temporary
    // string's c_str() will not.
    const char* className = nullptr;
};
struct evPALRegisterCreator : CPalEvent<evPALRegisterCreator, evPALRegisterCreator_id, 8> {
    std::string className;
    SERI::IComplexTypeFactory* factory = nullptr;
};
// Without parameters of its own, the event type alone is the request.
struct evPALShutDown : CPalEvent<evPALShutDown, evPALShutDown_id, 4> {};
struct evPALLoadObject : CPalEvent<evPALLoadObject, evPALLoadObject_id, 32> {
    SERI::IComplexType* object = nullptr;
    const char* className = nullptr;
    const char* fileName = nullptr;
};
struct evPALassignNewObjectId : CPalEvent<evPALassignNewObjectId, evPALassignNewObjectId_id, 4> {
    const char* className = nullptr;
    // The address of a variable outside the event, which must not go out of scope while the
    // request is pending.
    uint16_t* result = nullptr;
};
struct evPALstoreSerializable : CPalEvent<evPALstoreSerializable, evPALstoreSerializable_id, 4> {
    // ISerializable is not declared above; it comes in through the included headers.
    SERI::ISerializable* object = nullptr;
    const char* path = nullptr;
};
struct evPALloadSerializable : CPalEvent<evPALloadSerializable, evPALloadSerializable_id, 4> {
    SERI::ISerializable* object = nullptr;
    const char* fileName = nullptr;
    const char* folder = nullptr;
};
struct evPALStoreCatalog : CPalEvent<evPALStoreCatalog, evPALStoreCatalog_id, 4> {};
struct evPALUpdateAllOfClass : CPalEvent<evPALUpdateAllOfClass, evPALUpdateAllOfClass_id, 4> {
    const char* className = nullptr;
    PLAI::IStorageHandler::UpdateOperatorPtr op;
};
struct evPALdeleteAllOfClass : CPalEvent<evPALdeleteAllOfClass, evPALdeleteAllOfClass_id, 4> {
    const char* className = nullptr;
};
struct evPALxchangeObject : CPalEvent<evPALxchangeObject, evPALxchangeObject_id, 4> {
    SERI::IComplexType* object = nullptr;
    const char* className = nullptr;
};
struct evPALPatchObjectIds : CPalEvent<evPALPatchObjectIds, evPALPatchObjectIds_id, 8> {
    std::string className;
    PLAI::IStorageHandler::ObjectIdPairs pairs;
};

}  // namespace PLA
