#pragma once
// The one way a stored class declares its attributes in describeAttributes:
// one statement per attribute, naming it, its member and, where it has one,
// its default or the factory that makes its objects on reading.
//
//   void CClassClass::describeAttributes(SERI::ISerContext& context) {
//       SERI::addAttribute(context, "ClsId", classId_);
//       SERI::addCollection(context, "nextObjIds", nextObjIds_);
//       SERI::addAttribute(context, "StoreCompressed", storeCompressed_, SERI::kMayBeLeftOut);
//   }
//
// The attribute lives for the statement: the context streams it at once.
// Describing only names members: an object written (a message copied to a
// host or traced while other threads read it) is not changed by the writing,
// so a describeAttributes fills no cache and derives no member.
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "seri/ccomplexattribute.h"
#include "seri/ccomplexcollection.h"
#include "seri/ccomplexmap.h"
#include "seri/csimpleattribute.h"
#include "seri/csimplecollection.h"
#include "seri/csimpleoptionalattribute.h"
#include "seri/icollectionattribute.h"
#include "seri/isercontext.h"

namespace SERI {

// For addAttribute and addCollection: the XML forms may leave the attribute
// out (a read then leaves the member as it is).
inline constexpr bool kMayBeLeftOut = false;

// A plain value (a number, bool, string or byte array).
template <class T>
void addAttribute(ISerContext& context, const char* name, T& value, bool alwaysWritten = true) {
    CSimpleAttribute<T> attribute(name, &value, alwaysWritten);
    context.addSimpleAttribute(attribute);
}

// A value the object derives where it does not hold it (a name it looks up by
// number, the key of a slot it refers to): written as that value, read into
// the member. Writing the object only reads it.
template <class T>
void addDerivedAttribute(ISerContext& context, const char* name, T& member, const std::type_identity_t<T>& written) {
    CSimpleAttribute<T> attribute(name, &member, true, &written);
    context.addSimpleAttribute(attribute);
}

// A plain value with a default: left out of the XML forms while it holds the
// default, which it takes when the input lacks it.
template <class T>
void addOptionalAttribute(ISerContext& context, const char* name, T& value,
                          const std::type_identity_t<T>& defaultValue) {
    CSimpleOptionalAttribute<T> attribute(name, &value, defaultValue);
    context.addSimpleAttribute(attribute);
}

// The plain kinds most members are, compiled once (attributes.cpp).
extern template void addAttribute<bool>(ISerContext&, const char*, bool&, bool);
extern template void addAttribute<int16_t>(ISerContext&, const char*, int16_t&, bool);
extern template void addAttribute<uint16_t>(ISerContext&, const char*, uint16_t&, bool);
extern template void addAttribute<int32_t>(ISerContext&, const char*, int32_t&, bool);
extern template void addAttribute<uint32_t>(ISerContext&, const char*, uint32_t&, bool);
extern template void addAttribute<float>(ISerContext&, const char*, float&, bool);
extern template void addAttribute<double>(ISerContext&, const char*, double&, bool);
extern template void addAttribute<std::string>(ISerContext&, const char*, std::string&, bool);
extern template void addOptionalAttribute<bool>(ISerContext&, const char*, bool&, const bool&);
extern template void addOptionalAttribute<int32_t>(ISerContext&, const char*, int32_t&, const int32_t&);
extern template void addOptionalAttribute<uint32_t>(ISerContext&, const char*, uint32_t&, const uint32_t&);
extern template void addOptionalAttribute<float>(ISerContext&, const char*, float&, const float&);
extern template void addOptionalAttribute<std::string>(ISerContext&, const char*, std::string&, const std::string&);

// A container of plain values (see CSimpleCollection).
template <class C>
void addCollection(ISerContext& context, const std::string& name, C& container, bool alwaysWritten = true) {
    CSimpleCollection<C> attribute(name, &container);
    attribute.setAlwaysWritten(alwaysWritten);
    context.addCollection(attribute);
}

// A collection of a class of its own (one that streams a map of the owner, say).
inline void addCollection(ISerContext& context, ICollectionAttribute&& attribute) { context.addCollection(attribute); }

// Objects of class T, made by the factory on reading.
template <class T>
void addCollection(ISerContext& context, const std::string& name, std::vector<T*>& items,
                   IComplexTypeFactory* factory) {
    CComplexCollection<T> attribute(name, &items, factory);
    context.addCollection(attribute);
}

// Objects of class T by key, made by the factory on reading.
template <class K, class T>
void addCollection(ISerContext& context, const std::string& name, std::map<K, T*>& items,
                   IComplexTypeFactory* factory) {
    CComplexMap<K, T> attribute(name, &items, factory);
    context.addCollection(attribute);
}

// An object that exists and stays.
inline void addComplexAttribute(ISerContext& context, const std::string& name, IComplexType* object) {
    CComplexAttribute attribute(name, object);
    context.addComplexAttribute(attribute);
}

// The object the member points to, made by the factory on reading.
inline void addComplexAttribute(ISerContext& context, const std::string& name, IComplexType*& pointer,
                                IComplexTypeFactory* factory) {
    CComplexAttribute attribute(name, &pointer, factory);
    context.addComplexAttribute(attribute);
}

}  // namespace SERI
