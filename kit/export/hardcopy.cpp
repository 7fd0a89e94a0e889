// The kit's hard-copy operations: the driver and options selected for the
// run, and a hard copy opened with a name, drawn into a list of its own and
// written (or printed) when it ends. Failures reach the user in one error
// box and leave ErrOs.
#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <string>

#include "../base/base.h"
#include "../core/model.h"
#include "../gfx/gfx.h"
#include "../os/file_replace.h"
#include "../os/os_internal.h"
#include "hardcopy.h"
#include "pelk_string_utilities.h"
#include "kit.h"

namespace kit {
namespace hardcopy {
namespace {

struct selection {
  int driver = DriverBitImage;
  int bit_image = 1;   // option 26: 1 BMP, 3 PNG, 4 JPEG
  int metafile = 2;    // option 27: 2 EMF
  int postscript = 0;  // option 22: 0 PS, 1 EPS
  int print = 1;       // option 5: 1 print
};

struct open_copy {
  bool open = false;
  std::string name;
};

selection& chosen() {
  static selection s;
  return s;
}

open_copy& current() {
  static open_copy c;
  return c;
}

// The graphics pane whose state a hard copy starts from: the selected
// window when it is one, else the first graphics pane, else the selected
// window as it is.
int source_window() {
  const core::kit_state& s = core::state();
  for (const core::window_state& w : s.windows)
    if (w.handle == s.selected_window && w.graphics) return w.handle;
  for (const core::window_state& w : s.windows)
    if (w.graphics) return w.handle;
  return s.selected_window;
}

void report(const std::string& text, int error) {
  WMessageBox(ButtonOK, IconStop, 1, text, "Error Message");
  base::set_error(error);
}

bool prints(int driver) { return driver == DriverPostScript || driver == DriverPrinter; }

// Ends the open hard copy: writes its list to the named file, or prints it.
void finish(const std::string& name) {
  const gfx::display_list list = gfx::end_capture();
  const selection& s = chosen();
  std::string reason;
  if (name.empty()) {
    if (!prints(s.driver)) {
      report("The plot cannot be exported: no file name was given.", ErrArgument);
      return;
    }
    if (!print_postscript(list, reason)) report("The plot could not be printed: " + reason, ErrOs);
    return;
  }
  // The printer's driver with a name writes what it would have printed.
  const format f = s.driver == DriverPrinter ? format::ps : selected_format();
  if (!write_file(list, f, name, reason)) report("The plot could not be written to " + pelk_string_utilities::shown_file_name(name) + ": " + reason, ErrOs);
}

}  // namespace

const char* name_of(format f) {
  switch (f) {
    case format::bmp: return "BMP";
    case format::png: return "PNG";
    case format::jpeg: return "JPEG";
    case format::emf: return "EMF";
    case format::ps: return "PostScript";
    case format::eps: return "EPS";
    case format::svg: return "SVG";
  }
  return "BMP";
}

format selected_format() {
  const selection& s = chosen();
  switch (s.driver) {
    case DriverMetafile: return format::emf;
    case DriverPostScript: return s.postscript == 1 ? format::eps : format::ps;
    case DriverSvg: return format::svg;
    case DriverPrinter: return format::ps;
    default: break;
  }
  if (s.bit_image == 3) return format::png;
  if (s.bit_image == 4) return format::jpeg;
  return format::bmp;
}

bool is_open() { return current().open; }

void reset() {
  chosen() = selection{};
  current() = open_copy{};
}

namespace {

// Registered beside the state it clears (see kit/base).
[[maybe_unused]] const bool resets = base::on_reset(&reset);

}  // namespace

bool write(const gfx::display_list& list, format f, std::ostream& out, std::string& reason) {
  switch (f) {
    case format::bmp: return write_bmp(list, out, reason);
    case format::png: return write_png(list, out, reason);
    case format::jpeg: return write_jpeg(list, out, reason);
    case format::emf: return write_emf(list, out, reason);
    case format::ps: return write_postscript(list, false, out, reason);
    case format::eps: return write_postscript(list, true, out, reason);
    case format::svg: return write_svg(list, out, reason);
  }
  reason = "unknown format";
  return false;
}

bool write_file(const gfx::display_list& list, format f, const std::string& path, std::string& reason) {
  reason.clear();
  return os::replace_file(path, [&](std::ostream& out) { return write(list, f, out, reason); }, reason);
}

std::string export_extension(std::string_view name) {
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return "bmp";
  std::string ext(name.substr(dot + 1, 3));
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext;
}

bool select_by_extension(std::string_view name) {
  struct row {
    const char* letters;
    int driver;
    int option, value;  // option 0: none
  };
  static const row table[] = {
      {"bm", DriverBitImage, 26, 1}, {"em", DriverMetafile, 27, 2}, {"pn", DriverBitImage, 26, 3},
      {"jp", DriverBitImage, 26, 4}, {"ps", DriverPostScript, 22, 0}, {"ep", DriverPostScript, 22, 1},
      {"sv", DriverSvg, 0, 0},
  };
  const std::string letters = export_extension(name).substr(0, 2);
  for (const row& r : table)
    if (letters == r.letters) {
      IGrHardCopySelect(1, r.driver);
      if (r.option != 0) IGrHardCopyOptions(r.option, r.value);
      return true;
    }
  return false;
}

}  // namespace hardcopy

void IGrHardCopySelect(int what, int driver) {
  using namespace hardcopy;
  const bool known = driver == DriverBitImage || driver == DriverMetafile || driver == DriverPostScript ||
                     driver == DriverSvg || driver == DriverPrinter;
  if (what != 1 || !known) {
    base::set_error(ErrArgument);
    return;
  }
  chosen().driver = driver;
}

void IGrHardCopyOptions(int option, int value) {
  using namespace hardcopy;
  struct rule {
    int option;
    std::initializer_list<int> values;
    int selection::*field;
  };
  static const rule rules[] = {
      {26, {1, 3, 4}, &selection::bit_image},
      {27, {2}, &selection::metafile},
      {22, {0, 1}, &selection::postscript},
      {5, {1}, &selection::print},
  };
  for (const rule& r : rules)
    if (r.option == option && std::find(r.values.begin(), r.values.end(), value) != r.values.end()) {
      chosen().*r.field = value;
      return;
    }
  base::set_error(ErrArgument);
}

void IGrHardCopy(std::string_view name) {
  using namespace hardcopy;
  const std::string trimmed = os::trimmed(name);
  open_copy& c = current();
  if (c.open && trimmed == "S") {
    const std::string target = c.name;
    c = open_copy{};
    finish(target);
    return;
  }
  if (c.open) {
    base::set_error(ErrArgument);
    return;
  }
  c.open = true;
  // The file of the name as given, a trailing blank part of it: the name a
  // save chooser took, and asked about, is the one written.
  c.name = trimmed.empty() ? std::string() : std::string(name);
  gfx::begin_capture(source_window());
}

}  // namespace kit
