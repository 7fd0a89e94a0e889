#include "base.h"

#include <algorithm>
#include <vector>

namespace kit::base {
namespace {

int& last_error() {
  static int e = 0;
  return e;
}

// Built on first use: layers register from their own static initialisers,
// which may run before this file's.
std::vector<reset_hook>& reset_hooks() {
  static std::vector<reset_hook> h;
  return h;
}

std::vector<window_hook>& window_hooks() {
  static std::vector<window_hook> h;
  return h;
}

template <class Hook>
bool add_once(std::vector<Hook>& hooks, Hook hook) {
  if (hook && std::find(hooks.begin(), hooks.end(), hook) == hooks.end()) hooks.push_back(hook);
  return true;
}

}  // namespace

int error() { return last_error(); }
void set_error(int code) { last_error() = code; }

bool on_reset(reset_hook hook) { return add_once(reset_hooks(), hook); }
bool on_window_closed(window_hook hook) { return add_once(window_hooks(), hook); }

void reset() {
  last_error() = 0;
  for (reset_hook hook : reset_hooks()) hook();
}

void window_closed(int handle) {
  for (window_hook hook : window_hooks()) hook(handle);
}

}  // namespace kit::base
