// The model's state, the message queue with its enable mask, the error code
// and the backend in use.
#include <algorithm>
#include <stdexcept>

#include "../base/base.h"
#include "backend.h"
#include "commands.h"
#include "model.h"

namespace kit::core {
namespace {

// The pointer lives outside kit_state, so reset_state leaves the choice of backend in place. It is
// held, not owned: nothing here deletes it.
backend*& chosen() {
  static backend* b = nullptr;
  return b;
}

backend*& program_default() {
  static backend* b = nullptr;
  return b;
}

// What a run gets whose main chose no backend: nothing is shown, and the
// first wait or question says what is missing instead of hanging.
struct no_backend final : backend {
  [[noreturn]] static void missing() {
    throw std::logic_error("kit: no backend chosen (the program's main chooses one before WInitialise)");
  }
  void wait_event() override { missing(); }
  int message_box(const message_box_request&) override { missing(); }
  file_answer select_file(const file_request&) override { missing(); }
  colour_answer select_colour(int) override { missing(); }
  band_answer rubber_band(int, float, float) override { missing(); }
};

void default_mask(kit_state& s) {
  // Types outside this list, FieldChanged and TabChanged among them, are dropped by post until
  // WMessageEnable turns them on.
  s.enabled.fill(false);
  for (int t : {KeyDown, MenuSelect, PushButton, MouseButDown, Expose, Resize, CloseRequest})
    s.enabled[static_cast<std::size_t>(t)] = true;
}

}  // namespace

// The first call builds the state with its mask already set, so messages can be queued even before
// a reset_state.
kit_state& state() {
  static kit_state s = [] {
    kit_state k;
    default_mask(k);
    return k;
  }();
  return s;
}

void reset_state() {
  kit_state& s = state();
  s = kit_state{};
  // Must follow the assignment, which leaves every type disabled. Pointers into the old dialogs
  // and windows are dead by now.
  default_mask(s);
  base::reset();
}

void set_error(int code) { base::set_error(code); }

void use_backend(backend* b) { chosen() = b; }

void use_default_backend(backend* b) { program_default() = b; }

// A backend set by use_backend wins over the default one, whichever was set first; the choice is
// made anew at each call.
backend& current_backend() {
  if (chosen()) return with_mirror(*chosen());
  if (program_default()) return with_mirror(*program_default());
  static no_backend none;
  return with_mirror(none);
}

// True means only that the viewer was started; reason is filled only when the start itself fails.
bool backend::open_help(const std::string& viewer, const std::string& file, int /*topic*/, std::string& reason) {
  const std::vector<std::string> argv{viewer.empty() ? std::string("xdg-open") : viewer, file};
  std::string why;
  // xdg-open with no browser behind it starts, then fails: its failure is
  // told when it comes.
  const std::string command = command_text(argv);
  if (start_command(argv, "", ended_with_status("The help could not be shown: " + command), why)) return true;
  reason = command + " could not be started: " + why;
  return false;
}

field_state* dialog_state::field(int fid) {
  for (field_state& f : fields)
    if (f.id == fid) return &f;
  return nullptr;
}

const field_state* dialog_state::field(int fid) const {
  for (const field_state& f : fields)
    if (f.id == fid) return &f;
  return nullptr;
}

// Map entries stay put, so the pointer holds while other dialogs are added, until this one is
// erased or the state is reset.
dialog_state* find_dialog(int id) {
  auto& d = state().dialogs;
  auto it = d.find(id);
  return it == d.end() ? nullptr : &it->second;
}

// The pointer goes into a vector: adding or removing a window can invalidate it.
window_state* find_window(int handle) {
  for (window_state& w : state().windows)
    if (w.handle == handle) return &w;
  return nullptr;
}

void post(int type, const message& msg) {
  // Type 0 is kept out of the queue because WMessagePeek returns it for "no message".
  if (type <= 0 || type >= MessageTypeCount) return;
  if (!state().enabled[static_cast<std::size_t>(type)]) return;
  state().queue.push_back({type, msg});
}

}  // namespace kit::core

namespace kit {

using core::state;

// Code 1 reads the error and clears it; any other value leaves it set for the next read.
int WInfoError(int code) {
  const int e = base::error();
  if (code == 1) base::set_error(ErrNone);
  return e;
}

void WMessageEnable(int type, int on) {
  if (type <= 0 || type >= MessageTypeCount) {
    core::set_error(ErrArgument);
    return;
  }
  state().enabled[static_cast<std::size_t>(type)] = on != 0;
  // Messages of the type already waiting are dropped too, so enabling it again later does not
  // bring them back.
  if (on == 0) {
    auto& q = state().queue;
    q.erase(std::remove_if(q.begin(), q.end(), [type](const core::queued_message& m) { return m.type == type; }),
            q.end());
  }
}

namespace {

// The first queued message of an enabled type.
bool take_queued(int& type, message& msg) {
  auto& q = state().queue;
  while (!q.empty()) {
    const core::queued_message m = q.front();
    q.pop_front();
    if (!state().enabled[static_cast<std::size_t>(m.type)]) continue;
    type = m.type;
    msg = m.msg;
    return true;
  }
  return false;
}

}  // namespace

// Held closes are released first because they enter through the same queue. Only when that yields
// nothing does the loop check the commands and wait, then start over, since an event may have
// queued no message.
void WMessage(int& type, message& msg) {
  for (;;) {
    core::release_held_closes();
    if (take_queued(type, msg)) return;
    core::check_commands();
    core::current_backend().wait_event();
  }
}

// Polling comes first so that input already pending can be returned by this call. With nothing to
// take, type becomes 0 and msg keeps its old contents.
void WMessagePeek(int& type, message& msg) {
  core::current_backend().poll_events();
  core::release_held_closes();
  if (!take_queued(type, msg)) type = 0;
}

}  // namespace kit
