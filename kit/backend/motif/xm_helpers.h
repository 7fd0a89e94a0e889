// Thin layer over Motif, Xt, Xft and Xlib for the kit's window backend.
//
// The backend (motif_*.cpp) calls Motif through this header, a few widget
// sizes, a group box's title and a shell's structure events aside: each
// control has a create/get/set trio, and callbacks arrive typed (the text,
// the tick, the chosen 0-based option, the pointer position) instead of as
// raw call structures. Program writes through the set_* functions never
// fire a callback, so the model never mistakes its own writes for a user's.
//
// Positions and sizes are pixels; the caller converts dialog units with
// du_to_px_x() and du_to_px_y(). Colours are 24-bit RGB integers with red
// in the low byte (-1: the kit's default).
#ifndef KALVOR7_KIT_BACKEND_MOTIF_XM_HELPERS_H
#define KALVOR7_KIT_BACKEND_MOTIF_XM_HELPERS_H

#include <X11/Intrinsic.h>
#include <X11/Xlib.h>
#include <Xm/Xm.h>
#include <cairo.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kit_xm {

// ---------------------------------------------------------------------------
// Application, fonts, colours, images
// ---------------------------------------------------------------------------

// Opens the display and creates the application shell of class "Wint".
// Returns false with a message (no display, Motif refused) and touches
// nothing else. argc/argv may carry Xt options (-display, -xrm); Xt removes
// the ones it used.
[[nodiscard]] bool open_app(int& argc, char** argv, std::string& error);

// The locale the windows run in (open_app sets it): the environment's, or
// `language` where one is named, except that a character type other than
// UTF-8 (C, POSIX, ISO 8859-1, ...) becomes a UTF-8 one where the system has
// one, so that names of files in UTF-8 show and a text field keeps their
// bytes, and that numbers (LC_NUMERIC) are those of "C", with a point. Every
// other category stays as asked. Returns the character type that was asked
// for, which names the resource files.
std::string set_locale(const char* language);
// A text as a label shows it: each byte that begins no character of the
// locale written as a backslash and three octal digits ("\351").
std::string shown_text(std::string_view bytes);
// A path as the file chooser shows it and its user types it: as
// shown_text, with controls escaped too and every backslash doubled, so
// that path_of_shown gives back its bytes whatever they are.
std::string shown_path(std::string_view bytes);
// The bytes a shown or typed path names: a doubled backslash is one, an
// escape of three octal digits is its byte where shown_path would write that
// byte so (a control, a byte of no character), never NUL; every other
// backslash stands for itself ("x\101.dat" names x\101.dat, not xA.dat).
std::string path_of_shown(std::string_view shown);
// Whether shown_path writes every byte as it is (backslashes aside).
bool shows_whole(std::string_view bytes);
void close_app();

Display* display();
// A string resource of the kit's class from the display's resource database
// (app-defaults, the server's resources, -xrm options): <program>.<name>,
// class Wint.<Name>. Empty when there is none.
std::string string_resource(const std::string& name);
XtAppContext app_context();
Widget app_shell();

// The event loop. Each of these first draws the grids changed since they
// last ran (draw_pending_grids).
//
// Handles one event; with wait=false returns false at once when none is
// pending.
bool process_one(bool wait);
// Handles every event already queued, then flushes the output buffer.
void process_pending();
// Runs events until done() answers true (nested loops of modal dialogs).
void run_until(const std::function<bool()>& done);
void flush();
// Calls fn once from the event loop after `milliseconds`; the wait that
// runs it returns (process_one) as for any event.
void after(int milliseconds, std::function<void()> fn);
// Calls on_size with the room a child of `parent` whose own size is
// content_w x content_h can have, now (when the parent is realised) and
// whenever the parent's size changes: what a scrolled window shows of it
// (less the scroll bars the content needs at that size), another widget's
// own size. One watch a parent: a second replaces it.
void watch_room(Widget parent, int content_w, int content_h, std::function<void(int width, int height)> on_size);
// Where a widget lies within one of its ancestors (pixels); false when
// `ancestor` is not one.
bool offset_within(Widget w, Widget ancestor, int& x, int& y);

// Held by each entry of the program's thread into the kit (the backend's
// calls), nested ones too. While the program works outside the kit, a
// thread of the kit's own draws what the server tells it to draw again
// (a window uncovered), and nothing else: it calls X only while no entry is
// held, and an entry waits until it has done.
class KitCall {
 public:
  KitCall();
  ~KitCall();
  KitCall(const KitCall&) = delete;
  KitCall& operator=(const KitCall&) = delete;
};
// Starts that thread (once; not before the display is open). A program
// that takes it makes every call of this layer inside a KitCall. The thread
// stops when the calling thread calls exit() or returns from main, before
// the objects of the process go.
void draw_while_busy();

// A request the server refuses (a window another client destroyed, say) is
// logged on stderr and the program goes on.
// A lost connection ends the process after fn (no drawing in it: nothing
// reaches the server any more).
void on_display_lost(std::function<void()> fn);

enum class FontRole { main, menu, status };

// The face and size for a role from the X resources Wint*xftName/xftSize
// and the Menu and Status variants; a missing or bad size falls back to the
// main size, a missing name to the main name, and the main ones to built-in
// defaults.
struct FontSpec {
  std::string face;
  int points = 0;
  bool bold = false;
};
FontSpec font_for(FontRole role);
// Render table of one Xft face, cached by (face, points, bold).
XmRenderTable render_table(const FontSpec& font_spec);
void set_font(Widget w, const FontSpec& font_spec);

// Average character width and line height of the main font, in pixels,
// which fix the scale of dialog units: x units are quarters of the average
// width, y units eighths of the height.
struct DialogScale {
  int char_width = 6;
  int char_height = 13;
};
DialogScale dialog_scale();
int du_to_px_x(int du);
int du_to_px_y(int du);

// Pixel of an RGB integer (red in the low byte).
Pixel rgb_pixel(int rgb);
void set_colours(Widget w, int foreground_rgb, int background_rgb);

// A pixmap from 4-byte RGBA pixels (r, g, b, a per pixel, rows top down),
// composited over the background of `over`; `disabled` fades it to grey
// into that background, the face of a button the program disabled. The
// pixmap belongs to the caller (XFreePixmap) unless it was attached to a
// widget that outlives it.
enum class PictureLook { normal, disabled };
Pixmap pixmap_from_rgba(Widget over, const std::uint8_t* rgba, int width,
                        int height, PictureLook look = PictureLook::normal);
// One square cell of a horizontal strip.
Pixmap pixmap_from_strip(Widget over, const std::uint8_t* rgba, int strip_width,
                         int height, int cell, PictureLook look = PictureLook::normal);

enum class PointerShape { arrow, cross, hourglass, hand, text };
void set_cursor(Widget w, PointerShape shape);

// Names the X window of a realised widget, so that tools which find
// windows by name (window tests, accessibility tools) can find the control.
// Does nothing for a widget not realised yet.
void name_window(Widget w, std::string_view name);
// Puts the text a field shows into the property KIT_TEXT of its X window, so
// that the same tools can read a field a click cannot select (an insensitive
// one). Does nothing for a widget not realised yet.
void publish_text(Widget field);
// Puts a text into a named property (UTF8_STRING) of a realised widget's X
// window. A text larger than one request may carry (a display list of a
// million points) is split: NAME holds its first part, NAME_1, NAME_2 ...
// the rest in order, and NAME_PARTS "<count> <generation>", written last;
// while the parts change it reads "0 <generation>". A reader takes
// NAME_PARTS, the parts, then NAME_PARTS again, and reads anew when the two
// differ or the count is 0; without NAME_PARTS, NAME holds the whole text.
void publish_property(Widget w, std::string_view property, std::string_view text);
// The most bytes publish_property puts into one property: what one request
// to this server may carry, at most 4 MiB, or less when a test lowers the
// limit to see texts split.
std::size_t property_part_size();
void limit_property_parts(std::size_t bytes);

// Tool tips: once the pointer has rested on the widget for the hover delay,
// a small window below it (named "kit:tooltip", its text in KIT_TEXT) shows
// the text, wrapped to the screen's width; it goes when the pointer leaves
// or presses. A provider is asked each time, and an empty answer shows
// nothing (a status part's text that fits).
void set_tool_tip(Widget w, std::string_view text);
void set_tool_tip(Widget w, std::function<std::string()> text);

// ---------------------------------------------------------------------------
// Shells and window frames
// ---------------------------------------------------------------------------

// Called when the window manager's close box (WM_DELETE_WINDOW) is used.
// The shell is never destroyed by it: the owner decides.
void on_close_box(Widget shell, std::function<void()> fn);

// Called when Escape is pressed in any widget of the shell, which then
// never sees the key: a box or a modal dialog answers it as its close box.
void on_escape_key(Widget shell, std::function<void()> fn);

// Called when the help key (osfHelp, F1) is pressed in a widget inside the
// board that has no help callback of its own: Motif passes the key up the
// widget tree to the first widget with one.
void on_help_key(Widget board, std::function<void()> fn);

// A top-level window: the root window of a program (parent = nullptr uses
// the application shell itself) or a child window, transient for the
// parent's window (kept above it by the window manager). x or y below 0 leaves
// the place to the window manager; width or height 0 leaves the size to the
// contents. Returns the XmForm that fills the shell.
Widget create_window(Widget parent, std::string_view title, int x, int y,
                     int width, int height);
Widget shell_of(Widget w);
void set_title(Widget shell, std::string_view title);
void show_window(Widget shell);
void shell_position(Widget shell, int& x, int& y);
void widget_size(Widget w, int& width, int& height);
void screen_size(int& width, int& height);
// The part of the screen windows may take: the window manager's work area
// (_NET_WORKAREA, the screen less its panels), else the whole screen.
void work_area(int& width, int& height);
void destroy(Widget w);

enum class Modality { modeless, modal };
// A dialog shell holding an XmBulletinBoard of the given size (pixels) on
// which the fields are placed. The window manager is told what its frame
// offers: a caption and moving, the close box and its menu only with
// close_box; never minimising, maximising or a resize border, which a
// dialog laid out at its one size has no use for. A close request that a
// manager sends all the same reaches on_close_box, whose owner ignores it
// where there is no close box; a minimising that it offers all the same
// (openbox does, to every dialog) takes the dialog alone, never its owner,
// and the dialog comes back at once.
Widget create_popup(Widget owner, std::string_view title, int width,
                    int height, bool close_box, Modality modality);
// x, y: where the dialog's top left goes on the screen; below 0, centred
// over its owner. It is kept wholly on the screen.
void show_popup(Widget board, int x, int y);
// Runs the events until the shown popup is on the screen (at most
// limit_ms), then draws it: for a popup the program computes behind.
void wait_shown(Widget board, int limit_ms);
void hide_popup(Widget board);
// A plain board for child pages (no frame, no caption).
Widget create_board(Widget parent, int x, int y, int width, int height);

// Root window frame: toolbar row on top, work area, status bar below.
struct MainFrame {
  Widget form = nullptr;
  Widget toolbar = nullptr;  // nullptr when the window has none
  Widget work = nullptr;     // XmForm between toolbar and status bar
  Widget status = nullptr;   // nullptr when the window has none
};
MainFrame create_main_frame(Widget window_form, bool with_toolbar,
                            bool with_status);
// Sizes the window so that its work area, between the toolbar and the
// status bar, is width x height, within the room the screen's work area
// leaves (less the window manager's frame, once known): a window that
// cannot be as high is as high as the room, and `scroll_bar` pixels wider
// for the bar its contents then scroll by.
void size_work_area(const MainFrame& frame, int width, int height, int scroll_bar = 0);
// A scrolled window filling a form (the work area): what is put in it
// scrolls where it is larger than the window.
Widget create_scrolled_area(Widget parent);
// The width a scrolled window's vertical bar takes from its contents.
int scroll_bar_room(Widget scroller);

// Toolbars: a row of buttons with pictures from an image strip; separators
// take no picture. A toggle button stays pressed while ticked.
Widget create_toolbar(Widget parent);
Widget toolbar_add_button(Widget toolbar, Pixmap picture, std::string_view label,
                          std::string_view tool_tip, bool toggle,
                          int width, int height, std::function<void()> on_press);
// The face a button with a picture (a toolbar's, a dialog's icon button)
// shows while disabled, pressed or not: Motif's own greying of a picture is
// not drawn on every redraw of a toggle button.
void set_disabled_picture(Widget button, Pixmap picture);
void toolbar_add_separator(Widget toolbar, int height);
void toolbar_set_pressed(Widget button, bool pressed);

// Status bar with parts of the given widths; -1 takes the rest.
void status_set_parts(Widget status, const std::vector<int>& widths);
// The part's window is named "kit:status:<part>" (1-based) and publishes
// its text in KIT_TEXT once realized.
void status_set_text(Widget status, int part, std::string_view text);
// Names and publishes every part (once the window is realized).
void publish_status(Widget status);
std::string status_text(Widget status, int part);

// Split of a work area into a scrolled dialog pane and a graphics side.
struct SplitPanes {
  Widget paned = nullptr;
  Widget dialog_scroller = nullptr;
  Widget dialog_area = nullptr;    // parent for the pane's dialog board
  Widget graphics_side = nullptr;  // XmForm: optional toolbar over the area
  Widget graphics_toolbar = nullptr;
  Widget graphics_area = nullptr;  // XmForm the graphics pane fills
  // The dialog pane's width as the user last left it (the sash), which it
  // takes again whenever the window is resized and there is room for it;
  // what the split last held it at, and the split's width then.
  int panel_width = 0;
  int held_width = 0;
  int split_width = 0;
  int min_graphics_width = 40;
};
// The dialog pane keeps dialog_width (its contents scroll) until
// release_split, after the window is laid out, lets the user widen it.
SplitPanes create_split(Widget work, int dialog_width, bool graphics_toolbar);
void release_split(SplitPanes& panes);
// The dialog pane held at a width until the split is released again; the
// sash between the panes takes split_sash_width pixels.
void set_split_width(SplitPanes& panes, int width);
inline constexpr int split_sash_width = 10;
// The smallest size the window manager lets the user give a top-level
// window (its shell's own area, without the manager's frame), never more
// than the room the screen's work area leaves beside the manager's frame: a
// window larger than that room is made as large as the room, then and
// whenever the manager tells the size of its frame.
void set_minimum_size(Widget shell, int width, int height);
// From now on the dialog pane keeps its present width as the window shrinks
// and grows: the graphics pane gives way first, down to
// min_graphics_width (which the sash respects too), and the dialog pane
// gets back what it gave once the window grows again. A sash the user moves
// sets the width kept. `panes` must outlive the split's widgets.
void keep_panel_width(SplitPanes& panes, int min_graphics_width);
// Adds the toolbar over the graphics area afterwards (once).
Widget add_graphics_toolbar(SplitPanes& panes);

// ---------------------------------------------------------------------------
// Controls
// ---------------------------------------------------------------------------

enum class Align { left, centre, right };

// Sensitivity and visibility of any control.
void set_enabled(Widget w, bool enabled);
bool enabled(Widget w);
void set_shown(Widget w, bool shown);
bool shown(Widget w);
void place(Widget w, int x, int y, int width, int height);

Widget create_label(Widget board, std::string_view text, Align align);
void set_label(Widget label, std::string_view text);
std::string label_text(Widget label);

// A titled frame; fields drawn over it are its siblings on the board.
Widget create_group_box(Widget board, std::string_view title);

Widget create_picture(Widget board, Pixmap picture);

// Single-line text (max_length <= 0: no limit) or number entry. Callbacks:
// on_enter when the user presses Enter, on_edit after every change the user
// makes, on_focus(true/false) when the field gains or loses the keyboard.
struct TextCallbacks {
  std::function<void()> on_enter;
  std::function<void()> on_edit;
  std::function<void(bool gained)> on_focus;
};
Widget create_text_field(Widget board, int max_length, Align align,
                         TextCallbacks callbacks);
// A field's text: the bytes the program gave it, or what the user typed.
// A text with bytes the locale cannot show is shown as the file chooser
// shows a path (shown_path) and reads back to its bytes; any other is shown
// as it is.
std::string text_value(Widget field);
void set_text_value(Widget field, std::string_view text);
// What the field shows.
std::string shown_value(Widget field);
// Whether the user can type into a text, number or spin field. A field that
// takes no input shows no insertion cursor; one that does shows it only
// while it has the focus.
void set_editable(Widget field, bool editable);

// A text field with up and down arrows on its right; on_step gets +1 or -1.
// create_spin_field returns the container; spin_text gives its text field.
Widget create_spin_field(Widget board, Align align, TextCallbacks callbacks,
                         std::function<void(int direction)> on_step);
Widget spin_text(Widget spin);

enum class ButtonLook { plain, default_button, icon };
Widget create_push_button(Widget board, std::string_view text, Pixmap icon,
                          ButtonLook look, std::function<void()> on_press);
// Makes Enter on the board press this button.
void set_default_button(Widget board, Widget button);

enum class CheckLook { plain, text_left, toggle_button, radio };
Widget create_check_box(Widget board, std::string_view text, CheckLook look,
                        std::function<void(bool ticked)> on_toggle);
bool check_value(Widget box);
void set_check_value(Widget box, bool ticked);

// A selection-only drop-down list; positions are 0-based, -1 is none.
Widget create_drop_down(Widget board, const std::vector<std::string>& options,
                        std::function<void(int position)> on_choose);
void set_drop_down_options(Widget list, const std::vector<std::string>& options);
int drop_down_value(Widget list);
void set_drop_down_value(Widget list, int position);

// ---------------------------------------------------------------------------
// Tab control: a row (or several rows, when it wraps) of tab buttons over a
// frame that shows one page board at a time.
// ---------------------------------------------------------------------------

struct TabStyle {
  bool wrap = false;        // tabs break onto further rows
  bool as_buttons = false;  // tabs drawn as raised push buttons
};
// Created with no pages; add_tab_page returns the board of the new page.
// on_select gets the 0-based page the user clicked (enabled tabs only);
// the owner decides whether to show it with set_tab.
Widget create_tab_control(Widget board, TabStyle style,
                          std::function<void(int page)> on_select);
Widget add_tab_page(Widget tabs, std::string_view caption);
int tab_count(Widget tabs);
int current_tab(Widget tabs);
void set_tab(Widget tabs, int page);
void set_tab_enabled(Widget tabs, int page, bool enabled);
Widget tab_button(Widget tabs, int page);
Widget tab_page(Widget tabs, int page);
// Lays the tab rows and pages out in the control's current size; call after
// placing the control or adding pages.
void layout_tabs(Widget tabs);

// ---------------------------------------------------------------------------
// Grid: a table drawn on a drawing area, with a header row, an optional
// row-label column and scroll bars; one editor widget moves to the cell
// being edited, so a grid of any size costs a handful of widgets. Columns
// and rows are 1-based; the source answers what each cell shows.
// ---------------------------------------------------------------------------

enum class CellLook { check, toggle, text, number, menu };

struct GridCell {
  std::string text;   // text and number cells
  bool ticked = false;
  int option = -1;    // menu cells, 0-based, -1 none
  bool enabled = true;
  bool read_only = false;
  int foreground = -1, background = -1;
};

// A grid publishes what it shows on its window as the property KIT_CELLS,
// one line per visible cell: "column row x y width height text", the
// rectangle in pixels of the grid's window; headers are row 0, row labels
// column 0, a box "1" when ticked and "0" when not.
struct GridSource {
  std::function<int()> columns;
  std::function<int()> rows;
  std::function<int()> label_width;  // pixels, 0 no row labels
  std::function<std::string(int column)> header;
  std::function<int(int column)> width;  // pixels
  std::function<CellLook(int column)> look;
  std::function<Align(int column)> align;
  std::function<std::vector<std::string>(int column)> options;
  std::function<std::string(int row)> row_label;
  std::function<GridCell(int column, int row)> cell;
};

struct GridCallbacks {
  // confirm: Enter (true) or the editor left without it (false).
  std::function<void(int column, int row, const std::string& text, bool confirm)> on_edit;
  std::function<void(int column, int row)> on_tick;
  std::function<void(int column, int row, int option)> on_choose;  // 0-based
  std::function<void(int column, int row)> on_focus;
  // Tab takes the keyboard out of the grid (after the editor's text, when
  // it was open, has gone to on_edit).
  std::function<void()> on_leave;
};

Widget create_grid(Widget board, GridSource source, GridCallbacks callbacks);
// Marks the grid changed (layout or cells): it is drawn once, with its
// scroll bars, however many changes came before, when the event loop next
// runs (process_one, process_pending, run_until) or draw_pending_grids is
// called. Its KIT_CELLS are published as it is drawn.
void grid_refresh(Widget grid);
void draw_pending_grids();
// The pixel rectangle of a cell within the grid's window (after scrolling);
// false when the cell is not in view.
bool grid_cell_rect(Widget grid, int column, int row, int& x, int& y, int& width, int& height);

// ---------------------------------------------------------------------------
// Graphics pane: an XmDrawingArea with a backing pixmap. Exposes are served
// from the pixmap, so the pane repaints itself while the program is busy.
// ---------------------------------------------------------------------------

struct PointerEvent {
  int x = 0;
  int y = 0;
  int button = 0;  // 1 left, 2 middle, 3 right; 0 for motion
  bool pressed = false;
};
struct PaneCallbacks {
  std::function<void(const PointerEvent&)> on_button;
  std::function<void(const PointerEvent&)> on_motion;
  std::function<void(unsigned long keysym, int x, int y)> on_key;
  std::function<void(int width, int height)> on_resize;
};
Widget create_graphics_pane(Widget parent, int background_rgb,
                            PaneCallbacks callbacks);
// Draws into the backing pixmap with cairo (a context on the pixmap, its
// width and height in pixels), then shows the pixmap.
void pane_draw(Widget pane, const std::function<void(cairo_t* cr, int width, int height)>& draw);
// Copies the backing pixmap to the screen.
void pane_refresh(Widget pane);
// Rubber band: a rectangle from (x0, y0), drawn in the colour rgb over the
// pane's picture, follows the pointer until a button is released (true,
// end point in x1, y1) or Escape is pressed (false). A release where the
// band has no width or no height (a click) counts as cancelled.
bool rubber_band(Widget pane, int x0, int y0, int& x1, int& y1, int rgb = 0x00ff00);

// ---------------------------------------------------------------------------
// Common dialogs. Each runs its own event loop until answered.
// ---------------------------------------------------------------------------

enum class BoxIcon { none, information, warning, error, question };
enum class BoxButtons { ok, ok_cancel, yes_no, yes_no_cancel };
// The width in pixels of one line of text in a box's font.
int box_text_width(std::string_view text);
// A text field counts its positions in characters of the locale's encoding
// (in a UTF-8 locale the "é" of a folder's name is one position of two
// bytes): the position that follows the first `bytes` bytes of `text`. A
// byte that begins no character of the encoding counts as one.
long text_position(std::string_view text, std::size_t bytes);
// Returns 1 for OK or Yes, 2 for Cancel or No (also for the close box of a
// box without a third button), 3 for the Cancel of Yes/No/Cancel (and its
// close box).
int message_box(Widget owner, std::string_view text, std::string_view title,
                BoxButtons buttons, BoxIcon icon, int default_answer);

struct FileFilter {
  std::string description;
  std::string pattern;
};
struct FileChoice {
  bool accepted = false;
  std::string path;     // as the user left it in the chooser
  int filter = 0;       // 0-based index of the filter shown at the end
};
FileChoice choose_file(Widget owner, std::string_view title,
                       const std::vector<FileFilter>& filters,
                       std::string_view directory, std::string_view name,
                       bool save);

// Returns false when cancelled; rgb keeps the old colour then.
bool choose_colour(Widget owner, std::string_view title, int& rgb);

// Multi-line scrolled text; read_only keeps the user from typing.
Widget create_editor(Widget parent, bool read_only);
void editor_append(Widget editor, std::string_view text);
void editor_insert(Widget editor, long position, std::string_view text);
void set_editor_text(Widget editor, std::string_view text);
std::string editor_text(Widget editor);
long editor_length(Widget editor);

}  // namespace kit_xm

#endif
