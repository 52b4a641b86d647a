// Events: method references whose first argument is the sender. A handler bound from a form file
// remembers the name of the form's method, so that writing the form stores that name again.
#pragma once

#include <functional>
#include <string>
#include <utility>

namespace host {

class TObject;

template <class Sig>
class TEvent;

template <class R, class... Args>
class TEvent<R(Args...)> {
 public:
  using Signature = R(Args...);
  using Handler = std::function<R(Args...)>;

  TEvent() = default;
  TEvent(std::nullptr_t) {}
  template <class F>
  requires std::is_invocable_r_v<R, F, Args...> &&
      (!std::is_same_v<std::decay_t<F>, TEvent>)TEvent(F&& Fn)
      : FHandler(std::forward<F>(Fn)) {}

  // Binds a handler together with the name of the method it calls.
  static TEvent Named(Handler Fn, std::string MethodName) {
    TEvent E(std::move(Fn));
    E.FMethodName = std::move(MethodName);
    return E;
  }

  explicit operator bool() const { return static_cast<bool>(FHandler); }
  R operator()(Args... A) const { return FHandler(std::forward<Args>(A)...); }
  // The name of the form method this handler calls; empty for handlers assigned by code.
  const std::string& MethodName() const { return FMethodName; }
  const Handler& Function() const { return FHandler; }

 private:
  Handler FHandler;
  std::string FMethodName;
};

using TNotifyEvent = TEvent<void(TObject* Sender)>;

}  // namespace host
