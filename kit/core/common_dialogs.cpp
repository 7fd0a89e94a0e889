// Message boxes, the file and colour choosers and the rubber band: the
// backend shows them and answers; the rules after an answer live here.
#include <unistd.h>

#include <algorithm>
#include <iterator>

#include "../os/os_internal.h"
#include "backend.h"
#include "model.h"

namespace kit::core {
namespace {

// The extension of the n-th pattern of a filter when the pattern is "*.ext".
std::string filter_extension(std::string_view filter, int n) {
  std::vector<std::string> parts;
  std::string cur;
  for (char c : filter) {
    if (c == '|') {
      parts.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  if (!cur.empty()) parts.push_back(cur);
  const std::size_t at = static_cast<std::size_t>(2 * (n < 1 ? 1 : n) - 1);
  if (at >= parts.size()) return std::string();
  std::string pattern = os::trimmed(parts[at]);
  const std::size_t semi = pattern.find(';');
  if (semi != std::string::npos) pattern.resize(semi);
  if (pattern.size() < 3 || pattern.compare(0, 2, "*.") != 0) return std::string();
  const std::string ext = pattern.substr(1);
  if (ext.find_first_of("*?[") != std::string::npos) return std::string();
  return ext;
}

bool has_extension(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::size_t dot = path.rfind('.');
  return dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
}

// Why a chosen path names no file, or "" when it names one: it ends in "/"
// (a folder's name), or its name after the folder is blanks only (which a
// save would have written as "   .eos").
std::string names_no_file(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const std::string shown = '"' + path + '"';
  if (name.empty()) return "The name " + shown + " ends in \"/\": it names a folder, not a file.";
  if (name.find_first_not_of(" \t") == std::string::npos)
    return "The name " + shown + " has only blanks after its folder: it names no file.";
  return {};
}

// A box or chooser holds the input while it waits for its answer.
class common_dialog_scope {
 public:
  common_dialog_scope() { state().input_stack.push_back(CommonDialogInput); }
  ~common_dialog_scope() {
    auto& stack = state().input_stack;
    const auto it = std::find(stack.rbegin(), stack.rend(), CommonDialogInput);
    if (it != stack.rend()) stack.erase(std::next(it).base());
  }
  common_dialog_scope(const common_dialog_scope&) = delete;
  common_dialog_scope& operator=(const common_dialog_scope&) = delete;
};

}  // namespace
}  // namespace kit::core

namespace kit {

using namespace core;

void WMessageBox(int buttons, int icon, int default_button, std::string_view text, std::string_view title) {
  message_box_request r;
  r.buttons = buttons;
  r.icon = icon;
  r.default_button = default_button;
  r.text = std::string(text);
  r.title = std::string(title);
  const common_dialog_scope held;
  state().last_answer = current_backend().message_box(r);
}

void WSelectFile(std::string_view filter, int flags, std::string& name, std::string_view title) {
  file_request r;
  r.filter = std::string(filter);
  r.flags = flags;
  r.name = os::trimmed(name);
  r.title = os::trimmed(title);
  file_answer a;
  {
    const common_dialog_scope held;
    a = current_backend().select_file(r);
  }
  // The answer as it stands: a trailing blank is part of a file's name.
  std::string path = a.path;
  if (!a.ok || os::trimmed(path).empty()) {
    name.clear();
    state().last_answer = 2;
    return;
  }
  // A name that names no file is told and taken as no choice: nothing is
  // read or written for it.
  if (const std::string why = names_no_file(path); !why.empty()) {
    WMessageBox(ButtonOK, IconExclamation, 1, why, r.title);
    name.clear();
    state().last_answer = 2;
    return;
  }
  // The folder changes below: a relative answer must keep naming the same file.
  if (path[0] != '/') path = os::current_dir() + "/" + path;
  if ((flags & SelectSave) && (flags & SelectAddExt) && !has_extension(path) && !os::file_exists(path))
    path += filter_extension(filter, a.filter);
  if (flags & SelectChangeDir) {
    const std::size_t slash = path.rfind('/');
    const std::string dir = slash == 0 ? std::string("/") : path.substr(0, slash);
    if (::chdir(dir.c_str()) != 0) set_error(ErrOs);
  }
  name = path;
  state().last_answer = 1;
}

void WSelectColour(int& rgb) {
  colour_answer a;
  {
    const common_dialog_scope held;
    a = current_backend().select_colour(rgb);
  }
  if (a.ok) rgb = a.rgb;
  state().last_answer = a.ok ? 1 : 2;
}

void WGrInput(int mode, int& input_state, float& x, float& y) {
  const band_answer a = current_backend().rubber_band(mode, state().press_x, state().press_y);
  // A band with no width or no height (a click) spans no range.
  if (!a.completed || a.x == state().press_x || a.y == state().press_y) {
    input_state = 0;
    return;
  }
  input_state = 5;
  x = a.x;
  y = a.y;
}

}  // namespace kit
