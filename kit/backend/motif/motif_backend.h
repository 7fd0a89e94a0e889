// The Motif backend's views. Private to kit/backend/motif.
//
// Every view is built from the model (kit/core) and the tables (kit/res) and
// refreshed from them when the model reports a change; user actions go to the
// model's user_* calls, and the view then takes the model's answer again, so
// a refused action leaves the screen as the model has it.
#ifndef KIT_BACKEND_MOTIF_MOTIF_BACKEND_H
#define KIT_BACKEND_MOTIF_MOTIF_BACKEND_H

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/backend.h"
#include "core/model.h"
#include "xm_helpers.h"

namespace kit::motif {

struct field_view {
  int id = 0;
  res::field_kind kind = res::field_kind::label;
  Widget widget = nullptr;  // the control (the spin container for spinners)
  Widget input = nullptr;   // where the text is typed (text and number fields)
  std::vector<std::string> options;  // what a drop-down list shows now
  std::vector<int> pages;            // tab control: page dialog ids in order
  // What the widget was last given, so that a refresh from the model sets
  // (and Motif redraws) only what changed.
  std::optional<std::string> label;
  std::optional<std::pair<int, int>> colours;  // foreground, background
};

struct dialog_view {
  int id = 0;
  Widget board = nullptr;  // the fields' parent
  bool popup = false;      // in a dialog shell of its own
  bool page = false;       // on a tab page's board, which its tab control owns
  int modality = 0;        // show type it was built for (popups)
  int window = -1;         // window it fills, -1 none
  std::vector<field_view> fields;
  std::vector<int> pages;  // page dialogs built with it
};

struct window_view {
  int handle = 0;
  Widget shell = nullptr;
  Widget form = nullptr;
  kit_xm::MainFrame frame;
  Widget area = nullptr;      // where a contents dialog goes
  Widget graphics = nullptr;  // graphics pane
  Widget editor = nullptr;
  std::string editor_shown;   // the editor text as shown (line feeds only)
};

struct tool_view {
  int command = 0;
  Widget button = nullptr;
};

class backend final : public core::backend {
 public:
  // views
  void window_opened(int handle) override;
  void window_closed(int handle) override;
  void dialog_loaded(int dialog) override;
  void dialog_unloaded(int dialog) override;
  void dialog_shown(int dialog) override;
  void dialog_hidden(int dialog) override;
  void dialog_title_changed(int dialog) override;
  void field_changed(int dialog, int field) override;
  void tab_changed(int dialog, int tab_field) override;
  void grid_changed(int dialog, int grid, int column, int row) override;
  void status_bar_changed() override;
  void toolbar_changed(int command) override;
  void cursor_changed() override;
  void editor_changed(int window) override;
  void graphics_changed(int window) override;
  void flush() override;

  // events
  void wait_event() override;
  void poll_events() override;
  void wake_in(int milliseconds) override;

  // modal calls
  int message_box(const core::message_box_request& request) override;
  core::file_answer select_file(const core::file_request& request) override;
  core::colour_answer select_colour(int rgb) override;
  core::band_answer rubber_band(int mode, float x, float y) override;
  void screen(int& width, int& height, int& depth) override;
  void graphics_size(int window, int& width, int& height) override;
  std::string resource(const std::string& name) override;

 private:
  // windows (motif_windows.cpp)
  window_view* find_window_view(int handle);
  Widget owner_widget();
  void build_root(const core::window_state& w);
  void build_pane(const core::window_state& w);
  void build_child(const core::window_state& w);
  void add_toolbar(Widget bar, int toolbar_id);
  void watch_geometry(int handle, Widget shell);
  void name_windows();
  // Graphics panes: a changed display list is drawn into the pane's
  // picture once, when the program next waits, peeks or flushes.
  void draw_graphics(int handle);
  void draw_changed_graphics();

  // dialogs (motif_dialogs.cpp)
  void build_dialog(int id, Widget parent, bool popup, int window);
  void build_fields(dialog_view& view, const core::dialog_state& d, Widget board);
  void build_field(dialog_view& view, const core::dialog_state& d, const core::field_state& f,
                   Widget board);
  void destroy_dialog(int id);
  // Places a dialog's fields for a board of the given size (pixels), and a
  // tab control's pages for the boards it gives them.
  void lay_out(int id, int board_width, int board_height);
  void lay_out_tabs(const field_view& tabs);
  void sync_dialog(int id);
  void sync_field(int dialog, field_view& v);
  void sync_tabs(int dialog, field_view& v);
  void after_user_action(int dialog);
  dialog_view* find_dialog_view(int id);
  field_view* find_field_view(int dialog, int field);

  std::map<int, dialog_view> dialogs_;
  std::map<int, window_view> windows_;
  std::vector<tool_view> tools_;
  kit_xm::SplitPanes split_;
  // Whether the program gave the root window its size (then a split keeps
  // it), and whether the split's first pane came with a size of its own.
  bool root_sized_by_program_ = false;
  bool first_pane_sized_ = false;
  // The narrowest graphics pane a split leaves beside its dialog pane in a
  // window of the program's size, and the smallest the user can make by
  // shrinking the window or moving the sash: a plot's frame with numbers of
  // nine characters and the titles at a legible size.
  static constexpr int min_graphics_width = 360;
  static constexpr int min_graphics_height = 300;
  // The smallest size of the root window: what it has around its graphics
  // pane with the smallest graphics pane, or the whole of its contents.
  void set_root_minimum(const core::window_state& opened);
  std::vector<int> status_widths_;
  std::set<int> changed_graphics_;
  // What a window shows of the board of its contents that grow with it
  // (pixels), by the board.
  std::map<Widget, std::pair<int, int>> shown_room_;
  bool wake_pending_ = false;  // a timer that ends the wait is set
};

// False while the backend only mirrors the views of another that drives the
// model (mirror()): the display's own events (resizes, focus, clicks) must
// not reach the model then.
bool live();

// The graphics units (of the window's drawing area, IGrArea) of a pixel of
// a pane, and the pixel of graphics units.
void pixels_to_units(int window, Widget pane, int x, int y, float& gx, float& gy);
void units_to_pixels(int window, Widget pane, float gx, float gy, int& x, int& y);
// The pixels of an image of the tables (0xAARRGGBB) as the RGBA bytes the
// helpers take.
std::vector<std::uint8_t> rgba_bytes(const res::image_def& image);
// The kit's key code of an X key symbol; 0 for keys it does not report.
int key_code(unsigned long keysym);

}  // namespace kit::motif

#endif
