// The resource tables: lookups by id with the neutral answers, and the
// builder's layout and radio groups.
#include <gtest/gtest.h>

#include "kit.h"
#include "kitdemo.h"

namespace {

using namespace kit::res;
using namespace kitdemo;

// Exercises the lookups, which take ids but no table set: they answer from whichever set was last
// passed to install. SetUp installs the demo's set before each case, so a case that installs its
// own does not affect the next. The lookup cases compare missing entries with present ones, to
// show that a neutral answer cannot be mistaken for a real value. The builder cases check the
// positions and flags of the finished fields.
class ResTest : public ::testing::Test {
 protected:
  void SetUp() override { install(&kitdemo::resources()); }
};

TEST_F(ResTest, UnknownIdsAnswerMinusOne) {
  EXPECT_EQ(dialog_index(99999), -1);
  EXPECT_EQ(dialog_field_count(99999), -1);
  // The two calls fail at different levels: here the dialog exists and the field does not, below
  // it is the dialog that is unknown.
  EXPECT_EQ(field_index(PAGE_FIELDS, 99999), -1);
  EXPECT_EQ(field_index(99999, TXT_NAME), -1);
  EXPECT_EQ(find_toolbar(1), nullptr);
  EXPECT_EQ(find_string(1), nullptr);
  // The text lookup gives an empty string where find_string gives null, so its callers need no
  // null check.
  EXPECT_EQ(string_text(1), "");
  EXPECT_EQ(find_image(1, image_kind::icon, 16, 16), nullptr);
  EXPECT_EQ(find_font(0), nullptr);
  EXPECT_EQ(find_font(3), nullptr);
  EXPECT_GE(dialog_index(PAGE_FIELDS), 0);
  EXPECT_EQ(string_text(CMD_QUIT), "Quit the demo");
  // An ASSERT, because the next line dereferences the pointer.
  ASSERT_NE(find_font(1), nullptr);
  EXPECT_EQ(find_font(1)->style, 1);
}

TEST_F(ResTest, AbsentAttributesAnswerTheirNeutralValues) {
  // A label has none of them; an unknown field answers the same.
  for (int field : {LBL_LEFT, 99999}) {
    SCOPED_TRACE(field);
    EXPECT_FALSE(field_ticked(PAGE_FIELDS, field));
    EXPECT_EQ(field_max_length(PAGE_FIELDS, field), 0);
    EXPECT_FALSE(field_range(PAGE_FIELDS, field).present());
    // An absent range is stored inverted: no value is both at least 1 and at most -1. Code that
    // reads the limits must ask present() first.
    EXPECT_EQ(field_range(PAGE_FIELDS, field).low, 1.0);
    EXPECT_EQ(field_range(PAGE_FIELDS, field).high, -1.0);
    EXPECT_EQ(field_shortcut(PAGE_FIELDS, field), 0);
    // The neutral colour is -1 because 0 is itself a colour, black.
    EXPECT_EQ(field_foreground(PAGE_FIELDS, field), -1);
    EXPECT_EQ(field_background(PAGE_FIELDS, field), -1);
    EXPECT_EQ(field_font(PAGE_FIELDS, field), 0);
    EXPECT_FALSE(field_format(PAGE_FIELDS, field).present());
    EXPECT_TRUE(field_options(PAGE_FIELDS, field).empty());
    EXPECT_EQ(field_first_option(PAGE_FIELDS, field), -1);
    EXPECT_TRUE(field_tabs(PAGE_FIELDS, field).pages.empty());
    EXPECT_EQ(field_grid(PAGE_FIELDS, field).columns, 0);
  }
  // And present ones answer what the table says.
  EXPECT_TRUE(field_ticked(PAGE_FIELDS, RAD_Y));
  EXPECT_EQ(field_max_length(PAGE_FIELDS, TXT_NAME), 10);
  EXPECT_EQ(field_range(PAGE_FIELDS, REAL_TEMP).high, 5000.0);
  EXPECT_EQ(field_format(PAGE_FIELDS, REAL_TEMP).width, 7);
  // -1 means that no option is chosen at first; 0, as for MENU_MODEL, is the index of the first
  // option.
  EXPECT_EQ(field_first_option(PAGE_FIELDS, MENU_GROUP), -1);
  EXPECT_EQ(field_first_option(PAGE_FIELDS, MENU_MODEL), 0);
  EXPECT_EQ(field_font(PAGE_FIELDS, LBL_CENTRE), 1);
  EXPECT_EQ(field_foreground(PAGE_FIELDS, LBL_RIGHT), 0x0000FF);
  EXPECT_EQ(field_tabs(DLG_MAIN, TAB_MAIN).pages.size(), 3u);
  EXPECT_EQ(field_grid(PAGE_GRID, GRID_DATA).template_dialog, TEMPLATE_GRID);
}

TEST_F(ResTest, ImagesAnswerTheNearestSize) {
  // install receives only a pointer, so this local set has to outlive the lookups made below.
  resource_set set;
  set.images = {{7, image_kind::icon, 16, 16, {}}, {7, image_kind::icon, 48, 48, {}}, {7, image_kind::bitmap, 20, 20, {}}};
  install(&set);
  // 20 is 4 away from 16 but 28 away from 48; for 40 the distances are 24 and 8, so the larger
  // icon wins.
  EXPECT_EQ(find_image(7, image_kind::icon, 20, 20)->width, 16);
  EXPECT_EQ(find_image(7, image_kind::icon, 40, 40)->width, 48);
  EXPECT_EQ(find_image(7, image_kind::bitmap, 64, 64)->width, 20);
  // The kind must match exactly: a 16 by 16 icon with this id does not stand in for a cursor.
  EXPECT_EQ(find_image(7, image_kind::cursor, 16, 16), nullptr);
}

TEST_F(ResTest, BuilderPlacesFieldsInsideTheirGroupBoxes) {
  const dialog_def* d = find_dialog(PAGE_FIELDS);
  ASSERT_NE(d, nullptr);
  const auto inside = [&](int group, int field) {
    const field_def* g = find_field(PAGE_FIELDS, group);
    const field_def* f = find_field(PAGE_FIELDS, field);
    // The field must start strictly below the box's top edge, while it may touch the other three
    // edges.
    return f->x >= g->x && f->y > g->y && f->x + f->width <= g->x + g->width && f->y + f->height <= g->y + g->height;
  };
  EXPECT_TRUE(inside(3110, TXT_NAME));
  EXPECT_TRUE(inside(3110, REAL_DISABLED));
  EXPECT_TRUE(inside(3140, RAD_Z));
  // A counter-check that the test can fail: this button belongs to another box.
  EXPECT_FALSE(inside(3110, RAD_Z));
  // Groups follow one another without overlap; fields of a row do not overlap.
  EXPECT_LT(find_field(PAGE_FIELDS, 3100)->y + find_field(PAGE_FIELDS, 3100)->height, find_field(PAGE_FIELDS, 3110)->y);
  const field_def* a = find_field(PAGE_FIELDS, INT_COUNT);
  const field_def* b = find_field(PAGE_FIELDS, REAL_PRESSURE);
  // Equal y values show that the two fields share a row; only then does comparing their x
  // positions say anything about overlap.
  EXPECT_EQ(a->y, b->y);
  EXPECT_LE(a->x + a->width, b->x);
}

TEST_F(ResTest, BuilderStartsARadioGroupAfterEveryOtherField) {
  dialog_builder b(1, 200, 100, dialog_style::child);
  b.add(radio_button(11, "a")).add(radio_button(12, "b"));
  b.add(label(13, "x"));
  b.add(radio_button(14, "c")).add(radio_button(15, "d"));
  b.start_radio_group().add(radio_button(16, "e"));
  const dialog_def d = b.build();
  std::vector<bool> starts;
  for (const field_def& f : d.fields) starts.push_back((f.flags & flag::group_start) != 0);
  // Traced: button 11 opens a group and 12 continues it. Label 13 carries the flag too, 14 opens a
  // new group because it follows a label, and 15 continues that. 16 would have continued it as
  // well but for start_radio_group.
  EXPECT_EQ(starts, (std::vector<bool>{true, false, true, true, false, true}));
}

}  // namespace
