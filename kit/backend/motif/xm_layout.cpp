// Timers of the event loop.
#include "xm_internal.h"

namespace kit_xm {

void after(int milliseconds, std::function<void()> fn) {
  auto* held = new std::function<void()>(std::move(fn));
  XtAppAddTimeOut(
      app_context(), static_cast<unsigned long>(milliseconds < 1 ? 1 : milliseconds),
      [](XtPointer client, XtIntervalId*) {
        auto* f = static_cast<std::function<void()>*>(client);
        (*f)();
        delete f;
      },
      held);
}

}  // namespace kit_xm
