#pragma once

#include "Core/ICommand.h"
#include "Core/IEventProvider.h"

namespace Vexa::Core {

// Commands bound to a member function of a target. The target is held as a
// pointer to the class that declares the function, so a target of a derived
// class (even through a virtual base) is adjusted once, at construction, and
// the call dispatches exactly as a direct member call would. Targets are never owned.

template <class T>
class TCommand : public virtual ICommand {
 public:
  using MemberFunction = void (T::*)();

  TCommand(T* target, MemberFunction function) : m_pTarget(target), m_function(function) {}

  void Execute() override { (m_pTarget->*m_function)(); }

 private:
  T* m_pTarget;
  MemberFunction m_function;
};

template <class T>
class TConstCommand : public virtual ICommand {
 public:
  using MemberFunction = void (T::*)() const;

  TConstCommand(const T* target, MemberFunction function) : m_pTarget(target), m_function(function) {}

  void Execute() override { (m_pTarget->*m_function)(); }

 private:
  const T* m_pTarget;
  MemberFunction m_function;
};

template <class T, class A>
class TArgCommand : public virtual TIArgCommand<A> {
 public:
  using Target = T;
  using TargetPointer = T*;
  using Argument = A;
  using MemberFunction = void (T::*)(A);

  TArgCommand(T* target, MemberFunction function) : m_pTarget(target), m_function(function) {}

  void Execute(A argument) override { (m_pTarget->*m_function)(argument); }

 private:
  T* m_pTarget;
  MemberFunction m_function;
};

template <class T, class A>
class TConstArgCommand : public virtual TIArgCommand<A> {
 public:
  using Target = T;
  using TargetPointer = const T*;
  using Argument = A;
  using MemberFunction = void (T::*)(A) const;

  TConstArgCommand(const T* target, MemberFunction function) : m_pTarget(target), m_function(function) {}

  void Execute(A argument) override { (m_pTarget->*m_function)(argument); }

 private:
  const T* m_pTarget;
  MemberFunction m_function;
};

template <class T, class R>
class TReturnCommand : public virtual TIReturnCommand<R> {
 public:
  using MemberFunction = R (T::*)();

  TReturnCommand(T* target, MemberFunction function) : m_pTarget(target), m_function(function) {}

  R Execute() override { return (m_pTarget->*m_function)(); }

 private:
  T* m_pTarget;
  MemberFunction m_function;
};

template <class T, class R, class A>
class TArgReturnCommand : public virtual TIArgReturnCommand<R, A> {
 public:
  using MemberFunction = R (T::*)(A);

  TArgReturnCommand(T* target, MemberFunction function) : m_pTarget(target), m_function(function) {}

  R Execute(A argument) override { return (m_pTarget->*m_function)(argument); }

 private:
  T* m_pTarget;
  MemberFunction m_function;
};

// A new command calling target->function(); the caller owns it. T is deduced
// from the member function, so a derived target converts to the declaring class.
template <class T, class U>
ICommand* MakeCommand(U* target, void (T::*function)()) {
  return new TCommand<T>(target, function);
}

template <class T, class U>
ICommand* MakeCommand(const U* target, void (T::*function)() const) {
  return new TConstCommand<T>(target, function);
}

// Appends a new command to the provider and returns it, or returns null (and
// registers nothing) for a null target. Release it later with
// IEventProvider::ReleaseListener(command, true).
template <class T, class U>
ICommand* ListenWithCommand(U* target, void (T::*function)(), IEventProvider& provider) {
  if (!target) return nullptr;
  ICommand* command = new TCommand<T>(target, function);
  provider.AppendListener(command);
  return command;
}

// The same under the name dialogs bind their buttons with: the returned
// command belongs to the caller; null target, null result, nothing appended.
template <class T, class U>
ICommand* ConnectCommand(U* target, void (T::*function)(), IEventProvider& provider) {
  return ListenWithCommand(target, function, provider);
}

}  // namespace Vexa::Core
