// Application shell, event loop, fonts, colours, pictures and cursors.
#include "xm_internal.h"

#include <X11/Xft/Xft.h>
#include <X11/Xresource.h>
#include <X11/cursorfont.h>
#include <X11/keysym.h>
#include <Xm/Protocols.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <map>
#include <memory>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

namespace kit_xm {
namespace {

struct AppState {
  XtAppContext context = nullptr;
  Display* display = nullptr;
  Widget shell = nullptr;
  bool scale_known = false;
  DialogScale scale;
  std::map<std::tuple<std::string, int, bool>, XmRenderTable> tables;
  std::map<int, Pixel> pixels;
  std::map<PointerShape, Cursor> cursors;
};
// Lives as long as the process and is never destroyed: at exit no
// destructor empties the font cache while the widgets still hold its render
// tables, and the tables stay reachable for a leak checker, which looks
// after the static destructors have run.
AppState& state = *new AppState;

// The font resources as the X resource database gives them.
struct FontResources {
  char* name = nullptr;
  char* size = nullptr;
  char* name_menu = nullptr;
  char* size_menu = nullptr;
  char* name_status = nullptr;
  char* size_status = nullptr;
};
FontResources font_resources;

XtResource font_resource_list[] = {
    {const_cast<char*>("xftName"), const_cast<char*>("XftName"), XmRString,
     sizeof(char*), XtOffsetOf(FontResources, name), XmRString, nullptr},
    {const_cast<char*>("xftSize"), const_cast<char*>("XftSize"), XmRString,
     sizeof(char*), XtOffsetOf(FontResources, size), XmRString, nullptr},
    {const_cast<char*>("xftNameMenu"), const_cast<char*>("XftNameMenu"),
     XmRString, sizeof(char*), XtOffsetOf(FontResources, name_menu), XmRString,
     nullptr},
    {const_cast<char*>("xftSizeMenu"), const_cast<char*>("XftSizeMenu"),
     XmRString, sizeof(char*), XtOffsetOf(FontResources, size_menu), XmRString,
     nullptr},
    {const_cast<char*>("xftNameStatus"), const_cast<char*>("XftNameStatus"),
     XmRString, sizeof(char*), XtOffsetOf(FontResources, name_status),
     XmRString, nullptr},
    {const_cast<char*>("xftSizeStatus"), const_cast<char*>("XftSizeStatus"),
     XmRString, sizeof(char*), XtOffsetOf(FontResources, size_status),
     XmRString, nullptr},
};

constexpr const char* default_face = "DejaVu Sans";
constexpr int default_points = 9;

// A size resource counts only when it is a whole number of points in a
// sensible range; anything else falls back.
int parse_points(const char* text, int fallback) {
  if (text == nullptr) return fallback;
  std::string_view s(text);
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  int value = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec != std::errc() || end != s.data() + s.size() || value < 4 || value > 72)
    return fallback;
  return value;
}

std::string pick_face(const char* text, const std::string& fallback) {
  if (text == nullptr) return fallback;
  std::string_view s(text);
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s.empty() ? fallback : std::string(s);
}

}  // namespace

namespace internal {

void add_callback(Widget w, const char* name, RawCallback fn) {
  auto* held = new RawCallback(std::move(fn));
  XtAddCallback(
      w, name,
      [](Widget widget, XtPointer client, XtPointer call) {
        (*static_cast<RawCallback*>(client))(widget, call);
      },
      held);
  XtAddCallback(
      w, XmNdestroyCallback,
      [](Widget, XtPointer client, XtPointer) {
        delete static_cast<RawCallback*>(client);
      },
      held);
}

namespace {

// The programs end lines in CR LF (or a lone CR) as their texts are
// written; Motif draws a CR as a glyph, so every kind becomes one LF.
std::string shown_lines(std::string_view text) {
  std::string shown;
  shown.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r') {
      shown.push_back(text[i]);
    } else if (i + 1 >= text.size() || text[i + 1] != '\n') {
      shown.push_back('\n');
    }
  }
  return shown;
}

}  // namespace

XmString make_string(std::string_view text) {
  // Line breaks in a text become separators, as in message-box texts; a
  // byte the locale cannot show reads as its escape instead of going.
  std::string copy = shown_text(shown_lines(text));
  return XmStringCreateLtoR(copy.data(), const_cast<char*>(XmFONTLIST_DEFAULT_TAG));
}

std::string from_string(XmString s) {
  if (s == nullptr) return {};
  // A separator (a line break of make_string) reads back as LF.
  static XmParseMapping line_break = [] {
    XmString separator = XmStringSeparatorCreate();
    Arg args[3];
    int n = 0;
    XtSetArg(args[n], XmNincludeStatus, XmINSERT); ++n;
    XtSetArg(args[n], XmNsubstitute, separator); ++n;
    XtSetArg(args[n], XmNpattern, const_cast<char*>("\n")); ++n;
    XmParseMapping m = XmParseMappingCreate(args, Cardinal(n));
    XmStringFree(separator);
    return m;
  }();
  XmParseTable table = &line_break;
  char* text = static_cast<char*>(
      XmStringUnparse(s, nullptr, XmCHARSET_TEXT, XmCHARSET_TEXT, table, 1,
                      XmOUTPUT_ALL));
  std::string out = text != nullptr ? text : "";
  XtFree(text);
  return out;
}

void set_default_fonts(Widget w, const FontSpec& font_spec) {
  XmRenderTable t = render_table(font_spec);
  XtVaSetValues(w, XmNlabelRenderTable, t, XmNbuttonRenderTable, t, XmNtextRenderTable, t,
                nullptr);
}

namespace {

// Frames kept under their siblings, in the order they were made.
std::vector<Widget> lowered;

// Every kept frame of a board goes under the board's other children, the
// larger ones lower, so that a group box drawn inside another group box
// stays on top of it instead of being hidden by the outer frame.
void restack_lowered(Widget board) {
  std::vector<std::pair<long, Widget>> frames;
  for (Widget w : lowered) {
    if (XtParent(w) != board || !XtIsRealized(w)) continue;
    Dimension width = 0, height = 0;
    XtVaGetValues(w, XmNwidth, &width, XmNheight, &height, nullptr);
    frames.emplace_back(long(width) * long(height), w);
  }
  std::stable_sort(frames.begin(), frames.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [area, w] : frames) XLowerWindow(XtDisplay(w), XtWindow(w));
}

}  // namespace

void keep_lowered(Widget w) {
  lowered.push_back(w);
  XtAddCallback(
      w, XmNdestroyCallback,
      [](Widget widget, XtPointer, XtPointer) {
        lowered.erase(std::remove(lowered.begin(), lowered.end(), widget), lowered.end());
      },
      nullptr);
  XtAddEventHandler(
      w, StructureNotifyMask, False,
      [](Widget widget, XtPointer, XEvent* e, Boolean*) {
        if (e->type == MapNotify) restack_lowered(XtParent(widget));
      },
      nullptr);
  if (XtIsRealized(w)) restack_lowered(XtParent(w));
}

Widget owner_shell(Widget owner) {
  ensure_app_realised();
  Widget shell = owner != nullptr ? shell_of(owner) : nullptr;
  return shell != nullptr ? shell : state.shell;
}

}  // namespace internal

bool open_app(int& argc, char** argv, std::string& error) {
  if (state.shell != nullptr) return true;
  // Two threads may draw (draw_while_busy), one at a time.
  XInitThreads();
  XtSetLanguageProc(
      nullptr,
      [](Display*, String language, XtPointer) -> String {
        static std::string asked;
        asked = set_locale(language);
        return asked.data();
      },
      nullptr);
  XtToolkitInitialize();
  state.context = XtCreateApplicationContext();
  char fallback_name[] = "kalvor7";
  char* empty_argv[] = {fallback_name, nullptr};
  int empty_argc = 1;
  int* use_argc = argc > 0 ? &argc : &empty_argc;
  char** use_argv = argc > 0 ? argv : empty_argv;
  state.display = XtOpenDisplay(state.context, nullptr, nullptr, "Wint",
                                nullptr, 0, use_argc, use_argv);
  if (state.display == nullptr) {
    XtDestroyApplicationContext(state.context);
    state.context = nullptr;
    const char* name = XDisplayName(nullptr);
    error = std::string("cannot open the X display \"") +
            (name != nullptr ? name : "") + "\"";
    return false;
  }
  internal::handle_x_errors();
  internal::scroll_by_wheel(state.context, state.display);
  internal::show_tool_tips(state.display);
  internal::answer_escape(state.display);
  internal::join_waiting_exposures(state.display);
  Arg args[2];
  XtSetArg(args[0], XmNmappedWhenManaged, False);
  XtSetArg(args[1], XmNdeleteResponse, XmDO_NOTHING);
  state.shell = XtAppCreateShell(nullptr, "Wint", applicationShellWidgetClass,
                                 state.display, args, 2);
  XtGetApplicationResources(state.shell, &font_resources, font_resource_list,
                            XtNumber(font_resource_list), nullptr, 0);
  internal::set_default_fonts(state.shell, font_for(FontRole::main));
  return true;
}

std::string string_resource(const std::string& name) {
  if (state.display == nullptr || name.empty()) return {};
  XrmDatabase db = XrmGetDatabase(state.display);
  if (db == nullptr) return {};
  String app_name = nullptr, app_class = nullptr;
  XtGetApplicationNameAndClass(state.display, &app_name, &app_class);
  std::string resource_class = name;
  resource_class[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(resource_class[0])));
  const std::string full_name = std::string(app_name != nullptr ? app_name : "kalvor7") + "." + name;
  const std::string full_class = std::string(app_class != nullptr ? app_class : "Wint") + "." + resource_class;
  char* type = nullptr;
  XrmValue value{};
  if (!XrmGetResource(db, full_name.c_str(), full_class.c_str(), &type, &value) || value.addr == nullptr)
    return {};
  std::size_t size = value.size;
  if (size > 0 && value.addr[size - 1] == '\0') --size;
  return std::string(value.addr, size);
}

void close_app() {
  if (state.shell == nullptr) return;
  for (auto& [shape, cursor] : state.cursors) XFreeCursor(state.display, cursor);
  state.cursors.clear();
  state.pixels.clear();
  XtDestroyWidget(state.shell);
  state.shell = nullptr;
  process_pending();
  // The widgets gave their copies of the render tables back as they went.
  for (auto& [key, table] : state.tables) XmRenderTableFree(table);
  state.tables.clear();
  XtCloseDisplay(state.display);
  XtDestroyApplicationContext(state.context);
  state.display = nullptr;
  state.context = nullptr;
  state.scale_known = false;
}

Display* display() { return state.display; }
XtAppContext app_context() { return state.context; }
Widget app_shell() { return state.shell; }

bool process_one(bool wait) {
  draw_pending_grids();
  if (!wait && XtAppPending(state.context) == 0) return false;
  XtAppProcessEvent(state.context, XtIMAll);
  return true;
}

void process_pending() {
  if (state.context == nullptr) return;
  draw_pending_grids();
  XSync(state.display, False);
  while (XtAppPending(state.context) != 0) {
    XtAppProcessEvent(state.context, XtIMAll);
    draw_pending_grids();
  }
  XFlush(state.display);
}

void run_until(const std::function<bool()>& done) {
  while (!done()) {
    draw_pending_grids();
    XtAppProcessEvent(state.context, XtIMAll);
  }
}

void flush() {
  if (state.display != nullptr) XFlush(state.display);
}

FontSpec font_for(FontRole role) {
  const FontResources& r = font_resources;
  FontSpec font_spec;
  std::string main_face = pick_face(r.name, default_face);
  int main_points = parse_points(r.size, default_points);
  switch (role) {
    case FontRole::main:
      font_spec.face = main_face;
      font_spec.points = main_points;
      break;
    case FontRole::menu:
      font_spec.face = pick_face(r.name_menu, main_face);
      font_spec.points = parse_points(r.size_menu, main_points);
      break;
    case FontRole::status:
      font_spec.face = pick_face(r.name_status, main_face);
      font_spec.points = parse_points(r.size_status, main_points);
      break;
  }
  return font_spec;
}

XmRenderTable render_table(const FontSpec& font_spec) {
  auto key = std::make_tuple(font_spec.face, font_spec.points, font_spec.bold);
  if (auto it = state.tables.find(key); it != state.tables.end()) return it->second;
  // Motif keeps the rendition's font name and style and reads them again
  // when a widget loads the font, so both outlive this call: the name is the
  // one kept in the table's key, the style a constant.
  auto slot = state.tables.emplace(key, nullptr).first;
  char* face = const_cast<char*>(std::get<0>(slot->first).c_str());
  static char bold[] = "Bold";
  Arg args[6];
  int n = 0;
  XtSetArg(args[n], XmNfontType, XmFONT_IS_XFT); ++n;
  XtSetArg(args[n], XmNfontName, face); ++n;
  XtSetArg(args[n], XmNfontSize, font_spec.points); ++n;
  XtSetArg(args[n], XmNloadModel, XmLOAD_IMMEDIATE); ++n;
  if (font_spec.bold) {
    XtSetArg(args[n], XmNfontStyle, bold); ++n;
  }
  char* tag = const_cast<char*>(XmFONTLIST_DEFAULT_TAG);
  XmRendition rendition = XmRenditionCreate(state.shell, tag, args, n);
  XmRenderTable table = XmRenderTableAddRenditions(nullptr, &rendition, 1, XmMERGE_REPLACE);
  XmRenditionFree(rendition);
  slot->second = table;
  return table;
}

void set_font(Widget w, const FontSpec& font_spec) {
  XtVaSetValues(w, XmNrenderTable, render_table(font_spec), nullptr);
}

namespace internal {

XftFont* open_main_font(Display* d) {
  const FontSpec font_spec = font_for(FontRole::main);
  return XftFontOpen(d, DefaultScreen(d), XFT_FAMILY, XftTypeString, font_spec.face.c_str(), XFT_SIZE, XftTypeDouble,
                     double(font_spec.points), nullptr);
}

void xft_colour(Display* d, int rgb, XftColor& out) {
  XRenderColor c;
  c.red = static_cast<unsigned short>((rgb & 0xff) * 257);
  c.green = static_cast<unsigned short>(((rgb >> 8) & 0xff) * 257);
  c.blue = static_cast<unsigned short>(((rgb >> 16) & 0xff) * 257);
  c.alpha = 0xffff;
  const int screen = DefaultScreen(d);
  XftColorAllocValue(d, DefaultVisual(d, screen), DefaultColormap(d, screen), &c, &out);
}

int xft_text_width(Display* d, XftFont* font, std::string_view text) {
  if (font == nullptr || text.empty()) return 0;
  XGlyphInfo ext;
  XftTextExtentsUtf8(d, font, reinterpret_cast<const FcChar8*>(text.data()), int(text.size()), &ext);
  return ext.xOff;
}

}  // namespace internal

DialogScale dialog_scale() {
  if (state.scale_known || state.display == nullptr) return state.scale;
  XftFont* font = internal::open_main_font(state.display);
  if (font != nullptr) {
    state.scale.char_width = (internal::xft_text_width(state.display, font,
                                                       "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") +
                              26) /
                             52;
    state.scale.char_height = font->ascent + font->descent;
    XftFontClose(state.display, font);
  }
  if (state.scale.char_width < 1) state.scale.char_width = 1;
  if (state.scale.char_height < 1) state.scale.char_height = 1;
  state.scale_known = true;
  return state.scale;
}

int du_to_px_x(int du) { return (du * dialog_scale().char_width + 2) / 4; }
int du_to_px_y(int du) { return (du * dialog_scale().char_height + 4) / 8; }

Pixel rgb_pixel(int rgb) {
  if (auto it = state.pixels.find(rgb); it != state.pixels.end()) return it->second;
  XColor colour{};
  colour.red = static_cast<unsigned short>((rgb & 0xff) * 257);
  colour.green = static_cast<unsigned short>(((rgb >> 8) & 0xff) * 257);
  colour.blue = static_cast<unsigned short>(((rgb >> 16) & 0xff) * 257);
  colour.flags = DoRed | DoGreen | DoBlue;
  Colormap map = DefaultColormap(state.display, DefaultScreen(state.display));
  Pixel pixel = BlackPixel(state.display, DefaultScreen(state.display));
  if (XAllocColor(state.display, map, &colour) != 0) pixel = colour.pixel;
  state.pixels.emplace(rgb, pixel);
  return pixel;
}

void set_colours(Widget w, int foreground_rgb, int background_rgb) {
  if (background_rgb >= 0) XmChangeColor(w, rgb_pixel(background_rgb));
  if (foreground_rgb >= 0) XtVaSetValues(w, XmNforeground, rgb_pixel(foreground_rgb), nullptr);
}

Pixmap pixmap_from_rgba(Widget over, const std::uint8_t* rgba, int width, int height, PictureLook look) {
  return pixmap_from_strip(over, rgba, width, height, 0, look);
}

Pixmap pixmap_from_strip(Widget over, const std::uint8_t* rgba, int strip_width,
                         int height, int cell, PictureLook look) {
  if (rgba == nullptr || strip_width <= 0 || height <= 0) return XmUNSPECIFIED_PIXMAP;
  int width = cell == 0 && strip_width != height ? strip_width : height;
  if ((cell + 1) * width > strip_width) return XmUNSPECIFIED_PIXMAP;
  Pixel background = 0;
  XtVaGetValues(over, XmNbackground, &background, nullptr);
  XColor bg{};
  bg.pixel = background;
  Colormap map = DefaultColormap(state.display, DefaultScreen(state.display));
  XQueryColor(state.display, map, &bg);
  int screen = DefaultScreen(state.display);
  int depth = DefaultDepth(state.display, screen);
  Window root = RootWindow(state.display, screen);
  Pixmap pixmap = XCreatePixmap(state.display, root, unsigned(width), unsigned(height),
                                unsigned(depth));
  XImage* image = XGetImage(state.display, pixmap, 0, 0, unsigned(width),
                            unsigned(height), AllPlanes, ZPixmap);
  if (image == nullptr) {
    XFreePixmap(state.display, pixmap);
    return XmUNSPECIFIED_PIXMAP;
  }
  const int bg_rgb[3] = {bg.red >> 8, bg.green >> 8, bg.blue >> 8};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::uint8_t* p = rgba + 4 * (std::size_t(y) * std::size_t(strip_width) +
                                          std::size_t(cell * width + x));
      int a = p[3];
      int c[3];
      for (int k = 0; k < 3; ++k) c[k] = (p[k] * a + bg_rgb[k] * (255 - a) + 127) / 255;
      if (look == PictureLook::disabled) {
        // Grey, and two fifths of the way from the background to it: the
        // picture fades into its button as a disabled text does.
        const int grey = (299 * c[0] + 587 * c[1] + 114 * c[2] + 500) / 1000;
        for (int k = 0; k < 3; ++k) c[k] = bg_rgb[k] + (2 * (grey - bg_rgb[k])) / 5;
      }
      XPutPixel(image, x, y, rgb_pixel(c[0] | (c[1] << 8) | (c[2] << 16)));
    }
  }
  GC gc = XCreateGC(state.display, pixmap, 0, nullptr);
  XPutImage(state.display, pixmap, gc, image, 0, 0, 0, 0, unsigned(width), unsigned(height));
  XFreeGC(state.display, gc);
  XDestroyImage(image);
  return pixmap;
}

void set_cursor(Widget w, PointerShape shape) {
  if (!XtIsRealized(w)) return;
  auto it = state.cursors.find(shape);
  if (it == state.cursors.end()) {
    unsigned int glyph = XC_left_ptr;
    switch (shape) {
      case PointerShape::arrow: glyph = XC_left_ptr; break;
      case PointerShape::cross: glyph = XC_crosshair; break;
      case PointerShape::hourglass: glyph = XC_watch; break;
      case PointerShape::hand: glyph = XC_hand2; break;
      case PointerShape::text: glyph = XC_xterm; break;
    }
    it = state.cursors.emplace(shape, XCreateFontCursor(state.display, glyph)).first;
  }
  XDefineCursor(state.display, XtWindow(w), it->second);
  XFlush(state.display);
}

void name_window(Widget w, std::string_view name) {
  if (w == nullptr || !XtIsRealized(w)) return;
  std::string copy(name);
  XStoreName(XtDisplay(w), XtWindow(w), copy.c_str());
}

namespace {
std::size_t part_limit = std::size_t(1) << 22;
}  // namespace

void limit_property_parts(std::size_t bytes) { part_limit = std::max<std::size_t>(1, bytes); }

std::size_t property_part_size() {
  const std::size_t at_most = part_limit;
  if (state.display == nullptr) return at_most;
  // The server's largest request, in 4-byte units (the extended size when
  // it takes big requests), less the request's own header.
  long units = XExtendedMaxRequestSize(state.display);
  if (units <= 0) units = XMaxRequestSize(state.display);
  const std::size_t largest = std::size_t(std::max(units, 64L)) * 4 - 64;
  return std::max<std::size_t>(1, std::min(largest, at_most));
}

namespace {

// The properties last written in parts, with their counts, so that a text
// that fits again takes the parts away.
std::map<std::pair<Window, std::string>, std::size_t> split_properties;
unsigned long property_generation = 0;

void put_property(Display* d, Window w, const std::string& name, std::string_view text) {
  XChangeProperty(d, w, XInternAtom(d, name.c_str(), False), XInternAtom(d, "UTF8_STRING", False), 8,
                  PropModeReplace, reinterpret_cast<const unsigned char*>(text.data()), int(text.size()));
}

}  // namespace

void publish_property(Widget w, std::string_view property, std::string_view text) {
  if (w == nullptr || !XtIsRealized(w)) return;
  Display* d = XtDisplay(w);
  const Window window = XtWindow(w);
  const std::string name(property), count_name = name + "_PARTS";
  const std::size_t part = property_part_size();
  const auto key = std::make_pair(window, name);
  const auto was = split_properties.find(key);
  const std::size_t old_parts = was != split_properties.end() ? was->second : 0;
  if (text.size() <= part && old_parts == 0) {
    put_property(d, window, name, text);
    return;
  }
  ++property_generation;
  // The count and the generation of this writing ("0" while it is under way).
  const auto count_text = [](std::size_t n) { return std::to_string(n) + ' ' + std::to_string(property_generation); };
  put_property(d, window, count_name, count_text(0));
  const std::size_t parts = std::max<std::size_t>(1, (text.size() + part - 1) / part);
  for (std::size_t i = 0; i < parts; ++i)
    put_property(d, window, i == 0 ? name : name + "_" + std::to_string(i),
                 text.substr(std::min(text.size(), i * part), part));
  for (std::size_t i = parts; i < old_parts; ++i)
    XDeleteProperty(d, window, XInternAtom(d, (name + "_" + std::to_string(i)).c_str(), False));
  if (parts > 1) {
    put_property(d, window, count_name, count_text(parts));
    split_properties[key] = parts;
  } else {
    XDeleteProperty(d, window, XInternAtom(d, count_name.c_str(), False));
    split_properties.erase(key);
  }
}

void publish_text(Widget field) {
  if (field == nullptr || !XtIsRealized(field)) return;
  publish_property(field, "KIT_TEXT", shown_value(field));
}

void on_close_box(Widget shell, std::function<void()> fn) {
  Atom delete_window = XmInternAtom(XtDisplay(shell), const_cast<char*>("WM_DELETE_WINDOW"), False);
  XtVaSetValues(shell, XmNdeleteResponse, XmDO_NOTHING, nullptr);
  auto* held = new std::function<void()>(std::move(fn));
  XmAddWMProtocolCallback(
      shell, delete_window,
      [](Widget, XtPointer client, XtPointer) {
        (*static_cast<std::function<void()>*>(client))();
      },
      held);
  XtAddCallback(
      shell, XmNdestroyCallback,
      [](Widget, XtPointer client, XtPointer) {
        delete static_cast<std::function<void()>*>(client);
      },
      held);
}

namespace {

// The shells whose Escape key answers as their close box does. Motif's own
// cancel key presses a dialog's Cancel button only, and a box or dialog
// without one (an OK box, About) ignored the key.
std::map<Widget, std::function<void()>>& escape_answers() {
  static auto& answers = *new std::map<Widget, std::function<void()>>;
  return answers;
}
// The modal windows on the screen, the last shown last.
std::vector<Widget>& modal_windows() {
  static auto& shells = *new std::vector<Widget>;
  return shells;
}
// The modal shells whose destruction is watched.
std::set<Widget>& watched_shells() {
  static auto& shells = *new std::set<Widget>;
  return shells;
}
XtEventDispatchProc next_key_dispatch = nullptr;

bool inside(Widget w, Widget ancestor) {
  for (; w != nullptr; w = XtParent(w))
    if (w == ancestor) return true;
  return false;
}

// Escape (without Shift, Control or Alt) is taken here, before the widgets
// see it, by the shell that answers it: while a modal window is up, that
// window, wherever the key was pressed (the windows under it take no key,
// as for any other key under the modal grab); a list or menu opened in it
// takes its own Escape. Without a modal window, the shell the key was
// pressed in.
Boolean dispatch_escape(XEvent* e) {
  if (e->type == KeyPress && (e->xkey.state & (ShiftMask | ControlMask | Mod1Mask)) == 0 &&
      XLookupKeysym(&e->xkey, 0) == XK_Escape) {
    Widget w = XtWindowToWidget(e->xany.display, e->xany.window);
    while (w != nullptr && !XtIsShell(w)) w = XtParent(w);
    if (!modal_windows().empty()) {
      Widget top = modal_windows().back();
      if (w != top && inside(w, top)) w = nullptr;  // the top window's own list or menu
      else w = top;
    }
    const auto found = w != nullptr ? escape_answers().find(w) : escape_answers().end();
    if (found != escape_answers().end()) {
      const std::function<void()> answer = found->second;  // it may destroy the shell
      answer();
      return True;
    }
  }
  return next_key_dispatch != nullptr ? next_key_dispatch(e) : False;
}

void drop_modal(Widget shell) {
  auto& shells = modal_windows();
  shells.erase(std::remove(shells.begin(), shells.end(), shell), shells.end());
}

void forget_modal(Widget shell, XtPointer, XtPointer) {
  drop_modal(shell);
  watched_shells().erase(shell);
}

}  // namespace

namespace internal {

void answer_escape(Display* display) { next_key_dispatch = XtSetEventDispatcher(display, KeyPress, dispatch_escape); }

void forget_escape_key(Widget shell) { escape_answers().erase(shell); }

void modal_shown(Widget shell) {
  drop_modal(shell);
  modal_windows().push_back(shell);
  // One watch a shell, however often it is shown.
  if (watched_shells().insert(shell).second) XtAddCallback(shell, XmNdestroyCallback, forget_modal, nullptr);
}

void modal_gone(Widget shell) { drop_modal(shell); }

}  // namespace internal

void on_escape_key(Widget shell, std::function<void()> fn) {
  const bool known = escape_answers().count(shell) != 0;
  escape_answers()[shell] = std::move(fn);
  if (known) return;
  XtAddCallback(
      shell, XmNdestroyCallback, [](Widget gone, XtPointer, XtPointer) { escape_answers().erase(gone); }, nullptr);
}

void on_help_key(Widget board, std::function<void()> fn) {
  internal::add_callback(board, XmNhelpCallback, [fn = std::move(fn)](Widget, XtPointer) { fn(); });
}

}  // namespace kit_xm
