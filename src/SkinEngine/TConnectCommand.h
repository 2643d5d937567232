#pragma once

#include "Core/CCharString.h"
#include "Core/ICommand.h"
#include "SkinEngine/ISkinDynamicObjectsDictionary.h"
#include "SkinEngine/ObjectLookups.h"

namespace Vexa::SkinEngine {

// The typed lookup of each kind a deferred command can ask for (the
// ObjectLookups family): writable kinds require the writable interface,
// read-only kinds accept any object that offers the read-only one.
template <class S>
struct TObjectLookup;

#define VEXA_SKIN_OBJECT_LOOKUP(S, FUNCTION)                                                                 \
  template <>                                                                                                \
  struct TObjectLookup<S> {                                                                                  \
    static S* Find(const char* id, ISkinDynamicObjectsDictionary* objects) { return FUNCTION(id, objects); } \
  }

VEXA_SKIN_OBJECT_LOOKUP(DataModel::Objects::ICaptureParam, FindParamObject);
VEXA_SKIN_OBJECT_LOOKUP(DataModel::Objects::IConstCaptureParam, FindReadOnlyParamObject);
VEXA_SKIN_OBJECT_LOOKUP(DataModel::Objects::ICaptureCurve, FindCurveObject);
VEXA_SKIN_OBJECT_LOOKUP(DataModel::Objects::IConstCaptureCurve, FindReadOnlyCurveObject);
VEXA_SKIN_OBJECT_LOOKUP(DataModel::Objects::ICaptureSurface, FindSurfaceObject);
VEXA_SKIN_OBJECT_LOOKUP(DataModel::Objects::IConstCaptureSurface, FindReadOnlySurfaceObject);
VEXA_SKIN_OBJECT_LOOKUP(DataModel::Objects::ICaptureString, FindStringObject);
VEXA_SKIN_OBJECT_LOOKUP(DataModel::Objects::IConstCaptureString, FindReadOnlyStringObject);
VEXA_SKIN_OBJECT_LOOKUP(DataModel::ICollection, FindCollectionObject);
VEXA_SKIN_OBJECT_LOOKUP(DataModel::IConstCollection, FindReadOnlyCollectionObject);
VEXA_SKIN_OBJECT_LOOKUP(const DataModel::Objects::IConstParamInfo, FindParamInfoObject);
VEXA_SKIN_OBJECT_LOOKUP(DataModel::Objects::IConstAction, FindActionObject);

#undef VEXA_SKIN_OBJECT_LOOKUP

// How the found object reaches the target operation: as the pointer, or by
// reference when the operation takes one.
template <class A>
struct TPassFound {
  template <class S>
  static A Pass(S* found) {
    return found;
  }
};
template <class A>
struct TPassFound<A&> {
  template <class S>
  static A& Pass(S* found) {
    return *found;
  }
};

// What the deferred connections below keep: the dictionary to search, the
// target (converted to C once), the target's operation and a private copy of
// the identifier, looked up with the typed lookup of S.
template <class S, class C, class Operation>
class TDeferredLookup : public virtual Core::TIReturnCommand<bool> {
 public:
  const char* GetId() const { return m_id.GetText(); }

 protected:
  TDeferredLookup(ISkinDynamicObjectsDictionary* objects, C* target, Operation operation, const char* id)
      : m_pObjects(objects), m_pTarget(target), m_operation(operation), m_id(id ? id : "") {}

  // Looks the identifier up; when an object is found and there is a target,
  // calls the operation with the leading arguments and the found object as A.
  template <class A, class... Lead>
  bool CallWithFound(Lead... lead) {
    S* found = TObjectLookup<S>::Find(m_id.GetText(), m_pObjects);
    if (!found || !m_pTarget) return false;
    (m_pTarget->*m_operation)(lead..., TPassFound<A>::Pass(found));
    return true;
  }

 private:
  ISkinDynamicObjectsDictionary* m_pObjects;
  C* m_pTarget;
  Operation m_operation;
  Core::CCharString m_id;
};

// Deferred connections of the MODEL section (and of the SKIN section's
// widget connectors). A command remembers the dictionary to search, the
// target, the target's member operation and a private copy of an identifier;
// nothing is looked up until Execute, which the section runs once at the
// MODEL close and then deletes the command.
//
// Execute looks the identifier up with the typed lookup of S; when an object
// of that kind is found the target's operation gets it and the result is
// true, otherwise the lookup's message is in the dictionary's log, nothing is
// called and the result is false. Neither dictionary nor target is owned.
//
// C is the class that declares the operation (T itself by default): the
// target is converted to it once, so operations of virtual bases of T are
// reachable too. A is the operation's parameter (S* unless given).
template <class T, class S, class A = S*, class C = T>
class TConnectCommand : public TDeferredLookup<S, C, void (C::*)(A)> {
 public:
  using Operation = void (C::*)(A);

  TConnectCommand(ISkinDynamicObjectsDictionary* objects, T* target, Operation operation, const char* id)
      : TDeferredLookup<S, C, Operation>(objects, target, operation, id) {}

  bool Execute() override { return this->template CallWithFound<A>(); }
};

// The same for operations that connect the target to the found object
// (TIConnect and the like); A is S& unless the operation takes another form.
template <class T, class S, class A = S&, class C = T>
class TConnectByRefCommand : public TConnectCommand<T, S, A, C> {
 public:
  using TConnectCommand<T, S, A, C>::TConnectCommand;
};

// The same for operations that take the identifier first, so that one
// target receives several named objects (a formula's named parameters).
template <class T, class S, class A = S*, class C = T>
class TConnectByRefWithIdCommand : public TDeferredLookup<S, C, void (C::*)(const char*, A)> {
 public:
  using Operation = void (C::*)(const char*, A);

  TConnectByRefWithIdCommand(ISkinDynamicObjectsDictionary* objects, T* target, Operation operation,
                             const char* id)
      : TDeferredLookup<S, C, Operation>(objects, target, operation, id) {}

  bool Execute() override { return this->template CallWithFound<A>(this->GetId()); }
};

}  // namespace Vexa::SkinEngine
