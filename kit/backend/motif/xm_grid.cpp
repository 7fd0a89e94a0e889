// Our grid: cells drawn with Xft on a drawing area, scrolled by whole rows
// and columns, edited through one text field (text and number cells) placed
// over the cell, or the list a drop-down list opens (menu cells) under it.
// Tick cells toggle on a click.
//
// The grid is a stop of the keyboard's Tab order like any field: with the
// focus it frames its current cell, which the arrow keys (and Page Up and
// Down, Home, End) move; Space ticks a tick cell; Enter, F2 or a typed
// character opens the editor on a text or number cell (a character replaces
// the text), and Enter there confirms and gives the focus back to the grid;
// Enter, F2 or Space opens a menu cell's list, whose keys are a drop-down
// list's.
// A column is never narrower than its header.
//
// The program's writes only mark a grid: a page written cell by cell (a
// data set of 100,000 points) is drawn once, its visible cells only, when
// the program next waits for the user or the event loop runs, and an expose
// meanwhile is served from the picture last drawn.
#include "xm_internal.h"

#include <X11/Xft/Xft.h>
#include <X11/keysym.h>
#include <Xm/DrawingA.h>
#include <Xm/Form.h>
#include <Xm/ScrollBar.h>
#include <Xm/TextF.h>

#include <algorithm>
#include <string>
#include <unordered_map>
#include <utility>

namespace kit_xm {
namespace {

using internal::add_callback;

struct Grid;
// Grids marked since they were last drawn, in the order marked.
std::vector<Grid*> pending;
// Each grid by the form create_grid returns: a page written cell by cell
// marks its grid once a cell, so the lookup is a hash, not a widget search
// by name.
std::unordered_map<Widget, Grid*> by_form;

struct Grid {
  ~Grid() {
    pending.erase(std::remove(pending.begin(), pending.end(), this), pending.end());
    by_form.erase(form);
    if (dpy == nullptr) return;
    if (font != nullptr) XftFontClose(dpy, font);
    if (buffer != 0) XFreePixmap(dpy, buffer);
    if (gc != nullptr) XFreeGC(dpy, gc);
  }
  GridSource src;
  GridCallbacks cb;
  Display* dpy = nullptr;
  Widget form = nullptr, area = nullptr, hbar = nullptr, vbar = nullptr, editor = nullptr;
  int top_row = 1, left_column = 1;
  int row_height = 20, header_height = 22;
  int edit_column = 0, edit_row = 0;
  int cursor_column = 0, cursor_row = 0;  // the keyboard's cell, 0 none yet
  bool focused = false;
  bool tabbed_out = false;  // Tab in the editor: closing it leaves the grid
  bool marked = false;  // changed since last drawn
  bool bar_pending = false;  // the column bar is to come or go
  XftFont* font = nullptr;
  Pixmap buffer = 0;
  int buffer_w = 0, buffer_h = 0;
  GC gc = nullptr;
};

Grid* grid_of(Widget w) { return internal::attached<Grid>(w); }

int count(const std::function<int()>& f) { return f ? std::max(0, f()) : 0; }

void fill(Grid& g, int rgb, int x, int y, int w, int h) {
  XSetForeground(g.dpy, g.gc, rgb_pixel(rgb));
  XFillRectangle(g.dpy, g.buffer, g.gc, x, y, unsigned(std::max(0, w)), unsigned(std::max(0, h)));
}

void frame(Grid& g, int rgb, int x, int y, int w, int h) {
  XSetForeground(g.dpy, g.gc, rgb_pixel(rgb));
  XDrawRectangle(g.dpy, g.buffer, g.gc, x, y, unsigned(std::max(0, w)), unsigned(std::max(0, h)));
}

void text(Grid& g, XftDraw* d, const std::string& s, int x, int y, int w, int h, Align align,
          int rgb) {
  if (s.empty() || g.font == nullptr) return;
  const int width = internal::xft_text_width(g.dpy, g.font, s);
  int tx = x + 3;
  if (align == Align::right) tx = x + w - 3 - width;
  if (align == Align::centre) tx = x + (w - width) / 2;
  int ty = y + (h + g.font->ascent - g.font->descent) / 2;
  XRectangle clip{short(x + 1), short(y), static_cast<unsigned short>(std::max(0, w - 2)),
                  static_cast<unsigned short>(std::max(0, h))};
  XftDrawSetClipRectangles(d, 0, 0, &clip, 1);
  XftColor c;
  internal::xft_colour(g.dpy, rgb, c);
  XftDrawStringUtf8(d, &c, g.font, tx, ty, reinterpret_cast<const FcChar8*>(s.data()), int(s.size()));
  XftDrawSetClip(d, nullptr);
}

int label_width(Grid& g) { return g.src.label_width ? std::max(0, g.src.label_width()) : 0; }

int text_width(Grid& g, const std::string& s) { return internal::xft_text_width(g.dpy, g.font, s); }

// The table's width, widened to show the header whole.
int column_width(Grid& g, int c) {
  int w = g.src.width ? std::max(8, g.src.width(c)) : 60;
  if (g.src.header) w = std::max(w, text_width(g, g.src.header(c)) + 8);
  return w;
}

// One published line: column, row, the cell's rectangle in the grid's
// window, and the text shown.
void publish_line(std::string& out, int column, int row, int x, int y, int w, int h, const std::string& shown) {
  out += std::to_string(column) + " " + std::to_string(row) + " " + std::to_string(x) + " " + std::to_string(y) +
         " " + std::to_string(w) + " " + std::to_string(h) + " " + shown + "\n";
}

void set_bars(Grid& g);

// A cell's rectangle in the grid's window when the cell is scrolled into
// view (it may reach past the window's edge).
bool cell_box(Grid& g, int column, int row, int& x, int& y, int& w, int& h) {
  if (column < g.left_column || row < g.top_row || column < 1 || row < 1) return false;
  x = label_width(g);
  for (int c = g.left_column; c < column; ++c) x += column_width(g, c);
  w = column_width(g, column);
  y = g.header_height + (row - g.top_row) * g.row_height;
  h = g.row_height;
  int width = 0, height = 0;
  widget_size(g.area, width, height);
  return x < width && y < height;
}

void draw(Widget w) {
  Grid* gp = grid_of(w);
  if (gp == nullptr || !XtIsRealized(w)) return;
  Grid& g = *gp;
  if (g.marked) {
    g.marked = false;
    pending.erase(std::remove(pending.begin(), pending.end(), gp), pending.end());
    set_bars(g);
  }
  int width = 0, height = 0;
  widget_size(w, width, height);
  width = std::max(1, width);
  height = std::max(1, height);
  int screen = DefaultScreen(g.dpy);
  if (g.buffer == 0 || g.buffer_w != width || g.buffer_h != height) {
    if (g.buffer != 0) XFreePixmap(g.dpy, g.buffer);
    g.buffer = XCreatePixmap(g.dpy, RootWindow(g.dpy, screen), unsigned(width), unsigned(height),
                             unsigned(DefaultDepth(g.dpy, screen)));
    g.buffer_w = width;
    g.buffer_h = height;
  }
  if (g.gc == nullptr) g.gc = XCreateGC(g.dpy, g.buffer, 0, nullptr);
  XftDraw* d = XftDrawCreate(g.dpy, g.buffer, DefaultVisual(g.dpy, screen),
                             DefaultColormap(g.dpy, screen));
  const int grey = 0xd0d0d0, line = 0x909090, white = 0xffffff, black = 0;
  fill(g, 0xe8e8e8, 0, 0, width, height);
  int columns = count(g.src.columns), rows = count(g.src.rows);
  int lw = label_width(g);
  fill(g, grey, 0, 0, width, g.header_height);
  if (lw > 0) fill(g, grey, 0, 0, lw, height);
  // What is visible is published on the grid's window (KIT_CELLS), as
  // fields publish their text: headers as row 0, row labels as column 0.
  std::string published;
  int x = lw;
  for (int c = g.left_column; c <= columns && x < width; ++c) {
    int cw = column_width(g, c);
    const std::string header = g.src.header ? g.src.header(c) : "";
    text(g, d, header, x, 0, cw, g.header_height, Align::centre, black);
    publish_line(published, c, 0, x, 0, cw, g.header_height, header);
    frame(g, line, x, 0, cw, g.header_height);
    CellLook look = g.src.look ? g.src.look(c) : CellLook::text;
    Align align = g.src.align ? g.src.align(c) : Align::left;
    std::vector<std::string> options;
    if (look == CellLook::menu && g.src.options) options = g.src.options(c);
    int y = g.header_height;
    for (int r = g.top_row; r <= rows && y < height; ++r) {
      GridCell cell = g.src.cell ? g.src.cell(c, r) : GridCell{};
      int bg = cell.background >= 0 ? cell.background : cell.enabled ? white : 0xe0e0e0;
      int fg = cell.foreground >= 0 ? cell.foreground : cell.enabled ? black : 0x808080;
      fill(g, bg, x, y, cw, g.row_height);
      frame(g, line, x, y, cw, g.row_height);
      // What the cell shows: its text, the chosen entry, or "1"/"0" for a box.
      std::string shown = cell.text;
      if (look == CellLook::check || look == CellLook::toggle) shown = std::string(1, cell.ticked ? '1' : '0');
      if (look == CellLook::menu)
        shown = cell.option >= 0 && cell.option < int(options.size()) ? options[std::size_t(cell.option)]
                                                                      : std::string();
      publish_line(published, c, r, x, y, cw, g.row_height, shown);
      int box = std::min(11, g.row_height - 6);
      int bx = x + (cw - box) / 2, by = y + (g.row_height - box) / 2;
      switch (look) {
        case CellLook::check:
          fill(g, white, bx, by, box, box);
          frame(g, fg, bx, by, box, box);
          if (cell.ticked) {
            XSetForeground(g.dpy, g.gc, rgb_pixel(fg));
            XDrawLine(g.dpy, g.buffer, g.gc, bx + 2, by + box / 2, bx + box / 2, by + box - 2);
            XDrawLine(g.dpy, g.buffer, g.gc, bx + box / 2, by + box - 2, bx + box - 2, by + 2);
          }
          break;
        case CellLook::toggle:
          fill(g, cell.ticked ? 0xa0a0a0 : grey, x + 2, y + 2, cw - 4, g.row_height - 4);
          frame(g, cell.ticked ? black : white, x + 2, y + 2, cw - 5, g.row_height - 5);
          break;
        case CellLook::menu: {
          text(g, d, shown, x, y, cw - 10, g.row_height, align, fg);
          XPoint tri[3] = {{short(x + cw - 10), short(y + 8)},
                           {short(x + cw - 4), short(y + 8)},
                           {short(x + cw - 7), short(y + 12)}};
          XSetForeground(g.dpy, g.gc, rgb_pixel(line));
          XFillPolygon(g.dpy, g.buffer, g.gc, tri, 3, Convex, CoordModeOrigin);
          break;
        }
        case CellLook::text:
        case CellLook::number:
          text(g, d, cell.text, x, y, cw, g.row_height, align, fg);
          break;
      }
      y += g.row_height;
    }
    x += cw;
  }
  if (lw > 0) {
    int y = g.header_height;
    for (int r = g.top_row; r <= rows && y < height; ++r) {
      const std::string label = g.src.row_label ? g.src.row_label(r) : "";
      text(g, d, label, 0, y, lw, g.row_height, Align::left, black);
      publish_line(published, 0, r, 0, y, lw, g.row_height, label);
      frame(g, line, 0, y, lw, g.row_height);
      y += g.row_height;
    }
  }
  int fx = 0, fy = 0, fw = 0, fh = 0;
  if (g.focused && cell_box(g, g.cursor_column, g.cursor_row, fx, fy, fw, fh)) {
    frame(g, black, fx, fy, fw, fh);
    frame(g, black, fx + 1, fy + 1, fw - 2, fh - 2);
  }
  XftDrawDestroy(d);
  XCopyArea(g.dpy, g.buffer, XtWindow(w), g.gc, 0, 0, unsigned(width), unsigned(height), 0, 0);
  publish_property(XtParent(w), "KIT_CELLS", published);
  publish_property(XtParent(w), "KIT_CURSOR",
                   g.focused ? std::to_string(g.cursor_column) + " " + std::to_string(g.cursor_row) : "");
}

// The horizontal bar shows only when the columns are wider than the grid:
// a grid whose columns all fit gives its height to the rows (the Isotherm
// Dialog's five rows fit only so). The choice is the form's, whose size
// the bar does not change, so that it settles at once.
bool column_bar_needed(Grid& g) {
  int form_w = 0, form_h = 0;
  widget_size(g.form, form_w, form_h);
  int vbar_w = 0, vbar_h = 0;
  widget_size(g.vbar, vbar_w, vbar_h);
  int wide = label_width(g);
  for (int c = 1, columns = count(g.src.columns); c <= columns; ++c) wide += column_width(g, c);
  return g.left_column > 1 || wide > form_w - vbar_w;
}

void place_column_bar(Grid& g) {
  const bool needed = column_bar_needed(g);
  if (needed == (XtIsManaged(g.hbar) == True)) return;
  int hbar_w = 0, hbar_h = 0;
  widget_size(g.hbar, hbar_w, hbar_h);
  if (needed) {
    XtManageChild(g.hbar);
    XtVaSetValues(g.vbar, XmNbottomOffset, hbar_h, nullptr);
    XtVaSetValues(g.area, XmNbottomAttachment, XmATTACH_WIDGET, XmNbottomWidget, g.hbar, nullptr);
  } else {
    // Nothing is attached to the bar when it goes.
    XtVaSetValues(g.area, XmNbottomAttachment, XmATTACH_FORM, nullptr);
    XtVaSetValues(g.vbar, XmNbottomOffset, 0, nullptr);
    XtUnmanageChild(g.hbar);
  }
}

// The bar comes or goes once the form's layout that asked for it is over:
// the form lays out its children afresh from the changes, which it drops
// when they come while it lays them out (a resize of the cells).
void show_column_bar(Grid& g) {
  if (g.bar_pending || column_bar_needed(g) == (XtIsManaged(g.hbar) == True)) return;
  g.bar_pending = true;
  Widget form = g.form;
  after(1, [form] {
    const auto found = by_form.find(form);
    if (found == by_form.end()) return;  // the grid has gone meanwhile
    Grid& grid = *found->second;
    grid.bar_pending = false;
    place_column_bar(grid);
  });
}

void set_bars(Grid& g) {
  show_column_bar(g);
  int width = 0, height = 0;
  widget_size(g.area, width, height);
  int rows = count(g.src.rows), columns = count(g.src.columns);
  int visible_rows = std::max(1, (height - g.header_height) / g.row_height);
  int visible_columns = 0;
  for (int c = g.left_column, x = label_width(g); c <= columns && x < width; ++c, ++visible_columns)
    x += column_width(g, c);
  visible_columns = std::max(1, visible_columns);
  g.top_row = std::clamp(g.top_row, 1, std::max(1, rows - visible_rows + 1));
  g.left_column = std::clamp(g.left_column, 1, std::max(1, columns));
  auto configure = [](Widget bar, int total, int visible, int first) {
    total = std::max(total, 1);
    visible = std::clamp(visible, 1, total);
    internal::Quiet hush;
    XtVaSetValues(bar, XmNminimum, 0, XmNmaximum, total, XmNsliderSize, visible, XmNvalue,
                  std::clamp(first - 1, 0, total - visible), XmNpageIncrement, visible, nullptr);
  };
  configure(g.vbar, rows, visible_rows, g.top_row);
  configure(g.hbar, columns, visible_columns, g.left_column);
}

// The cells take the focus themselves only while the editor is no stop of
// the Tab order (Motif passes the focus to a drawing area's traversable
// child, managed or not).
void set_editor_traversal(Grid& g, bool on) {
  XtVaSetValues(g.editor, XmNtraversalOn, on ? True : False, nullptr);
}

// Leaves the editor: its text goes to the owner, confirmed or not.
void close_editor(Grid& g, bool confirm) {
  if (g.edit_column == 0) return;
  int c = g.edit_column, r = g.edit_row;
  g.edit_column = g.edit_row = 0;
  char* s = XmTextFieldGetString(g.editor);
  std::string value = s != nullptr ? s : "";
  XtFree(s);
  XtUnmanageChild(g.editor);
  set_editor_traversal(g, false);
  if (g.cb.on_edit) g.cb.on_edit(c, r, value, confirm);
  if (std::exchange(g.tabbed_out, false) && g.cb.on_leave) g.cb.on_leave();
  draw(g.area);
}

bool is_tab(KeySym sym) { return sym == XK_Tab || sym == XK_ISO_Left_Tab || sym == XK_KP_Tab; }

bool hit(Grid& g, int px, int py, int& column, int& row, int& cx, int& cy, int& cw) {
  int columns = count(g.src.columns), rows = count(g.src.rows);
  if (py < g.header_height) return false;
  row = g.top_row + (py - g.header_height) / g.row_height;
  cy = g.header_height + (row - g.top_row) * g.row_height;
  if (row > rows) return false;
  int x = label_width(g);
  if (px < x) return false;
  for (int c = g.left_column; c <= columns; ++c) {
    int w = column_width(g, c);
    if (px < x + w) {
      column = c;
      cx = x;
      cw = w;
      return true;
    }
    x += w;
  }
  return false;
}

// Opens the list of a menu cell under it, the cell's choice highlighted; the
// cell takes what the user chooses there. opening: the press or key that
// opened it.
void open_cell_list(Grid& g, const XEvent* opening, int column, int row) {
  internal::ChoiceRequest r;
  r.face = g.area;
  int cw = 0, ch = 0;
  if (!cell_box(g, column, row, r.x, r.y, cw, ch)) return;
  r.width = cw;
  r.height = ch;
  r.options = g.src.options ? g.src.options(column) : std::vector<std::string>{};
  r.current = g.src.cell ? g.src.cell(column, row).option : -1;
  Widget area = g.area;
  r.on_choose = [area, column, row](int chosen) {
    Grid* gp = grid_of(area);
    if (gp == nullptr) return;
    if (gp->cb.on_choose) gp->cb.on_choose(column, row, chosen);
    if (grid_of(area) != nullptr) draw(area);
  };
  internal::open_choice_list(std::move(r), opening);
}

// Opens the editor over a cell with a text, taking the focus.
void open_editor(Grid& g, int column, int row, const std::string& text) {
  int cx = 0, cy = 0, cw = 0, ch = 0;
  if (!cell_box(g, column, row, cx, cy, cw, ch)) return;
  g.edit_column = column;
  g.edit_row = row;
  g.tabbed_out = false;
  g.cursor_column = column;
  g.cursor_row = row;
  {
    internal::Quiet hush;
    XmTextFieldSetString(g.editor, const_cast<char*>(text.c_str()));
  }
  XtVaSetValues(g.editor, XmNx, cx, XmNy, cy, XmNwidth, cw, XmNheight, ch, nullptr);
  set_editor_traversal(g, true);
  XtManageChild(g.editor);
  XmProcessTraversal(g.editor, XmTRAVERSE_CURRENT);
}

void show_cell(Grid& g, int column, int row);

void on_input(Widget w, XtPointer, XtPointer call) {
  auto* cbs = static_cast<XmDrawingAreaCallbackStruct*>(call);
  Grid* gp = grid_of(w);
  if (gp == nullptr || cbs->event == nullptr || cbs->event->type != ButtonPress) return;
  Grid& g = *gp;
  XEvent* e = cbs->event;
  if (e->xbutton.button == 4 || e->xbutton.button == 5) {  // wheel
    close_editor(g, false);
    g.top_row += e->xbutton.button == 4 ? -3 : 3;
    set_bars(g);
    draw(w);
    return;
  }
  int column = 0, row = 0, cx = 0, cy = 0, cw = 0;
  if (!hit(g, e->xbutton.x, e->xbutton.y, column, row, cx, cy, cw)) return;
  close_editor(g, false);
  GridCell cell = g.src.cell ? g.src.cell(column, row) : GridCell{};
  if (!cell.enabled) return;
  // The clicked cell is the keyboard's too.
  g.cursor_column = column;
  g.cursor_row = row;
  CellLook look = g.src.look ? g.src.look(column) : CellLook::text;
  if (look != CellLook::text && look != CellLook::number) XmProcessTraversal(w, XmTRAVERSE_CURRENT);
  switch (look) {
    case CellLook::check:
    case CellLook::toggle:
      if (g.cb.on_tick) g.cb.on_tick(column, row);
      break;
    case CellLook::menu:
      if (g.cb.on_focus) g.cb.on_focus(column, row);
      draw(w);
      open_cell_list(g, e, column, row);
      return;
    case CellLook::text:
    case CellLook::number: {
      if (g.cb.on_focus) g.cb.on_focus(column, row);
      if (cell.read_only) break;
      // A cell shown in part (the last row at the grid's bottom edge) comes
      // into view first: the editor opens over the whole cell, where the
      // user sees what is typed, and not behind the bar.
      const int top = g.top_row, left = g.left_column;
      show_cell(g, column, row);
      int bx = 0, by = 0, bw = 0, bh = 0;
      if (!cell_box(g, column, row, bx, by, bw, bh)) break;
      open_editor(g, column, row, cell.text);
      // The text cursor goes where the click fell in the cell, as in any
      // text field.
      const bool moved = g.top_row != top || g.left_column != left;
      XmTextFieldSetInsertionPosition(
          g.editor, moved ? XmTextFieldGetLastPosition(g.editor)
                          : XmTextFieldXYToPos(g.editor, static_cast<Position>(e->xbutton.x - cx),
                                               static_cast<Position>(e->xbutton.y - cy)));
      break;
    }
  }
  draw(w);
}

// The rows that show whole.
int visible_rows(Grid& g) {
  int width = 0, height = 0;
  widget_size(g.area, width, height);
  return std::max(1, (height - g.header_height) / g.row_height);
}

// Scrolls the grid so that a cell shows whole (or from its left edge, when
// it is wider than the grid).
void show_cell(Grid& g, int column, int row) {
  const int shown_rows = visible_rows(g);
  if (row < g.top_row) g.top_row = row;
  if (row >= g.top_row + shown_rows) g.top_row = row - shown_rows + 1;
  if (column < g.left_column) g.left_column = column;
  int width = 0, height = 0;
  widget_size(g.area, width, height);
  // Scrolled right until the cell's right edge shows (or it is the first).
  for (;;) {
    int x = label_width(g);
    for (int c = g.left_column; c <= column; ++c) x += column_width(g, c);
    if (x <= width || g.left_column >= column) break;
    ++g.left_column;
  }
  set_bars(g);
}

// Moves the keyboard's cell, scrolling it into view, and tells the owner.
void move_cursor(Grid& g, int column, int row) {
  const int columns = count(g.src.columns), rows = count(g.src.rows);
  if (columns < 1 || rows < 1) return;
  column = std::clamp(column, 1, columns);
  row = std::clamp(row, 1, rows);
  g.cursor_column = column;
  g.cursor_row = row;
  show_cell(g, column, row);
  if (g.cb.on_focus) g.cb.on_focus(column, row);
  draw(g.area);
}

void on_key(Widget w, XtPointer, XEvent* event, Boolean* go_on) {
  Grid* gp = grid_of(w);
  if (gp == nullptr || event->type != KeyPress) return;
  Grid& g = *gp;
  char typed[8];
  KeySym sym = 0;
  const int n = XLookupString(&event->xkey, typed, sizeof typed, &sym, nullptr);
  // Tab goes on to Motif's traversal; the owner hears first that the
  // keyboard leaves, for it may land where the owner hears of nothing (a
  // box, a list, a button).
  if (is_tab(sym)) {
    if (g.cb.on_leave) g.cb.on_leave();
    return;
  }
  if (g.cursor_column < 1) g.cursor_column = g.left_column;
  if (g.cursor_row < 1) g.cursor_row = g.top_row;
  const int c = g.cursor_column, r = g.cursor_row;
  const int page = visible_rows(g);
  bool handled = true;
  switch (sym) {
    case XK_Up: case XK_KP_Up: move_cursor(g, c, r - 1); break;
    case XK_Down: case XK_KP_Down: move_cursor(g, c, r + 1); break;
    case XK_Left: case XK_KP_Left: move_cursor(g, c - 1, r); break;
    case XK_Right: case XK_KP_Right: move_cursor(g, c + 1, r); break;
    case XK_Page_Up: case XK_KP_Page_Up: move_cursor(g, c, r - page); break;
    case XK_Page_Down: case XK_KP_Page_Down: move_cursor(g, c, r + page); break;
    case XK_Home: case XK_KP_Home: move_cursor(g, 1, r); break;
    case XK_End: case XK_KP_End: move_cursor(g, count(g.src.columns), r); break;
    default: handled = false; break;
  }
  if (handled) {
    *go_on = False;
    return;
  }
  if ((event->xkey.state & (ControlMask | Mod1Mask)) != 0) return;
  GridCell cell = g.src.cell ? g.src.cell(c, r) : GridCell{};
  const CellLook look = g.src.look ? g.src.look(c) : CellLook::text;
  const bool ticks = look == CellLook::check || look == CellLook::toggle;
  const bool edits = look == CellLook::text || look == CellLook::number;
  const bool enter = sym == XK_Return || sym == XK_KP_Enter || sym == XK_F2;
  const bool character = internal::is_typed_character(typed, n);
  if (look == CellLook::menu && (enter || sym == XK_space)) {
    // Return, F2 or Space opens a menu cell's list, as Enter opens a text
    // cell's editor; never the dialog's default button.
    *go_on = False;
    if (!cell.enabled || cell.read_only) return;
    move_cursor(g, c, r);
    open_cell_list(g, event, c, r);
  } else if (ticks && sym == XK_space) {
    *go_on = False;
    // A cell the bars or the wheel took out of view comes back into it: a
    // tick is never given to a cell the user cannot see.
    show_cell(g, c, r);
    if (cell.enabled && !cell.read_only && g.cb.on_tick) g.cb.on_tick(c, r);
    draw(w);
  } else if (edits && (enter || character)) {
    // Enter on a grid never presses the dialog's default button.
    *go_on = False;
    if (!cell.enabled || cell.read_only) return;
    // The cell comes into view first (the bars or the wheel may have taken
    // it out): an editor opens only over a cell that shows.
    move_cursor(g, c, r);
    open_editor(g, c, r, enter ? cell.text : std::string());
    if (character) XtCallActionProc(g.editor, const_cast<char*>("self-insert"), event, nullptr, 0);
    XmTextFieldSetInsertionPosition(g.editor, XmTextFieldGetLastPosition(g.editor));
  }
}

// Tab in the editor leaves the grid: the editor closes as the focus goes
// (unconfirmed, as a click elsewhere closes it), and then the owner hears
// that the grid was left.
void on_editor_key(Widget w, XtPointer, XEvent* event, Boolean*) {
  Grid* gp = grid_of(XtParent(w));
  if (gp == nullptr || event->type != KeyPress) return;
  if (is_tab(XLookupKeysym(&event->xkey, 0))) gp->tabbed_out = true;
}

void on_focus_change(Widget w, XtPointer, XEvent* event, Boolean*) {
  Grid* gp = grid_of(w);
  if (gp == nullptr || (event->type != FocusIn && event->type != FocusOut)) return;
  // The X server tells the window under the pointer when the keyboard
  // comes to or leaves its top window, wherever in that window the
  // keyboard is: such news is the pointer's, not the grid's focus.
  if (event->xfocus.detail == NotifyPointer) return;
  // A grab of the keyboard (the list of a menu cell while it is open, a
  // window manager's while it cycles windows) takes it for its time only:
  // the grid keeps its cell framed. Motif tells of the list's grab as a
  // plain loss of focus.
  if (event->xfocus.mode == NotifyGrab || event->xfocus.mode == NotifyUngrab) return;
  if (event->type == FocusOut && internal::choice_list_open()) return;
  Grid& g = *gp;
  const bool focused = event->type == FocusIn;
  if (focused == g.focused) return;
  g.focused = focused;
  if (focused) {
    // The model's focus follows: the grid (and its cell) is where the user is.
    if (g.cursor_column < 1 || g.cursor_row < 1) {
      g.cursor_column = g.left_column;
      g.cursor_row = g.top_row;
    }
    move_cursor(g, g.cursor_column, g.cursor_row);
    return;
  }
  draw(w);
}

}  // namespace

Widget create_grid(Widget board, GridSource source, GridCallbacks callbacks) {
  // The grid keeps the size it is placed at when a bar comes or goes; it
  // starts with room for its bars, which a form that may not grow needs.
  Widget form = XtVaCreateManagedWidget("grid", xmFormWidgetClass, board, XmNresizePolicy, XmRESIZE_NONE,
                                        XmNwidth, 200, XmNheight, 100, nullptr);
  Widget vbar = XtVaCreateManagedWidget("rows", xmScrollBarWidgetClass, form, XmNorientation,
                                        XmVERTICAL, XmNtopAttachment, XmATTACH_FORM,
                                        XmNrightAttachment, XmATTACH_FORM, XmNbottomAttachment,
                                        XmATTACH_FORM, XmNbottomOffset, 16, XmNwidth, 16, nullptr);
  Widget hbar = XtVaCreateManagedWidget("columns", xmScrollBarWidgetClass, form, XmNorientation,
                                        XmHORIZONTAL, XmNleftAttachment, XmATTACH_FORM,
                                        XmNbottomAttachment, XmATTACH_FORM, XmNrightAttachment,
                                        XmATTACH_FORM, XmNrightOffset, 16, XmNheight, 16, nullptr);
  // The scroll bars are the mouse's: Tab stops at the cells only.
  XtVaSetValues(vbar, XmNtraversalOn, False, nullptr);
  XtVaSetValues(hbar, XmNtraversalOn, False, nullptr);
  Widget area = XtVaCreateManagedWidget(
      "cells", xmDrawingAreaWidgetClass, form, XmNtopAttachment, XmATTACH_FORM, XmNleftAttachment,
      XmATTACH_FORM, XmNrightAttachment, XmATTACH_WIDGET, XmNrightWidget, vbar,
      XmNbottomAttachment, XmATTACH_WIDGET, XmNbottomWidget, hbar, XmNresizePolicy, XmRESIZE_NONE,
      XmNmarginWidth, 0, XmNmarginHeight, 0, XmNtraversalOn, True, XmNnavigationType, XmTAB_GROUP,
      nullptr);
  auto* g = internal::attach(area, new Grid);
  g->dpy = XtDisplay(area);
  g->src = std::move(source);
  g->cb = std::move(callbacks);
  g->form = form;
  by_form[form] = g;
  g->area = area;
  g->hbar = hbar;
  g->vbar = vbar;
  g->font = internal::open_main_font(g->dpy);
  if (g->font != nullptr) {
    g->row_height = g->font->ascent + g->font->descent + 6;
    g->header_height = g->row_height + 2;
  }
  g->editor = XtVaCreateWidget("cellEditor", xmTextFieldWidgetClass, area, XmNmarginHeight, 1,
                               XmNshadowThickness, 1, XmNhighlightThickness, 0, XmNtraversalOn, False, nullptr);
  // Enter confirms the cell as it does a number field: the text is the
  // cell's, then the cell's change is reported; the dialog's default button
  // (an Exit, an OK) is not pressed by it.
  internal::confine_enter(g->editor);
  XtInsertEventHandler(g->editor, KeyPressMask, False, on_editor_key, nullptr, XtListHead);
  internal::keep_out_control_characters(g->editor);
  add_callback(g->editor, XmNactivateCallback, [area](Widget, XtPointer) {
    if (Grid* gp = grid_of(area)) close_editor(*gp, true);
    // The keyboard goes on in the grid, on the cell just confirmed.
    if (grid_of(area) != nullptr) XmProcessTraversal(area, XmTRAVERSE_CURRENT);
  });
  add_callback(g->editor, XmNlosingFocusCallback, [area](Widget, XtPointer) {
    if (Grid* gp = grid_of(area)) close_editor(*gp, false);
  });
  internal::add_callback(area, XmNexposeCallback, [](Widget w, XtPointer) {
    Grid* gp = grid_of(w);
    int width = 0, height = 0;
    widget_size(w, width, height);
    const bool picture = gp != nullptr && gp->buffer != 0 && gp->buffer_w == width && gp->buffer_h == height;
    if (internal::drawing_for_busy_program()) {
      // The last picture, changed or not, while the program works: the
      // cells are read again on the program's thread.
      if (picture) XCopyArea(gp->dpy, gp->buffer, XtWindow(w), gp->gc, 0, 0, unsigned(width), unsigned(height), 0, 0);
      if (gp != nullptr && !picture) grid_refresh(gp->form);
    } else if (picture && !gp->marked) {
      XCopyArea(gp->dpy, gp->buffer, XtWindow(w), gp->gc, 0, 0, unsigned(width), unsigned(height), 0, 0);
    } else {
      draw(w);
    }
  });
  internal::add_callback(area, XmNresizeCallback, [](Widget w, XtPointer) {
    if (Grid* gp = grid_of(w)) set_bars(*gp);
    draw(w);
  });
  XtAddCallback(area, XmNinputCallback, on_input, nullptr);
  XtInsertEventHandler(area, KeyPressMask, False, on_key, nullptr, XtListHead);
  XtAddEventHandler(area, FocusChangeMask, False, on_focus_change, nullptr);
  auto scrolled = [area](bool vertical) {
    return [area, vertical](Widget, XtPointer call) {
      Grid* gp = grid_of(area);
      if (gp == nullptr || internal::quiet()) return;
      close_editor(*gp, false);
      int value = static_cast<XmScrollBarCallbackStruct*>(call)->value;
      (vertical ? gp->top_row : gp->left_column) = value + 1;
      draw(area);
    };
  };
  for (const char* name : {XmNvalueChangedCallback, XmNdragCallback}) {
    add_callback(vbar, name, scrolled(true));
    add_callback(hbar, name, scrolled(false));
  }
  set_bars(*g);
  return form;
}

void grid_refresh(Widget grid) {
  const auto found = by_form.find(grid);
  Grid* g = found != by_form.end() ? found->second : nullptr;
  if (g == nullptr || g->marked) return;
  g->marked = true;
  pending.push_back(g);
}

void draw_pending_grids() {
  // Drawing takes each grid off the list.
  while (!pending.empty()) {
    Grid* g = pending.front();
    if (XtIsRealized(g->area)) {
      draw(g->area);
    } else {
      // Drawn when first exposed.
      pending.erase(pending.begin());
      g->marked = false;
      set_bars(*g);
    }
  }
}

bool grid_cell_rect(Widget grid, int column, int row, int& x, int& y, int& width, int& height) {
  Widget area = XtNameToWidget(grid, "cells");
  Grid* g = area != nullptr ? grid_of(area) : nullptr;
  return g != nullptr && cell_box(*g, column, row, x, y, width, height);
}

}  // namespace kit_xm
