// The demonstration's tables.
#include <cstdint>

#include "kitdemo.h"

namespace kitdemo {
namespace {

using namespace kit::res;

// A plain picture: a frame in the given colour on white.
image_def square(int id, image_kind kind, int w, int h, std::uint32_t colour) {
  image_def im{id, kind, w, h, {}};
  // The buffer is row-major, so pixel (x, y) sits at y * w + x; at w = 48, pixel (5, 5) is element
  // 245. The product is taken in int before the cast, so w and h must be non-negative and small
  // enough for it to fit.
  im.pixels.assign(static_cast<std::size_t>(w * h), 0xFFFFFFFFu);
  // The frame is two pixels thick, and x == y adds a diagonal from the top left corner. In a 48 by
  // 16 picture the diagonal ends at (15, 15), so it crosses only the leftmost 16 by 16 square.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (x < 2 || y < 2 || x >= w - 2 || y >= h - 2 || x == y)
        im.pixels[static_cast<std::size_t>(y * w + x)] = colour;
  return im;
}

dialog_def main_dialog() {
  dialog_builder b(DLG_MAIN, 420, 330, dialog_style::child);
  // The tab control refers to its pages by id alone; fields_page, grid_page and spare_page must
  // build dialogs under these same ids. Each is 400 by 240, which stays within the 260 height
  // given here and the dialog's width of 420.
  b.add(tab_control(TAB_MAIN, {{PAGE_FIELDS, "Fields"}, {PAGE_GRID, "Grid"}, {PAGE_SPARE, "Spare"}}, PAGE_FIELDS)
            .size(0, 260));
  b.row()
      .add(push_button(BTN_MODAL, "Modal..."))
      .add(push_button(BTN_MODELESS, "Modeless..."))
      .add(push_button(BTN_QUESTION, "Question"))
      .add(push_button(BTN_FILE, "Open file..."))
      .add(push_button(BTN_COLOUR, "Colour..."))
      .add(push_button(BTN_INFO, "Info Window"));
  // The label starts empty, so its text gives no hint of the room needed; the explicit size
  // reserves it.
  b.row().add(label(LBL_ECHO, "").size(400));
  return b.build();
}

dialog_def fields_page() {
  dialog_builder b(PAGE_FIELDS, 400, 240, dialog_style::child);
  b.group(3100, "Labels")
      .add(label(LBL_LEFT, "Left", align::left).size(60))
      .add(label(LBL_CENTRE, "Centre", align::centre).size(60).in_font(1))
      .add(label(LBL_RIGHT, "Right", align::right).size(60).colours(0x0000FF))
      .add(picture(PIC_ICON, 16, 16))
      .end_group();
  // Each real field's initial text carries as many decimals as its last argument, for example
  // "298.0" with 1, and that value also lies inside the limits 0 to 5000. Keep text, decimals and
  // limits in step when changing one.
  b.group(3110, "Entry")
      .add(text_field(TXT_NAME, "name").max_len(10).size(60))
      .add(integer_field(INT_COUNT, "0").limits(0, 100).right())
      .add(real_field(REAL_PRESSURE, "0.0000", 12, 4).right())
      .add(real_field(REAL_TEMP, "298.0", 7, 1).limits(0, 5000).with_spinner().right())
      .row()
      .add(real_field(REAL_DISABLED, "1.0000", 12, 4).disabled())
      .add(text_field(TXT_HIDDEN, "hidden").hidden())
      .end_group();
  // FLD_RECURRING is a check box here but a real field in modeless_dialog, so a field id is unique
  // only within its dialog and must be looked up together with it.
  b.group(3120, "Buttons")
      .add(push_button(BTN_PLAIN, "Plain"))
      .add(push_button(BTN_DEFAULT, "Default").as_default())
      .add(push_button(BTN_ICON, "").as_icon())
      .row()
      .add(check_box(CHK_PLAIN, "Plain box"))
      .add(check_box(CHK_LEFT, "Text left").text_on_left().selected())
      .add(check_box(CHK_TOGGLE, "Toggle").as_toggle())
      .add(check_box(FLD_RECURRING, "Recurring"))
      .end_group();
  // No button calls selected(), unlike Y in the next group, so the two groups cover both starting
  // states.
  b.group(3130, "None selected")
      .add(radio_button(RAD_A, "A"))
      .add(radio_button(RAD_B, "B"))
      .add(radio_button(RAD_C, "C"))
      .end_group();
  b.group(3140, "One selected")
      .add(radio_button(RAD_X, "X"))
      .add(radio_button(RAD_Y, "Y").selected())
      .add(radio_button(RAD_Z, "Z"))
      .end_group();
  b.group(3150, "Lists")
      .add(drop_down(MENU_MODEL, {"None", "Murnaghan", "Vinet"}, 0))
      .add(drop_down(MENU_GROUP, {"1", "2", "3", "4", "5"}, -1))
      .end_group();
  return b.build();
}

dialog_def grid_page() {
  dialog_builder b(PAGE_GRID, 400, 240, dialog_style::child);
  // The 6 matches the six fields of grid_columns, which is tied to this grid through
  // TEMPLATE_GRID. Adding or removing a column there means changing the number here.
  b.add(grid_field(GRID_DATA, 6, 20, TEMPLATE_GRID, 30, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"})
            .size(0, 200));
  return b.build();
}

dialog_def spare_page() {
  dialog_builder b(PAGE_SPARE, 400, 240, dialog_style::child);
  b.add(label(LBL_SPARE, "A page that the program may disable."));
  return b.build();
}

dialog_def modal_dialog() {
  dialog_builder b(DLG_MODAL, 200, 80, dialog_style::popup_close, "Modal Dialog");
  // A trailing row() ends the line of fields, so each label shares a row with its entry field and
  // the buttons come last.
  b.add(label(3500, "Name:")).add(text_field(TXT_MODAL, "")).row();
  b.add(label(3503, "Value:")).add(real_field(REAL_MODAL, "0.000", 10, 3).right()).row();
  // These buttons carry the bare ids 1 and 2 instead of named constants, so code that handles them
  // has to use the same numbers.
  b.add(push_button(1, "OK").as_default()).add(push_button(2, "Cancel"));
  return b.build();
}

dialog_def modeless_dialog() {
  dialog_builder b(DLG_MODELESS, 200, 60, dialog_style::popup_close, "Modeless Dialog");
  b.add(label(3600, "Value:")).add(real_field(FLD_RECURRING, "0.00", 8, 2).right()).row();
  b.add(push_button(BTN_APPLY, "Apply")).add(push_button(BTN_EXIT, "Exit"));
  return b.build();
}

dialog_def grid_columns() {
  // The fields stand in column order, each serving as the pattern for its column with its own
  // width, limits and alignment.
  return grid_template(TEMPLATE_GRID, {
      check_box(3901, "A").size(14),
      integer_field(3902, "G").size(15).limits(0, 10).centre(),
      real_field(3903, "Temp", 8, 3).size(40).limits(0, 5000).with_spinner().right(),
      drop_down(3904, {"1", "2", "3"}, 0).size(25),
      check_box(3905, "...").as_toggle().size(15),
      text_field(3906, "Note").max_len(8).size(50),
  });
}

resource_set build() {
  resource_set r;
  // The grid's column template is stored among the dialogs, since grid_template also yields a
  // dialog_def.
  r.dialogs = {main_dialog(), fields_page(), grid_page(), spare_page(), modal_dialog(), modeless_dialog(),
               grid_columns()};
  r.toolbars = {{TOOLBAR, 16, 16, {CMD_HELLO, 0, CMD_MARK, 0, CMD_QUIT}}, {TOOLBAR_PLOT, 16, 16, {CMD_EXPORT, CMD_PRINT}}};
  r.strings = {{CMD_HELLO, "Say hello"}, {CMD_MARK, "Mark"}, {CMD_QUIT, "Quit the demo"},
               {CMD_EXPORT, "Export Plot"}, {CMD_PRINT, "Print Plot"}};
  // A toolbar's picture shares the toolbar's id and is one 16-pixel square wide per command, zeros
  // not counted: three commands give 48, two give 32. A new command needs a wider picture as well
  // as its string above.
  r.images = {square(-1, image_kind::icon, 64, 64, 0xFF2060C0u), square(TOOLBAR, image_kind::bitmap, 48, 16, 0xFF206020u),
              square(TOOLBAR_PLOT, image_kind::bitmap, 32, 16, 0xFF802060u),
              square(PIC_ICON, image_kind::icon, 16, 16, 0xFFC02020u), square(BTN_ICON, image_kind::icon, 16, 16, 0xFF202020u)};
  r.fonts = {{1, 10}, {0, 12}};
  return r;
}

}  // namespace

const resource_set& resources() {
  // The set is built on the first call and kept until the program ends, so callers may hold the
  // reference. Initialisation of a local static is thread-safe, and every later call returns the
  // same object.
  static const resource_set set = build();
  return set;
}

}  // namespace kitdemo
