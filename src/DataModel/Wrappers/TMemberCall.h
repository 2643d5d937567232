#pragma once

#include <cstring>
#include <type_traits>

namespace Vexa::DataModel {

// A member function of Object, or of any base of Object (virtual bases
// included), held by value and called on an Object pointer. The interfaces
// of the data model declare their getters in virtual bases (IConstEnable
// under IEnable, IConstParamInfo under IParamInfo), whose member pointers do
// not convert to member pointers of the derived class; this holder keeps the
// pointer's own type behind a thunk instead.
//
//   TMemberCall<IEnable, bool> isEnabled(&IConstEnable::IsEnabled);
//   bool enabled = isEnabled.Call(&setting);
//
// A const Object takes const members only. R is what Call returns: void
// discards the member's result; any other R must be exactly what the member
// returns. The arguments A convert to the member's parameters as in a direct
// call.
// Default-constructed or made from nullptr, the holder is empty and must not
// be called.
template <class Object, class R, class... A>
class TMemberCall {
 public:
  TMemberCall() = default;
  TMemberCall(std::nullptr_t) {}

  template <class M, class F>
  TMemberCall(F M::*function) {
    static_assert(std::is_function<F>::value, "a member function is needed");
    static_assert(std::is_base_of<M, std::remove_cv_t<Object>>::value,
                  "the member must belong to the object's class or to one of its bases");
    static_assert(sizeof(function) <= sizeof(m_storage), "member pointer larger than expected");
    if (!function) return;
    std::memcpy(m_storage, &function, sizeof(function));
    m_thunk = &Thunk<M, F>;
  }

  explicit operator bool() const { return m_thunk != nullptr; }

  R Call(Object* object, A... arguments) const { return m_thunk(object, m_storage, arguments...); }

 private:
  template <class M, class F>
  static R Thunk(Object* object, const unsigned char* storage, A... arguments) {
    F M::*function;
    std::memcpy(&function, storage, sizeof(function));
    using Target = std::conditional_t<std::is_const<Object>::value, const M, M>;
    Target* target = object;
    using Result = decltype((target->*function)(arguments...));
    static_assert(std::is_void<R>::value || std::is_same<std::decay_t<Result>, R>::value,
                  "the member must return exactly the wrapped type");
    return static_cast<R>((target->*function)(arguments...));
  }

  using Thunk_t = R (*)(Object*, const unsigned char*, A...);

  // Two words hold any member function pointer of the Itanium C++ ABI.
  alignas(void*) unsigned char m_storage[2 * sizeof(void*)] = {};
  Thunk_t m_thunk = nullptr;
};

}  // namespace Vexa::DataModel
