// A small program on the Motif helper layer alone: a root window with a
// toolbar, a status bar and split panes; a board with one control of each
// kind; a group box inside another with disabled fields; a tab control
// with a disabled page; a graphics pane. Every typed
// callback prints one trace line, which the window test reads. Each
// control's X window is named "xm:<what>" for xdotool.
#include "xm_helpers.h"

#include <X11/keysym.h>

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace kit_xm;

bool done = false;
// Widgets and the names their X windows get later. A widget has no X window until it is realized,
// so main gathers the pairs while building and names them after the root shell is shown.
std::vector<std::pair<Widget, std::string>> named;

// The folder the file dialog starts in; "/" when getcwd fails, as it does for a path that does not
// fit the buffer.
std::string cwd() {
  char buf[4096];
  return getcwd(buf, sizeof buf) != nullptr ? std::string(buf) : std::string("/");
}

// Flushed line by line: stdout to a pipe or a file is buffered in blocks, and a reader waiting for
// a line would not see it until the buffer filled or the program ended.
void trace(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

// Hands the widget back, so a creation call can be wrapped in place, and leaves it last in
// `named`.
Widget keep(Widget w, const std::string& name) {
  named.emplace_back(w, name);
  return w;
}

// A 2-cell image strip: red square with a hole, blue diagonal.
std::vector<std::uint8_t> strip(int size) {
  // Four bytes a pixel, all zero at first, so pixels the loop skips keep a fourth byte of 0 while
  // drawn ones get 255. For size 32 that is 64 x 32 pixels, 8192 bytes.
  std::vector<std::uint8_t> px(std::size_t(size) * std::size_t(size) * 2 * 4, 0);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < 2 * size; ++x) {
      // Rows run across both cells, 2 * size pixels each: for size 32, the pixel at x 2, y 1
      // starts at byte 4 * (64 + 2) = 264.
      std::uint8_t* p = &px[4 * (std::size_t(y) * std::size_t(2 * size) + std::size_t(x))];
      bool first = x < size;
      // The column within the pixel's own cell: with size 32, x 40 is column 8 of the second.
      int cx = first ? x : x - size;
      // The square is a frame 3 pixels thick, columns and rows 0 to 2 and 29 to 31 for size 32.
      // The diagonal is 5 pixels wide: row 10 colours columns 8 to 12.
      bool on = first ? (cx < 3 || cx >= size - 3 || y < 3 || y >= size - 3)
                      : (cx >= y - 2 && cx <= y + 2);
      if (!on) continue;
      p[0] = first ? 220 : 20;
      p[1] = 30;
      p[2] = first ? 30 : 220;
      p[3] = 255;
    }
  return px;
}

}  // namespace

// Builds every control first, then shows the window, names the X windows, publishes the long texts
// and prints "ready". From there the callbacks do the tracing until the close box ends the loop,
// and the final values are printed last. Status 2 means the application could not be opened.
int main(int argc, char** argv) {
  std::string error;
  if (!open_app(argc, argv, error)) {
    std::fprintf(stderr, "xm_sampler: %s\n", error.c_str());
    return 2;
  }
  for (auto [role, name] : {std::pair{FontRole::main, "main"}, std::pair{FontRole::menu, "menu"},
                             std::pair{FontRole::status, "status"}}) {
    FontSpec f = font_for(role);
    trace(std::string("font ") + name + " " + f.face + " " + std::to_string(f.points));
  }
  Widget root = create_window(nullptr, "Sampler window", 20, 20, 900, 600);
  Widget root_shell = shell_of(root);
  // Only sets the flag that run_until tests; the widgets are left standing, because main still
  // reads their values after the loop.
  on_close_box(root_shell, [] {
    trace("close");
    done = true;
  });
  MainFrame frame = create_main_frame(root, true, true);
  auto pixels = strip(32);
  // One strip serves both pictures, the last argument choosing the cell: 0 the square, 1 the
  // diagonal.
  Pixmap open_pic = pixmap_from_strip(frame.toolbar, pixels.data(), 64, 32, 0);
  Pixmap mark_pic = pixmap_from_strip(frame.toolbar, pixels.data(), 64, 32, 1);
  keep(toolbar_add_button(frame.toolbar, open_pic, "Open", "Open data file", false, 32, 32,
                          [] { trace("tool open"); }),
       "xm:tool_open");
  toolbar_add_separator(frame.toolbar, 32);
  Widget mark = toolbar_add_button(frame.toolbar, mark_pic, "Mark", "Mark Point", true, 32, 32,
                                   [] { trace("tool mark"); });
  keep(mark, "xm:tool_mark");
  status_set_parts(frame.status, {200, -1});
  status_set_text(frame.status, 0, "Ready");

  SplitPanes panes = create_split(frame.work, 520, true);
  keep(toolbar_add_button(panes.graphics_toolbar, XmUNSPECIFIED_PIXMAP, "Reset", "Reset Plot",
                          false, 16, 16, [] { trace("tool reset"); }),
       "xm:tool_reset");
  Widget board = create_board(panes.dialog_area, 0, 0, 500, 520);

  Widget group = keep(create_group_box(board, "Every kind"), "xm:group");
  place(group, 4, 4, 490, 300);
  place(create_label(board, "Plain label", Align::left), 12, 24, 140, 20);
  Widget bold = create_label(board, "Bold red label", Align::right);
  set_font(bold, FontSpec{font_for(FontRole::main).face, 12, true});
  set_colours(bold, 0x0000c0, -1);
  place(bold, 160, 24, 200, 22);

  Widget text = keep(create_text_field(board, 8, Align::left,
                                       {[] { trace("text enter"); }, [] { trace("text edit"); },
                                        [](bool in) { trace(in ? "text focus in" : "text focus out"); }}),
                     "xm:text");
  place(text, 12, 54, 160, 26);
  // Only Enter is traced here; the edit and focus handlers are left empty, unlike the field before
  // it.
  Widget real = keep(create_text_field(board, 0, Align::right,
                                       {[] { trace("real enter"); }, {}, {}}),
                     "xm:real");
  place(real, 190, 54, 140, 26);
  set_text_value(real, "1.2500");
  // The handler traces the direction alone and leaves the field's text as it is, so a press on an
  // arrow is seen as a line, not as a new number set here.
  Widget spin = create_spin_field(board, Align::right, {}, [](int d) {
    trace(d > 0 ? "spin up" : "spin down");
  });
  place(spin, 350, 54, 120, 26);
  set_text_value(spin, "3");
  // The name goes to the text widget inside the spin field, not to the field as a whole.
  keep(spin_text(spin), "xm:spin");

  keep(create_push_button(board, "Press", XmUNSPECIFIED_PIXMAP, ButtonLook::plain,
                          [] { trace("press"); }),
       "xm:press");
  // Relies on the keep just above having put the button last in `named`; another keep between the
  // two would place the wrong widget.
  place(named.back().first, 12, 90, 90, 28);
  // Each press asks the next box of the list, round again after the last.
  struct box_case {
    const char* title;
    BoxButtons buttons;
    int default_answer;
  };
  static constexpr box_case boxes[] = {{"Sampler question", BoxButtons::yes_no, 1},
                                       {"Sampler overwrite", BoxButtons::yes_no, 2},
                                       {"Sampler notice", BoxButtons::ok, 1},
                                       {"Sampler choice", BoxButtons::yes_no_cancel, 1}};
  // Static, like `boxes`, so the callback uses it without a capture and the count lasts from press
  // to press.
  static int asked = 0;
  // `board` is captured by reference, which holds because main, whose local it is, does not return
  // while callbacks can run.
  Widget ask = keep(create_push_button(board, "Ask", XmUNSPECIFIED_PIXMAP, ButtonLook::default_button,
                                       [&board] {
                                         trace("ask");
                                         // The count moves on before the box is shown: presses 1
                                         // to 4 ask boxes 0 to 3, and the fifth finds 4 % 4 = 0,
                                         // the first again.
                                         const box_case& b = boxes[asked++ % 4];
                                         int a = message_box(board, "Go on?\r\nSure?", b.title, b.buttons,
                                                             BoxIcon::question, b.default_answer);
                                         trace("answer " + std::to_string(a) + " to " + b.title);
                                       }),
                    "xm:ask");
  place(ask, 110, 90, 90, 28);
  // A plain button with the default one's label and size, to compare.
  place(keep(create_push_button(board, "Ask", XmUNSPECIFIED_PIXMAP, ButtonLook::plain, [] { trace("plain ask"); }),
             "xm:plain_ask"),
        300, 90, 90, 28);
  Widget icon = create_push_button(board, "Icon", open_pic, ButtonLook::icon, [] { trace("icon"); });
  place(icon, 210, 90, 40, 40);

  Widget check = keep(create_check_box(board, "Check", CheckLook::plain,
                                       [](bool t) { trace(std::string("check ") + (t ? "1" : "0")); }),
                      "xm:check");
  place(check, 12, 136, 110, 24);
  place(create_check_box(board, "Left text", CheckLook::text_left, {}), 130, 136, 110, 24);
  Widget toggle = keep(create_check_box(board, "Toggle", CheckLook::toggle_button,
                                        [](bool t) { trace(std::string("toggle ") + (t ? "1" : "0")); }),
                       "xm:toggle");
  place(toggle, 250, 136, 90, 26);
  for (int i = 0; i < 2; ++i) {
    // `i` is captured by value, since the loop variable is gone when the button is pressed. The
    // state passed in is ignored, so the line tells which button called, not whether it was set or
    // cleared.
    Widget r = keep(create_check_box(board, i == 0 ? "Radio A" : "Radio B", CheckLook::radio,
                                     [i](bool) { trace("radio " + std::to_string(i)); }),
                    "xm:radio" + std::to_string(i));
    place(r, 12 + 110 * i, 168, 100, 24);
  }
  Widget list = keep(create_drop_down(board, {"None", "Linear", "Quadratic"},
                                      [](int p) { trace("choose " + std::to_string(p)); }),
                     "xm:list");
  place(list, 250, 168, 160, 28);
  // Both are static so that the callbacks share them without captures. A null log_shell means that
  // no log window exists.
  static Widget log_editor = nullptr;
  static Widget log_shell = nullptr;
  Widget files = keep(create_push_button(board, "Files", XmUNSPECIFIED_PIXMAP, ButtonLook::plain,
                                         [&board] {
                                           trace("files");
                                           FileChoice c = choose_file(
                                               board, "Sampler files",
                                               {{"Data files", "*.dat"}, {"EoS files", "*.eos"}},
                                               cwd(), "", true);
                                           trace("file " + std::to_string(c.accepted) + " " +
                                                 c.path + " " + std::to_string(c.filter));
                                         }),
                      "xm:files");
  place(files, 12, 210, 90, 28);
  Widget colour = keep(create_push_button(board, "Colour", XmUNSPECIFIED_PIXMAP, ButtonLook::plain,
                                          [&board] {
                                            trace("colour");
                                            // Goes in as the starting colour and is passed by
                                            // reference for the answer. It is traced in decimal,
                                            // so an unchanged 0x102030 reads 1056816.
                                            int rgb = 0x102030;
                                            bool ok = choose_colour(board, "Sampler colour", rgb);
                                            trace("colour " + std::to_string(ok) + " " +
                                                  std::to_string(rgb));
                                          }),
                       "xm:colour");
  place(colour, 110, 210, 90, 28);
  Widget log = keep(create_push_button(board, "Log", XmUNSPECIFIED_PIXMAP, ButtonLook::plain,
                                       [&board] {
                                         // The window is made on the first press and used again by
                                         // later ones, whose lines add to the same editor. After a
                                         // close, log_editor still holds the old widget, but the
                                         // null shell makes the next press replace it before it is
                                         // used.
                                         if (log_shell == nullptr) {
                                           Widget form = create_window(board, "Sampler log", 300,
                                                                       600, 800, 300);
                                           log_shell = shell_of(form);
                                           log_editor = create_editor(form, true);
                                           on_close_box(log_shell, [] {
                                             // The position is read before the shell is destroyed,
                                             // as there is nothing to ask afterwards.
                                             int x = 0, y = 0;
                                             shell_position(log_shell, x, y);
                                             trace("log closed at " + std::to_string(x) + "," +
                                                   std::to_string(y));
                                             destroy(log_shell);
                                             log_shell = nullptr;
                                           });
                                           show_window(log_shell);
                                         }
                                         // Each press appends 11 and then 12 characters, newlines
                                         // included, before the length is traced.
                                         editor_append(log_editor, "first line\n");
                                         editor_append(log_editor, "second line\n");
                                         trace("log length " +
                                               std::to_string(editor_length(log_editor)));
                                       }),
                    "xm:log");
  place(log, 210, 210, 90, 28);
  // A modal window with a box of its own: Escape, wherever it is pressed,
  // answers the box while it is up, then the window.
  static Widget modal_shell = nullptr;
  Widget modal = keep(create_push_button(board, "Modal", XmUNSPECIFIED_PIXMAP, ButtonLook::plain,
                                         [&board] {
                                           // One modal window at a time: a press while it exists
                                           // does nothing, so modal_shell is not overwritten and
                                           // its window lost.
                                           if (modal_shell != nullptr) return;
                                           Widget inner = create_popup(board, "Sampler modal", 240, 90, true,
                                                                       Modality::modal);
                                           modal_shell = shell_of(inner);
                                           // Clearing the pointer matters as much as destroying
                                           // the shell: left set, it would make the check at the
                                           // top turn away every later press.
                                           on_escape_key(modal_shell, [] {
                                             trace("modal escape");
                                             destroy(modal_shell);
                                             modal_shell = nullptr;
                                           });
                                           // `inner` is captured by value, because it is a local
                                           // of the outer callback, which has returned by the time
                                           // this button is pressed.
                                           Widget ask_over = create_push_button(
                                               inner, "Ask", XmUNSPECIFIED_PIXMAP, ButtonLook::plain, [inner] {
                                                 trace("modal ask");
                                                 const int a = message_box(inner, "Over the modal window",
                                                                           "Sampler over modal", BoxButtons::yes_no,
                                                                           BoxIcon::question, 1);
                                                 trace("answer " + std::to_string(a) + " to Sampler over modal");
                                               });
                                           place(ask_over, 20, 30, 90, 28);
                                           show_popup(inner, -1, -1);
                                           // The popup is shown and its events handled before the
                                           // button is named, as the name needs an X window. It is
                                           // named here directly, since main's pass over `named`
                                           // has already run; the trace comes last, so a reader of
                                           // "modal shown" can look for the name.
                                           process_pending();
                                           name_window(ask_over, "xm:modal_ask");
                                           trace("modal shown");
                                         }),
                    "xm:modal");
  place(modal, 310, 210, 90, 28);
  Widget pic = create_picture(board, mark_pic);
  place(pic, 430, 168, 36, 36);

  // A group box inside the first one, made after it, with fields that take
  // no input and one that was disabled and enabled again.
  place(keep(create_group_box(board, "Inner box"), "xm:inner"), 10, 244, 476, 56);
  // The fields are children of the board, not of the inner box, so their places are the board's.
  // Five of them, 88 wide and 93 apart, run from 20 to 480 inside the box's 10 to 486.
  Widget real_off = keep(create_text_field(board, 0, Align::right, {}), "xm:real_off");
  place(real_off, 20, 266, 88, 26);
  set_text_value(real_off, "2.5000");
  set_enabled(real_off, false);
  Widget text_off = keep(create_text_field(board, 0, Align::left, {}), "xm:text_off");
  place(text_off, 113, 266, 88, 26);
  set_text_value(text_off, "off");
  set_enabled(text_off, false);
  Widget spin_back = create_spin_field(board, Align::right, {}, {});
  place(spin_back, 206, 266, 88, 26);
  set_text_value(spin_back, "7");
  // Disabled and enabled straight away, so the field must end up taking input like one never
  // disabled.
  set_enabled(spin_back, false);
  set_enabled(spin_back, true);
  keep(spin_text(spin_back), "xm:spin_back");
  // Fields cleared to blank that take no input: disabled, and read-only.
  Widget blank_off = keep(create_text_field(board, 0, Align::right, {}), "xm:blank_off");
  place(blank_off, 299, 266, 88, 26);
  set_text_value(blank_off, "1.5");
  set_enabled(blank_off, false);
  // The blank is written after the field was disabled: the order is the case tried, a change by
  // the program to a field that takes none from the user.
  set_text_value(blank_off, "");
  Widget blank_ro = keep(create_text_field(board, 0, Align::right, {}), "xm:blank_ro");
  place(blank_ro, 392, 266, 88, 26);
  set_text_value(blank_ro, "3.0");
  set_editable(blank_ro, false);
  // The same order for a read-only field, which stays enabled: first the value, then the lock,
  // then the blank.
  set_text_value(blank_ro, "");

  // Static so that the page callback can name it without a capture; the callback reads it when it
  // runs, after the assignment below.
  static Widget tabs = nullptr;
  // The control only asks; accepting the page is the owner's part.
  tabs = create_tab_control(board, TabStyle{true, false}, [](int page) {
    trace("tab " + std::to_string(page));
    set_tab(tabs, page);
  });
  place(tabs, 4, 310, 490, 200);
  for (const char* caption : {"First page", "Second page", "Disabled page"}) {
    Widget page = add_tab_page(tabs, caption);
    place(create_label(page, std::string("On the ") + caption, Align::left), 10, 10, 200, 20);
  }
  // Pages count from 0, so 2 is "Disabled page". The layout follows once all three pages are in
  // and their states are set.
  set_tab_enabled(tabs, 2, false);
  layout_tabs(tabs);

  // Static for the same reason as `tabs`: its own pointer callback publishes on it.
  static Widget pane = nullptr;
  pane = keep(create_graphics_pane(panes.graphics_area, 0xffffff,
                                          {[](const PointerEvent& e) {
                                             // Releases are dropped, so a click gives one "mouse"
                                             // line. The short text is published before that line,
                                             // and a reader that waits for the line can then look
                                             // for the new value.
                                             if (!e.pressed) return;
                                             // A short text where a long one was split.
                                             publish_property(pane, "KIT_BIG", "small");
                                             trace("mouse " + std::to_string(e.button));
                                           },
                                           {},
                                           [](unsigned long sym, int, int) {
                                             if (sym == XK_F1) trace("key F1");
                                           },
                                           {}}),
                     "xm:pane");

  show_window(root_shell);
  // The pending events are handled between showing the shell and naming, so that the windows exist
  // when name_window is called on them.
  process_pending();
  for (auto& [w, name] : named) name_window(w, name);
  // A status text longer than its part, which shows it whole in its tip.
  std::string long_status;
  // Sixteen numbered pieces and the ending make 498 characters; the numbers show where a text was
  // cut.
  for (int i = 1; i <= 16; ++i) long_status += "part of a long status text " + std::to_string(i) + ", ";
  long_status += "and its end";
  status_set_text(frame.status, 1, long_status);
  publish_status(frame.status);
  // The tab buttons were not put through keep; they are reached by index and named here, the
  // disabled page's among them.
  for (int i = 0; i < tab_count(tabs); ++i)
    name_window(tab_button(tabs, i), "xm:tab" + std::to_string(i));
  set_cursor(pane, PointerShape::cross);
  // A text of 3500 bytes in parts of at most 1000: the reader puts it
  // together.
  limit_property_parts(1000);
  std::string big;
  // The text runs "0;1;2;" and on, so a part lost or out of order shows. The loop stops at 3502
  // bytes, after "902;", and the resize cuts it to exactly 3500, ending in "90".
  for (int i = 0; big.size() < 3500; ++i) big += std::to_string(i) + ";";
  big.resize(3500);
  // Published after the limit is set, so 3500 bytes need at least four parts, such as three of
  // 1000 and one of 500.
  publish_property(pane, "KIT_BIG", big);
  // Printed only after the windows are named and the properties published, so whoever waits for
  // this line can go straight to them.
  trace("ready");
  run_until([] { return done; });
  // The final values are read from the widgets themselves, before close_app, and so show what the
  // controls hold rather than what the callbacks reported.
  trace("text value " + text_value(text));
  trace("check value " + std::to_string(check_value(check)));
  trace("list value " + std::to_string(drop_down_value(list)));
  trace("tab value " + std::to_string(current_tab(tabs)));
  trace("status " + status_text(frame.status, 0));
  close_app();
  return 0;
}
