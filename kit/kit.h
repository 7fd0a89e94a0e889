// The GUI kit: windows, dialogs built from the compiled UI tables, fields,
// tab controls, grids, the message loop, common dialogs, the editor window
// and the OS services, under their established operation names.
//
// Form: free functions in namespace `kit` (a program writes `kit::WMessage`
// or puts `using namespace kit;` inside its own namespace). Arguments come in
// the order the callers know; an operation that may fail, or that leaves the
// caller's variable alone on failure, takes its outputs by reference
// (WDialogGetReal(field, value)); a pure conversion or query returns its
// result (IntegerToString(n), WInfoScreen(2)).
//
// Rules every backend keeps (the model in kit/core holds them once):
// - a write by the program never generates a message;
// - a number read that fails sets the error code (WInfoError) and leaves the
//   caller's variable as it was;
// - loading a dialog again restores the state of its table;
// - a field identifier addresses the field of the selected dialog, whatever a
//   field of that id is in another dialog;
// - a confirmed user change (a click on a box or a radio button, a menu
//   choice; Enter in a text or number field that has option 3 on) sends
//   FieldChanged with value 1 = value 2 = the field; focus moving on after an
//   unconfirmed edit sends value 1 = the field left, value 2 = the field
//   entered. A partial number such as "-" is not a confirmed edit.
//
// Field and tab states: 0 disabled, 1 enabled, 2 read-only (shown, not
// editable; grid cells and columns), 3 hidden.
//
// Error codes of WInfoError(1): see the Err* constants below.
//
// Programs include this header and, where they need more, the named public
// headers beside it, never a file inside kit's folders:
// - kit_os.h: files put in place atomically, file headers, the home folder,
//   private temporary files;
// - kit_hardcopy.h: writing a display list to image and vector files;
// - kit_questions.h: message boxes that come back as an answer;
// - kit_headless.h, kit_motif.h: the backends a program's main chooses.
#ifndef KIT_KIT_H
#define KIT_KIT_H

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "res/kit_res.h"

namespace kit {

// ---- Messages ----------------------------------------------------------------

inline constexpr int KeyDown = 1;          // value1 key code
inline constexpr int MenuSelect = 2;       // value1 command id (toolbar button)
inline constexpr int PushButton = 3;       // win dialog, value1 button id (HelpButton: the help key)
inline constexpr int MouseButDown = 4;     // win window, value1 button, gx, gy
inline constexpr int MouseButUp = 5;       // as MouseButDown
inline constexpr int MouseMove = 6;        // win window, gx, gy
inline constexpr int Expose = 7;           // win window
inline constexpr int Resize = 8;           // win window
inline constexpr int CloseRequest = 9;     // win window handle, or the dialog id of a modeless dialog
inline constexpr int FieldChanged = 10;    // win dialog, value1 field left/changed, value2 field entered
inline constexpr int TabChanged = 11;      // win dialog, value1 page left, value2 page entered
inline constexpr int MessageTypeCount = 12;

// The PushButton value of the help key (F1) pressed with the focus in a
// pane or a modeless dialog; win is the outermost dialog holding the field,
// the dialog holding the tab control for a page. In a modal dialog the key
// does nothing.
inline constexpr int HelpButton = 9;

// Key codes: printable keys are their ASCII code; function keys follow.
inline constexpr int KeyF1 = 301;          // F2..F12 are 302..312
inline constexpr int KeyReturn = 13;
inline constexpr int KeyEscape = 27;

// The record a wait fills. cell1/cell2 are packed grid cells (WGridPos) of a
// grid change: the cell left (or changed) and the cell entered.
struct message {
  int win = 0;
  int value1 = 0;
  int value2 = 0;
  int value3 = 0;
  int value4 = 0;
  int cell1 = 0;
  int cell2 = 0;
  int x = 0, y = 0;      // pixels in the window, when the message has a position
  float gx = 0.0f;       // graphics units of the pane, 0..1 from the bottom left
  float gy = 0.0f;
};

// Waits for the next enabled message. Type 0 is never returned.
void WMessage(int& type, message& msg);
// Takes a queued message without waiting; type 0 when there is none.
void WMessagePeek(int& type, message& msg);
// state 1 delivers messages of the type, 0 drops them (queued ones too).
// Delivered at start: KeyDown, MenuSelect, PushButton, MouseButDown, Expose,
// Resize, CloseRequest. Dropped at start: MouseButUp, MouseMove,
// FieldChanged, TabChanged.
void WMessageEnable(int type, int state);

// ---- Errors -----------------------------------------------------------------

inline constexpr int ErrNone = 0;
inline constexpr int ErrDialog = 1;   // dialog not in the tables, not loaded, or none selected
inline constexpr int ErrField = 2;    // no such field in the selected dialog, or wrong kind
inline constexpr int ErrNumber = 3;   // text is not a number
inline constexpr int ErrRange = 4;    // number outside the field's range
inline constexpr int ErrCell = 5;     // grid column or row outside the grid
inline constexpr int ErrOs = 6;       // a file, folder or process operation failed
inline constexpr int ErrWindow = 7;   // no such window
inline constexpr int ErrArgument = 8; // an argument out of its allowed values

// code 1: the last error code, cleared by the call. Any other code: the last
// error code, left in place.
int WInfoError(int code);

// ---- Windows ----------------------------------------------------------------

// Window flags of WindowOpen / WindowOpenChild.
inline constexpr int WinStatusBar = 1;
inline constexpr int WinCloseBox = 2;
inline constexpr int WinResizable = 4;
inline constexpr int WinSizeToDialog = 32;  // the window takes the size of its contents dialog

struct window_options {
  int flags = WinStatusBar | WinCloseBox | WinResizable;
  int x = -1, y = -1;            // -1: the kit places the window
  int width = -1, height = -1;   // -1: the kit's size (or the dialog's)
  std::string title;
  int menu = 0;                  // no program loads a menu
  int dialog = 0;                // dialog shown as the window's contents (loaded if needed)
  int toolbar = 0;
};

// Split flag: the two panes side by side (otherwise one above the other).
inline constexpr int SplitSideBySide = 1024;

struct pane_options {
  std::string title;
  int dialog = 0;   // a pane with a dialog holds it; a pane without one is a graphics pane
  int toolbar = 0;
  int size = -1;    // width (side by side) or height in pixels; -1 the kit's choice
  // A graphics pane: the height in pixels at which the program chose its
  // text sizes. The axes' numbers and titles keep the size in pixels they
  // have at that height on a pane of any height (where they fit); 0: they
  // grow and shrink with the pane.
  int sized_height = 0;
};

// Resets the whole kit (dialogs, windows, queue, enable mask, error code,
// toolbar and status-bar state), installs the message-box and window hooks
// of pelk_io_messages (its boxes and its scrolling text window) and uses the
// backend chosen with use_backend (the program's default, chosen by its main,
// when none was chosen).
void WInitialise();
// Opens the root window (handle 0).
void WindowOpen(const window_options& options);
// Splits the root window into two panes; their handles go to handles[0..1].
void WindowSplit(int flags, const pane_options& first, const pane_options& second,
                 std::array<int, 2>& handles);
// Selects a window for drawing, the editor and WInfoWindow; 0 the root.
void WindowSelect(int handle);
// Opens a child window of the root; its handle (1 or more) goes to handle.
void WindowOpenChild(int& handle, const window_options& options);
void WindowCloseChild(int handle);
// Closes the root window and everything in it.
void WindowClose();
// Of the selected window: 1 width, 2 height, 3 x, 4 y (pixels); 5 its handle.
int WInfoWindow(int code);
// 1 screen width, 2 screen height (pixels), 3 colour depth in bits.
int WInfoScreen(int code);
// widths[i] pixels, -1 the rest of the bar.
void WindowStatusBarParts(int parts, std::span<const int> widths);
void WindowOutStatusBar(int part, std::string_view text);
// 0 the normal pointer, 1 busy, 2 cross-hair, 3 a pointer for reading positions.
void WCursorShape(int shape);
void WFlushBuffer();

// Toolbar buttons by command id. type 1: enabled (1) or disabled (0);
// type 2: ticked (1) or not (0). A toolbar button press never changes its
// own tick: the program does.
void WMenuSetState(int command, int type, int state);
void WMenuGetState(int command, int type, int& state);

// ---- Dialogs ----------------------------------------------------------------

inline constexpr int Modal = 1;
inline constexpr int Modeless = 2;
inline constexpr int SemiModeless = 3;  // shown without waiting; takes all user input while up

// Builds a dialog and, recursively, the pages of its tab controls from the
// tables, and selects it. A dialog already loaded is built afresh.
void WDialogLoad(int id);
// Unloads a dialog and its pages (0: the selected one).
void WDialogUnload(int id = 0);
void WDialogSelect(int id);
// x, y -1 centres; focus 0 leaves the focus to the kit. Modal returns when
// the dialog has ended: by a push button (its id; OK is 1, Cancel 2) or by
// its close box (as Cancel, 2). The dialog stays loaded.
void WDialogShow(int x, int y, int focus, int type);
void WDialogTitle(std::string_view title);
// 1 the button that ended the last modal dialog; 2 the selected dialog;
// 3 the field holding the focus; 4 the answer of the last dialog, message box
// or chooser: 1 OK or Yes, 2 Cancel or No, 3 Cancel of a Yes/No/Cancel box.
int WInfoDialog(int code);

// ---- Fields of the selected dialog -----------------------------------------

// Real format texts: "(F12.4)", "F12.4", "(E12.5)", "(G12.5)"; an empty text
// uses the field's own display format, or the kit's default (7 significant
// digits) when the field has none.
void WDialogPutReal(int field, float value, std::string_view format = {});
void WDialogGetReal(int field, float& value);
void WDialogPutDouble(int field, double value, std::string_view format = {});
void WDialogGetDouble(int field, double& value);
void WDialogPutInteger(int field, int value);
void WDialogGetInteger(int field, int& value);
// Texts of text fields, number fields, and the captions of labels, group
// boxes, buttons, check boxes and radio buttons. A text field keeps at most
// its maximum length.
void WDialogPutString(int field, std::string_view text);
void WDialogGetString(int field, std::string& text);
void WDialogPutCheckBox(int field, int state);
void WDialogGetCheckBox(int field, int& state);
// Selects the given button of its group.
void WDialogPutRadioButton(int field);
// Any button of a group → the 1-based position of the selected button, 0 none.
void WDialogGetRadioButton(int field, int& position);
// Replaces the options of a drop-down list and selects one (1-based, 0 none).
void WDialogPutMenu(int field, std::span<const std::string> options, int count, int selected);
void WDialogPutOption(int field, int option);
void WDialogGetMenu(int field, int& option);
void WDialogGetMenu(int field, int& option, std::string& text);
// Blanks a text or number field or a label, unticks a check box, deselects a
// radio group or a menu, clears every cell of a grid.
void WDialogClearField(int field);
void WDialogFieldState(int field, int state);
// option 3, value 1: the field reports each confirmed edit; 0 stops it.
void WDialogFieldOptions(int field, int option, int value);

// Tab controls, by the tab control's field id; pages by their dialog ids.
void WDialogGetTab(int tab_field, int& page);
void WDialogSetTab(int tab_field, int page);
// 0 disabled, 1 enabled, 3 hidden.
void WDialogTabState(int tab_field, int page, int state);
// The caption of a page's tab.
void WDialogTabCaption(int tab_field, int page, std::string_view caption);

// ---- Grids ------------------------------------------------------------------

enum class cell_kind { check_box, toggle, text, integer, real, menu };

// Column count; columns past the template's take its last column's rules.
void WGridColumns(int grid, int columns);
void WGridRows(int grid, int rows);
// A column's cell kind set at run time; the column keeps its other rules.
void WGridColumnKind(int grid, int column, cell_kind kind);
void WGridLabelColumn(int grid, int column, std::string_view header);
void WGridLabelRow(int grid, int row, std::string_view label);
void WGridStateColumn(int grid, int column, int state);
void WGridStateCell(int grid, int column, int row, int state);
void WGridColourCell(int grid, int column, int row, int foreground, int background);
void WGridPutCellReal(int grid, int column, int row, float value, std::string_view format = {});
void WGridGetCellReal(int grid, int column, int row, float& value);
void WGridPutCellInteger(int grid, int column, int row, int value);
void WGridGetCellInteger(int grid, int column, int row, int& value);
void WGridPutCellString(int grid, int column, int row, std::string_view text);
void WGridGetCellString(int grid, int column, int row, std::string& text);
void WGridPutCellCheckBox(int grid, int column, int row, int state);
void WGridGetCellCheckBox(int grid, int column, int row, int& state);
void WGridPutCellOption(int grid, int column, int row, int option);
void WGridGetCellMenu(int grid, int column, int row, int& option);
void WGridGetCellMenu(int grid, int column, int row, int& option, std::string& text);
// Ticks of rows 1..rows of a check-box column.
void WGridGetCheckBox(int grid, int column, std::span<int> states, int rows);
// A packed cell of a message → its column and row.
void WGridPos(int packed, int& column, int& row);
int WGridPack(int column, int row);
// 1 columns, 2 row-label width, 3 rows, 4 column and 5 row of the current cell.
int WInfoGrid(int grid, int code);

// ---- Common dialogs -----------------------------------------------------------

// Button sets.
inline constexpr int ButtonOK = 0;
inline constexpr int ButtonOKCancel = 1;
inline constexpr int ButtonYesNo = 3;
inline constexpr int ButtonYesNoCancel = 4;
// Icons (the numbers pelk_io_messages uses).
inline constexpr int IconStop = 1;
inline constexpr int IconQuestion = 2;
inline constexpr int IconExclamation = 3;
inline constexpr int IconInformation = 4;

// Modal; the answer goes to WInfoDialog(4).
void WMessageBox(int buttons, int icon, int default_button, std::string_view text,
                 std::string_view title);

// File chooser flags.
inline constexpr int SelectSave = 1;        // a save chooser (else an open chooser)
inline constexpr int SelectChangeDir = 8;   // a confirmed choice moves the current folder to the file's
inline constexpr int SelectAddExt = 32;     // save: a bare name gets the pattern's extension

// filter: pairs "description|pattern|", e.g. "EoS Files|*.eos|". name is the
// initial name in and the chosen path out; blank when cancelled.
// WInfoDialog(4) is 1 on OK, 2 otherwise.
void WSelectFile(std::string_view filter, int flags, std::string& name, std::string_view title);
// The programs' one way to ask for a file name. mode: its first 4 characters
// in any case, "LOAD" an open chooser, "SAVE" a save chooser that adds the
// pattern's extension to a bare new name and asks "Overwrite the file?"
// with the file's path on the next line (Yes and No, No the default,
// titled `title`) for an existing one; any other mode shows nothing. A
// confirmed choice moves the current folder to the file's.
// path: the chosen file, blank when cancelled or the overwrite refused.
void selecting_file(std::string_view filter, std::string& path, std::string_view mode, std::string_view title);
// Colour chooser on an RGB integer (red + 256 green + 65536 blue); the colour
// is left alone when cancelled. WInfoDialog(4) as for WSelectFile.
void WSelectColour(int& rgb);

// ---- Graphics -------------------------------------------------------------------
//
// Drawing goes to the selected window (WindowSelect) and is recorded in its
// display list (kit/gfx/display_list.h), which the display shows and
// repaints by itself (expose, resize) and which hard copy and tests read.
// Coordinates:
// - the drawing area (IGrArea) is given in fractions of the window, 0..1
//   from the bottom left; graphics units run 0..1 across it. Text positions
//   and heights and the mouse positions of messages (gx, gy) are graphics
//   units;
// - the presentation-graphics area (IPgArea) is given in graphics units;
//   IPgUnits sets the plot units it spans (an inverted pair mirrors the
//   axis). Series are drawn in plot units.
// Units with a limit pair of zero width or not finite map nothing: series
// and scale numbers of such an axis are not drawn; the frame, titles,
// labels and keys are. Points that are not finite are left out (a line
// breaks there); a count beyond the arrays draws what the arrays hold.
// Texts are UTF-8; a byte that is not part of valid UTF-8 stands for its
// ISO 8859-1 character (a lone 197 is "Å"). Trailing blanks of texts are
// dropped. Bad arguments set ErrArgument and change nothing; drawing with
// no window open sets ErrWindow.

// Colour model: only 24 (colours are red + 256 green + 65536 blue).
void IGrColourModel(int model);
// The drawing colour by name: black, white, red, green, blue, yellow, cyan,
// magenta, grey (any case); others ErrArgument.
void IGrColour(std::string_view name);
void IGrColourN(int rgb);
// The drawing area in window fractions (x1 < x2, y1 < y2); the whole window
// until set.
void IGrArea(float x1, float y1, float x2, float y2);
// Clears the drawing area to white: what lies inside it leaves the display
// list (an item lies inside when its clip does, or the points it is drawn
// through do, a text's anchor for a text; a stroke or a text reaching a
// little beyond goes with it).
void IGrAreaClear();
// Clears the whole window: its display list is emptied.
void WindowClear();

// Fonts: 101 Courier, 102 Helvetica, 103 Times (others Helvetica); styles
// 0 normal, 1 bold, 2 italic, 3 bold italic. width and height in graphics
// units; the width is the average character width (text option 3 = 1), or
// taken from the font (option 3 = 2, or width 0).
void WGrTextFont(int font, int style, float width, float height);
// The text height alone (key texts, and the marker size of scatter plots).
void WGrTextHeight(float height);
// option 3: 1 characters as wide as WGrTextFont's width, 2 the font's own
// width. Other options ErrArgument.
void WGrTextOptions(int option, int value);
inline constexpr int TextLeft = 0;
inline constexpr int TextCentre = 1;
inline constexpr int TextRight = 2;
// A text with its baseline at (x, y), graphics units, in the current font
// and colour; justify TextLeft, TextCentre or TextRight about x.
void WGrTextString(float x, float y, std::string_view text, int justify = TextLeft);

// ---- Presentation graphics ----------------------------------------------------

// The plot area in graphics units (x1 < x2, y1 < y2).
void IPgArea(float x1, float y1, float x2, float y2);
// "P" clips the series to the plot area, "G" to the drawing area, "N" not
// at all. The frame, scales, titles and keys are never clipped.
void IPgClipRectangle(std::string_view where);
inline constexpr int PlotHistogram = 1;
inline constexpr int PlotLine = 6;     // lines through x-y pairs
inline constexpr int PlotScatter = 7;
inline constexpr int PlotBarsFromZero = 512;  // option: histogram bars rise from 0, not from the lower limit
// Starts a plot: its type, number of sets and of values per set; every set
// style goes back to the default. The units stay as they were. layout is
// taken and not used.
void IPgNewPlot1(int type, int sets, int values, int options = 0, int layout = 1);
// The plot units spanned by the plot area: (x1, y1) at its bottom left,
// (x2, y2) at its top right. Kept across plots.
void IPgUnits(float x1, float y1, float x2, float y2);
// Style of a set (1-based) of the current plot:
// - symbol: line plots the line style (-1 none, 0 solid, 1 dotted,
//   2 dashed, 3 dot-dash); scatter plots the marker (-1 none, 1 plus,
//   2 cross, 3 square, 4 triangle, 5 diamond, 14 or any other a circle),
//   drawn open, as high as the current text height;
// - fill: histograms, 0 hollow bars, else filled;
// - line: taken and not used;
// - colour: lines and bar fills; colour2: markers and bar outlines;
// - pitch: line width 1-3.
void IPgStyle(int set, int symbol, int fill, int line, int colour, int colour2, int pitch = 1);
// Series of the current plot. Arrays hold the sets one after another, each
// of the plot's count of values. A value equal to the missing value (Y)
// is left out.
void IPgXYPairs(std::span<const float> x, std::span<const float> y);
void IPgScatterPlot(std::span<const float> x, std::span<const float> y);
// Bars from (x1, y1) to (x2, y2), in the current colour.
void IPgErrorBarsXY(std::span<const float> x1, std::span<const float> y1, std::span<const float> x2,
                    std::span<const float> y2);
// Bar i (1-based) at X = i, or at X = x(i), from the lower Y limit (from 0
// with PlotBarsFromZero) to y(i); 0.8 of the closest spacing wide.
void IPgHistogram(std::span<const float> y);
void IPgHistogram(std::span<const float> x, std::span<const float> y);
// 1 (the default) outlines bars in colour2, 0 does not.
void IPgStyleOutline(int on);
void IPgMissingData(float value);
void IPgMissingData();  // no missing value
// Decimals of the scale numbers; -1 (the default) from the tick step.
void IPgDecimalPlaces(int decimals);
// A key entry: the set's line, marker or bar (by the plot's type) left of
// the text, which starts at (x, y), fractions of the plot area; in the
// set's colour and the current text height.
void IPgKeySingle(int set, float x, float y, std::string_view text);
// Distance of the title above the plot area, in title text heights.
void IPgTitlePos(float pos);
// pos "L", "C" or "R": the title left-aligned, centred or right-aligned
// over the plot area; blank: none.
void IPgTitle(std::string_view text, std::string_view pos);
// The frame of the plot area, in the current colour.
void IPgBorder();
// mode 0: the axis and its ticks on the plot area's edge (the default); 1: at
// the given value of the other axis (plot units), kept within the area.
void IPgXTickPos2(int mode, float y);
void IPgYTickPos2(int mode, float x);
// Tick lengths, 1.0 the standard length (1.5 % of the window's height).
void IPgXTickLength(float length);
void IPgYTickLength(float length);
// Gap between the axis and its numbers: X in text heights, Y in widths of
// the digit 0.
void IPgXScalePos(float pos);
void IPgYScalePos(float pos);
// Scales at nice steps (1, 2, 5 x 10^k, 4-10 ticks): options "I" ticks
// inwards, "O" outwards, "N" numbers (X under the axis, Y left of it), in
// the current font and colour.
void IPgXScale(std::string_view options);
void IPgYScaleLeft(std::string_view options);
// Gap between the numbers and the axis title, in title text heights.
void IPgXLabelPos(float pos);
void IPgYLabelPos(float pos);
// pos "L", "C", "R" along the axis; blank: none.
void IPgXLabel(std::string_view text, std::string_view pos);
// pos: first T, C or B (top, centre, bottom of the axis); then V (upright
// letters stacked), R (rotated, reading down) or 9 (rotated, reading up).
// Blank: none.
void IPgYLabelLeft(std::string_view text, std::string_view pos);
// Graphics units to plot units. An axis whose units map nothing gives its
// lower limit and sets ErrArgument.
void IPgUnitsFromGrUnits(float gx, float gy, float& x, float& y);

// ---- Hard copy -----------------------------------------------------------------
//
// A hard copy redraws the plot into a file or onto the printer: the program
// opens it with a name, draws as for the screen, and ends it with "S".
// kit/export/hardcopy.h describes the formats and their sizes.

// what 1: the driver. 6 bit image (BMP, PNG or JPEG by option 26),
// 11 metafile (EMF), 2 PostScript (PS or EPS by option 22), 3 SVG,
// 10 the system's printer. Others ErrArgument, the selection kept. The
// selection lasts for the run (WInitialise: 6, BMP).
void IGrHardCopySelect(int what, int driver);
// option 26: 1 BMP, 3 PNG, 4 JPEG; 27: 2 EMF; 22: 0 PS, 1 EPS; 5: 1 print.
// Others ErrArgument, the options kept.
void IGrHardCopyOptions(int option, int value);
// With a name: opens a hard copy to the file of that name as given (a
// trailing blank is part of it). Until IGrHardCopy("S") every drawing
// operation goes to a list of its own, started from a copy of the graphics
// pane's drawing state (areas, clip, units, text, colour) and at its aspect,
// whatever window is selected; the pane's own list and state stay as they
// were. "S" ends it and writes the file in the selected driver's format
// (its extension decides nothing), or prints when the name was blank and
// the driver is 2 or 10 (the printer's driver with a name writes the
// PostScript there). "S" with none open is a file name like any other.
// Opening while one is open: ErrArgument. A failure (the file or the print
// command) is shown in one error box and leaves ErrOs; an old file stays as
// it was.
void IGrHardCopy(std::string_view name);

// ---- Graphics input ---------------------------------------------------------

// Rubber band from the last mouse press (mode 3: a rectangle), drawn in the
// current colour. state 5 when completed, with the end point in graphics
// units; 0 when cancelled, and when the band has no width or no height (a
// click).
void WGrInput(int mode, int& state, float& x, float& y);

// ---- Editor window ------------------------------------------------------------

// Puts an editor into the selected child window; a blank name starts it empty.
void WEditFile(std::string_view filename, int flags = 0, int font = 0);
// Inserts text at a 1-based position of the selected window's editor
// (past the end appends).
void WEditPutTextPart(std::string_view text, int position);
// 2 the editor text's length, 3 its number of lines.
int WInfoEditor(int window, int code);
// The whole text (tests and the log window's readers).
std::string WEditGetText(int window);

// ---- Help ---------------------------------------------------------------------

// Viewer program for help pages; blank: the system's opener ("xdg-open").
void WHelpViewer(std::string_view program);
// Opens a page in the viewer, detached (argument vector, no shell). topic 0:
// none. A viewer that cannot be started gets an error box naming the
// command and the system's reason, and sets ErrOs.
void WHelpFile(std::string_view file, int topic = 0);

// ---- OS services --------------------------------------------------------------

// 1 system type (2 Unix, 6 Windows), 2 number of command-line arguments,
// 6 path separator (character code).
int WInfoSystem(int code);
// The program's command line (main calls it; else /proc/self/cmdline is read).
void IOsSetArguments(int argc, const char* const* argv);
// n-th argument (1-based), cut to max_length when that is above 0; blank when
// there is none.
void IOsArgument(int n, std::string& text, int max_length = 0);
// The variable's value; blank when unset.
void IOsVariable(std::string_view name, std::string& value);
void IOsDirName(std::string& dir);
void IOsDirChange(std::string_view dir);     // ErrOs on failure
bool IOsDirExists(std::string_view dir);
void IOsDirMake(std::string_view dir);       // makes missing parents too; ErrOs on failure
bool IOsFileExists(std::string_view file);
void IOsDeleteFile(std::string_view file);   // ErrOs on failure

// Command flags.
inline constexpr int CommandWait = 2;

// Runs argv[0] (looked up in PATH when it holds no "/") with the arguments as
// they are, no shell. With CommandWait it waits and returns the exit status
// (128 + signal when killed); otherwise it returns 0 at once and the program
// runs on by itself. -1 and ErrOs when it cannot be started.
int IOsCommand(std::span<const std::string> argv, int flags);

void IOsDate(int& year, int& month, int& day);
void IOsTime(int& hour, int& minute, int& second);
// format 17: "15-Dec-2026" (day, month abbreviation, year) with the separator;
// 1 "15/12/2026", 2 "12/15/2026", 3 "2026/12/15" (separator in place of "/").
std::string WDateToString(int year, int month, int day, int format = 17, char separator = '-');
// "hh:mm:ss".
std::string WTimeToString(int hour, int minute, int second);

// Whole text (blanks around allowed) to an integer; ErrNumber and the value
// left alone otherwise.
void IStringToInteger(std::string_view text, int& value);
// format: "(Iw)" right-adjusted in w (asterisks when it does not fit); empty:
// the shortest text.
std::string IntegerToString(int value, std::string_view format = {});
// format as for WDialogPutReal; empty: 7 significant digits.
std::string IRealToString(float value, std::string_view format = {});
// Takes the first blank-delimited word off the line: the word goes to word,
// its characters in line are blanked. A blank line gives a blank word.
void INextString(std::string& line, std::string& word);
// Finds the first integer in the text, blanks it there, and returns it in
// value; ErrNumber and value left alone when there is none.
void INextInteger(std::string& text, int& value);
void WSortInteger(std::span<int> values);

}  // namespace kit

#endif
