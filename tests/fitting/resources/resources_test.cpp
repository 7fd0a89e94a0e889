// The fitting program's tables as the kit loads them: the totals, table
// mistakes that would only show at run time, every dialog loading (and
// loading again afresh), every grid taking its template's rules, the
// initial states and selections, and the ids that recur in other dialogs.
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "resources_fixture.h"

namespace {

using namespace fit_test;
using kit::core::StateDisabled;
using kit::core::StateEnabled;
using kit::res::dialog_style;
using kit::res::field_kind;
namespace ids = kalvor7::ids;

const kit::res::resource_set& set() { return kalvor7::resources(); }

// The pointers lead into the program's own tables and are not owned. Templates are left out
// because they only describe the columns of grids and are never loaded as dialogs.
std::vector<const kit::res::dialog_def*> dialogs_except_templates() {
  std::vector<const kit::res::dialog_def*> out;
  for (const kit::res::dialog_def& d : set().dialogs)
    if (d.style != dialog_style::grid_template) out.push_back(&d);
  return out;
}

// Lookups in the installed tables.
class FitTables : public ::testing::Test {
 protected:
  // Only the tables are installed, with no user and no window, as the lookups in kit::res need
  // nothing more. Tests that look at loaded fields use FitResources.
  void SetUp() override { kit::res::install(&kalvor7::resources()); }
};

TEST_F(FitTables, Totals) {
  // The total is made up of 39 templates, 8 popups, the main panel, its 27 pages and the 2
  // Preferences pages. A new dialog changes this count and one of the lists further down.
  EXPECT_EQ(set().dialogs.size(), 77u);
  int tabs = 0, templates = 0;
  for (const kit::res::dialog_def& d : set().dialogs) {
    if (d.style == dialog_style::grid_template) ++templates;
    for (const kit::res::field_def& f : d.fields)
      if (f.kind == field_kind::tab_control) ++tabs;
  }
  // These are the main panel's tabs, the inner tabs of the five fit pages and the tabs of the
  // Preferences dialog.
  EXPECT_EQ(tabs, 7);
  EXPECT_EQ(templates, 39);
  EXPECT_EQ(set().toolbars.size(), 2u);
  // The strings are the twelve toolbar tips, which are compared one by one further down.
  EXPECT_EQ(set().strings.size(), 12u);
  EXPECT_EQ(set().fonts.size(), 3u);
  // Fifteen of the images are the file button icons, five ids for each of three roles, and the
  // other four are listed by size in the image test.
  EXPECT_EQ(set().images.size(), 19u);
}

TEST_F(FitTables, IdentifiersStayInTheirRanges) {
  std::set<int> seen;
  for (const kit::res::dialog_def& d : set().dialogs) {
    EXPECT_TRUE(d.id >= 101 && d.id <= 193) << d.id;
    // insert reports false for an id already in the set, which is how a duplicate is found.
    // Lookups go by id alone, so two dialogs must not share one.
    EXPECT_TRUE(seen.insert(d.id).second) << "dialog " << d.id << " twice";
    // The fields of a template are columns, addressed by their position in the grid, so their ids
    // need not lie in the range of the dialog fields.
    if (d.style == dialog_style::grid_template) continue;
    for (const kit::res::field_def& f : d.fields)
      EXPECT_TRUE(f.id == 1 || f.id == 2 || (f.id >= 1001 && f.id <= 1436)) << f.id << " in " << d.id;
  }
  // A 0 among the commands is no command id and is let through, since both toolbars have it
  // between their buttons.
  for (const kit::res::toolbar_def& t : set().toolbars)
    for (int c : t.commands) EXPECT_TRUE(c == 0 || (c >= 40002 && c <= 40110)) << c;
}

// The frames of the popups as their tables give them (what the kit tells
// the window manager): a caption with a close box, or a caption alone; every
// other dialog is a page or a grid template.
TEST_F(FitTables, EveryPopupHasItsFrame) {
  const struct {
    int id;
    dialog_style style;
    const char* caption;
  } popups[] = {
      {ids::DLG_ABOUT, dialog_style::popup_close, "About ..."},
      {ids::DLG_EOS_IMPORT, dialog_style::popup_close, "EoS Import File"},
      {ids::DLG_EXPORT_CONDITIONS, dialog_style::popup_close, "Export Conditions"},
      {ids::DLG_ISOTHERMS, dialog_style::popup_close, "Isotherm Dialog"},
      {ids::DLG_DEFINE_D0, dialog_style::popup_close, "Define do"},
      {ids::DLG_DEFINE_V0, dialog_style::popup_close, "Define Vo"},
      {ids::DLG_PREFERENCES, dialog_style::popup, "Preferences"},
      {ids::DLG_WORKING, dialog_style::popup, "Working..."},
  };
  // The assertion ends the test when a popup is missing, because the lines after it read through
  // the pointer.
  for (const auto& p : popups) {
    const kit::res::dialog_def* d = kit::res::find_dialog(p.id);
    ASSERT_NE(d, nullptr) << p.caption;
    EXPECT_EQ(d->style, p.style) << p.caption;
    EXPECT_EQ(d->caption, p.caption);
  }
  // This is the opposite direction: every dialog that is not in the list must be a child. A new
  // popup therefore fails here until it gets a row above.
  for (const kit::res::dialog_def* d : dialogs_except_templates()) {
    const bool listed = std::any_of(std::begin(popups), std::end(popups), [d](const auto& p) { return p.id == d->id; });
    if (!listed) {
      EXPECT_EQ(d->style, dialog_style::child) << "dialog " << d->id << " " << d->caption;
    }
  }
}

// Mistakes the kit would not refuse at load but that leave a field without
// its layout, picture or page.
TEST_F(FitTables, NoTableMistakes) {
  // One pass checks each reference a field makes to another table, such as a template, page, image
  // or font. A second pass looks for pages and templates that nothing refers to.
  for (const kit::res::dialog_def& d : set().dialogs) {
    // The set is made anew for each dialog, as an id may recur in another dialog but not within
    // the same one.
    std::set<int> ids_here;
    for (const kit::res::field_def& f : d.fields) {
      EXPECT_TRUE(ids_here.insert(f.id).second) << "field " << f.id << " twice in " << d.id;
      if (f.kind == field_kind::grid) {
        const kit::res::dialog_def* t = kit::res::find_dialog(f.grid.template_dialog);
        ASSERT_NE(t, nullptr) << "grid " << f.id << " of " << d.id << " names no dialog";
        EXPECT_EQ(t->style, dialog_style::grid_template) << "grid " << f.id << " of " << d.id;
        // The grid states its number of columns itself, while the template supplies them, so the
        // two have to be kept equal by hand.
        EXPECT_EQ(static_cast<int>(t->fields.size()), f.grid.columns) << "grid " << f.id << " of " << d.id;
        // Fewer labels than rows are allowed, as in the data grid with its 500 rows; the remaining
        // rows get empty labels when the grid is loaded. More labels than rows would have nowhere
        // to go.
        EXPECT_LE(static_cast<int>(f.grid.row_labels.size()), f.grid.rows) << "grid " << f.id;
      }
      if (f.kind == field_kind::tab_control) {
        for (const kit::res::tab_page& p : f.tabs.pages) {
          const kit::res::dialog_def* page = kit::res::find_dialog(p.dialog);
          ASSERT_NE(page, nullptr) << "tab " << f.id << " of " << d.id << " names " << p.dialog;
          EXPECT_EQ(page->style, dialog_style::child) << "page " << p.dialog << " is not a child page";
        }
      }
      const bool icon_button = f.kind == field_kind::push_button && f.button == kit::res::button_variant::icon;
      if (icon_button) {
        // An icon button has no image field of its own: the picture is found by the button's id
        // and its size of 16 by 16.
        EXPECT_NE(kit::res::find_image(f.id, kit::res::image_kind::icon, 16, 16), nullptr) << "icon " << f.id;
      }
      if (f.kind == field_kind::picture) {
        EXPECT_NE(kit::res::find_image(f.id, kit::res::image_kind::icon, 64, 64), nullptr) << "picture " << f.id;
      }
      if (d.style == dialog_style::grid_template) {
        // These are the kinds a cell can take. The helper cell_kind_of turns every other kind into
        // text, so a wrong column has to be caught here.
        EXPECT_TRUE(f.kind == field_kind::check_box || f.kind == field_kind::text || f.kind == field_kind::integer || f.kind == field_kind::real || f.kind == field_kind::drop_down) << "column " << f.id << " of " << d.id;
      }
      // Font 0 means that the field names no font, so there is nothing to look up.
      if (f.font != 0) {
        EXPECT_NE(kit::res::find_font(f.font), nullptr) << f.id;
      }
      // A negative first option is passed over. Any other is an index from 0 and has to lie within
      // the options, unlike the option of a loaded field, which counts from 1.
      if (f.kind == field_kind::drop_down && f.first_option >= 0) {
        EXPECT_LT(f.first_option, static_cast<int>(f.options.size())) << f.id << " of " << d.id;
      }
    }
  }
  // Every page is some tab control's, and every template some grid's.
  std::set<int> pages, templates;
  // The references are collected over all dialogs before any is judged, because a page or template
  // may stand in the tables before the dialog that uses it.
  for (const kit::res::dialog_def& d : set().dialogs)
    for (const kit::res::field_def& f : d.fields) {
      for (const kit::res::tab_page& p : f.tabs.pages) pages.insert(p.dialog);
      if (f.kind == field_kind::grid) templates.insert(f.grid.template_dialog);
    }
  for (const kit::res::dialog_def& d : set().dialogs) {
    if (d.style == dialog_style::grid_template) {
      EXPECT_TRUE(templates.count(d.id)) << "template " << d.id << " unused";
    }
    // The main panel is the one child on no tab control, because the root window is opened with it
    // directly.
    if (d.style == dialog_style::child && d.id != ids::DLG_MAIN_PANEL) {
      EXPECT_TRUE(pages.count(d.id)) << "page " << d.id << " on no tab control";
    }
  }
}

TEST_F(FitTables, ToolbarsTipsFontsAndImages) {
  const kit::res::toolbar_def* main = kit::res::find_toolbar(ids::TOOLBAR_MAIN);
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->button_width, 32);
  EXPECT_EQ(main->button_height, 32);
  // The whole list is compared, so the order of the buttons and the gaps between them are fixed as
  // well as the commands.
  EXPECT_EQ(main->commands, (std::vector<int>{40102, 40101, 40103, 0, 40108, 0, 40002, 40004, 0, 40005}));
  const kit::res::toolbar_def* plot = kit::res::find_toolbar(ids::TOOLBAR_PLOT);
  ASSERT_NE(plot, nullptr);
  EXPECT_EQ(plot->button_width, 16);
  EXPECT_EQ(plot->commands, (std::vector<int>{40109, 0, 40104, 0, 40110, 0, 40105, 0, 40106}));

  const std::map<int, std::string> tips{
      {40102, "Open data file"}, {40101, "Close"},       {40103, "Save"},        {40108, "Calculator for EoS"},
      {40002, "Help"},           {40004, "About..."},    {40005, "Exit of program"}, {40109, "Mark Point"},
      {40104, "Preferences"},    {40110, "Export Plot"}, {40105, "Print Plot"},  {40106, "Reset Plot"}};
  // A tip is stored as a string under the id of its command, so renumbering a command means
  // renumbering its string too.
  for (const auto& [command, tip] : tips) EXPECT_EQ(kit::res::string_text(command), tip) << command;

  const struct {
    int style, size;
  } fonts[] = {{1, 10}, {0, 12}, {1, 18}};
  // Fonts are numbered from 1 in the tables and the array here starts at 0. Font 3, for example,
  // is compared with the last row, size 18.
  for (int n = 1; n <= 3; ++n) {
    ASSERT_NE(kit::res::find_font(n), nullptr);
    EXPECT_EQ(kit::res::find_font(n)->style, fonts[n - 1].style) << n;
    EXPECT_EQ(kit::res::find_font(n)->size, fonts[n - 1].size) << n;
  }

  // The two bitmaps fit the toolbars above: 224 by 32 is seven buttons of 32, and 80 by 16 is five
  // of 16. Adding a command to a toolbar calls for a wider bitmap.
  const struct {
    int id;
    kit::res::image_kind kind;
    int width, height;
  } images[] = {
      {-1, kit::res::image_kind::icon, 64, 64},
      {30101, kit::res::image_kind::bitmap, 224, 32},
      {30102, kit::res::image_kind::bitmap, 80, 16},
      {1170, kit::res::image_kind::icon, 64, 64},
  };
  for (const auto& im : images) {
    const kit::res::image_def* found = kit::res::find_image(im.id, im.kind, im.width, im.height);
    ASSERT_NE(found, nullptr) << im.id;
    EXPECT_EQ(found->width, im.width) << im.id;
    EXPECT_EQ(found->height, im.height) << im.id;
    // There is one entry for each pixel, so the 80 by 16 bitmap must hold 1280. Checking the width
    // and height alone would not notice a picture cut short.
    EXPECT_EQ(found->pixels.size(), static_cast<std::size_t>(im.width * im.height)) << im.id;
  }
  // Each of Load, Save and Export is one picture under the five ids of its role.
  const int roles[3][5] = {{1237, 1258, 1405, 1407, 1409}, {1190, 1285, 1406, 1408, 1410}, {1200, 1206, 1229, 1054, 1277}};
  // The first id of each role is the pattern, and the whole pixel array of the others is compared
  // with it. When a button's picture is changed, all five ids of its role have to change together.
  for (const auto& role : roles) {
    const kit::res::image_def* first = kit::res::find_image(role[0], kit::res::image_kind::icon, 16, 16);
    ASSERT_NE(first, nullptr);
    for (int id : role) {
      const kit::res::image_def* im = kit::res::find_image(id, kit::res::image_kind::icon, 16, 16);
      ASSERT_NE(im, nullptr) << id;
      EXPECT_EQ(im->pixels, first->pixels) << id;
    }
  }
  // Without this, the loop above would also pass if every button had the same picture.
  EXPECT_NE(kit::res::find_image(1237, kit::res::image_kind::icon, 16, 16)->pixels,
            kit::res::find_image(1190, kit::res::image_kind::icon, 16, 16)->pixels);
}

TEST_F(FitTables, TheAboutBoxNamesNoOne) {
  const kit::res::dialog_def* about = kit::res::find_dialog(ids::DLG_ABOUT);
  ASSERT_NE(about, nullptr);
  for (const kit::res::field_def& f : about->fields) {
    // A text with an @ or with http in it counts as an address and then has to lie in the one
    // domain allowed. Texts without either are not looked at.
    if (f.text.find('@') != std::string::npos || f.text.find("http") != std::string::npos) {
      EXPECT_NE(f.text.find("example.org"), std::string::npos) << f.text;
    }
  }
  // Colours hold blue in the high byte and red in the low one, so this value is blue and 255 would
  // be red.
  EXPECT_EQ(kit::res::field_foreground(ids::DLG_ABOUT, 1009), 0xFF0000);  // the web address in blue
  EXPECT_EQ(kit::res::field_font(ids::DLG_ABOUT, ids::ABOUT_VERSION), 1);
  EXPECT_EQ(kit::res::field_font(ids::DLG_ABOUT, ids::ABOUT_DATE), 2);
  // The numbers are those of the font table, so the label of the working dialog uses the largest
  // font, of size 18.
  EXPECT_EQ(kit::res::field_font(ids::DLG_WORKING, ids::WORK_LABEL), 3);
}

// ---- Loading ---------------------------------------------------------------------

TEST_F(FitResources, TheMainPanelBringsEveryPage) {
  // The list starts with two pages and adds five for each fit tab: the fit page, its three EoS
  // pages and the V-CV page. With five tabs that makes 27.
  std::vector<int> pages{ids::PAGE_NORM, ids::PAGE_DATA};
  for (int k = 1; k <= ids::FIT_TABS; ++k) {
    const ids::page_row& r = ids::fit_tab_row(k);
    for (int p : {r.page, r.eos_pages[0], r.eos_pages[1], r.eos_pages[2], r.vcv_page}) pages.push_back(p);
  }
  EXPECT_EQ(pages.size(), 27u);
  for (int p : pages) {
    const kit::core::dialog_state* d = kit::core::find_dialog(p);
    ASSERT_NE(d, nullptr) << p;
    // A page must hang on another dialog. One loaded on its own would have parent 0 and would not
    // go away with the main panel.
    EXPECT_NE(d->parent, 0) << p;
  }
  // The Preferences dialog is a popup with pages of its own, loaded only when it is asked for.
  EXPECT_EQ(kit::core::find_dialog(ids::DLG_PREFERENCES), nullptr);
  EXPECT_EQ(kit::WInfoError(1), kit::ErrNone);
}

TEST_F(FitResources, EveryDialogLoadsAndIsShown) {
  for (const kit::res::dialog_def* d : dialogs_except_templates()) {
    if (d->style == dialog_style::child) {
      // The main panel's pages are loaded with it; the Preferences pages come with their dialog.
      const bool preference_page = d->id == ids::PAGE_PREF_LEGENDS || d->id == ids::PAGE_PREF_STYLES;
      // Both directions are checked at once: the pages of the main panel must be there from SetUp,
      // and the two Preferences pages must not be there yet.
      EXPECT_EQ(kit::core::find_dialog(d->id) != nullptr, !preference_page) << d->id;
      continue;
    }
    // Each popup is loaded, looked at and unloaded before the next, so none of them can rely on
    // another being open.
    show_popup(d->id);
    EXPECT_EQ(kit::WInfoError(1), kit::ErrNone) << d->id;
    const kit::core::dialog_state* s = kit::core::find_dialog(d->id);
    ASSERT_NE(s, nullptr) << d->id;
    // An equal count shows that no field of the table was dropped while loading.
    EXPECT_EQ(s->fields.size(), d->fields.size()) << d->id;
    if (d->id == ids::DLG_PREFERENCES) {
      EXPECT_NE(kit::core::find_dialog(ids::PAGE_PREF_LEGENDS), nullptr);
      EXPECT_NE(kit::core::find_dialog(ids::PAGE_PREF_STYLES), nullptr);
    }
    // WDialogUnload takes no id and acts on the selected dialog, so the popup has to be selected
    // first.
    kit::WDialogSelect(d->id);
    kit::WDialogUnload();
    EXPECT_EQ(kit::core::find_dialog(d->id), nullptr) << d->id;
  }
  EXPECT_EQ(kit::core::find_dialog(ids::PAGE_PREF_LEGENDS), nullptr) << "pages go with their dialog";
}

TEST_F(FitResources, LoadingAgainStartsFromTheTables) {
  // Changes of value, tick, option, caption, state and tab on the main panel's pages.
  kit::WDialogSelect(ids::PAGE_EOS_V2);
  // The put calls name only a field and act on the dialog selected last. That is why each group of
  // changes starts with a WDialogSelect, and why a change moved to another group would address the
  // wrong page.
  kit::WDialogPutReal(1166, 300.0f);
  kit::WDialogPutOption(1047, 3);
  // 1051 is the last button of a group whose first, 1048, is ticked at the start. After the second
  // load both are checked, as one has to be ticked again and the other cleared.
  kit::WDialogPutRadioButton(1051);
  kit::WDialogFieldState(1200, 0);
  kit::WDialogSelect(ids::PAGE_VOLUME);
  kit::WDialogPutCheckBox(1107, 1);
  kit::WDialogPutString(1308, "changed");
  // The V-CV page is put in front so that the second load has to bring back the first inner tab,
  // EoS1.
  kit::WDialogSetTab(ids::TAB_INNER_V, ids::PAGE_VCV_V);
  kit::WDialogSelect(ids::PAGE_DATA);
  kit::WGridPutCellReal(ids::DATA_GRID, 3, 1, 1.5f);
  kit::WGridLabelRow(ids::DATA_GRID, 1, "x");
  kit::WDialogSelect(ids::DLG_MAIN_PANEL);
  kit::WDialogTabState(ids::TAB_MAIN, ids::PAGE_DATA, 0);
  kit::WDialogPutString(ids::FLD_DATA_FILE, "/tmp/x.dat");

  // The main panel is loaded while it is still loaded, without an unload in between. All its pages
  // must be rebuilt from the tables with nothing of the old state kept.
  kit::WDialogLoad(ids::DLG_MAIN_PANEL);
  EXPECT_EQ(field(ids::PAGE_EOS_V2, 1166).text, "0.00");
  EXPECT_EQ(field(ids::PAGE_EOS_V2, 1047).option, 1);
  EXPECT_EQ(field(ids::PAGE_EOS_V2, 1048).tick, 1);
  EXPECT_EQ(field(ids::PAGE_EOS_V2, 1051).tick, 0);
  EXPECT_EQ(field(ids::PAGE_EOS_V2, 1200).state, StateEnabled);
  EXPECT_EQ(field(ids::PAGE_VOLUME, 1107).tick, 0);
  EXPECT_EQ(field(ids::PAGE_VOLUME, 1308).text, "Set Vo");
  EXPECT_EQ(field(ids::PAGE_VOLUME, ids::TAB_INNER_V).tab.current, ids::PAGE_EOS_V1);
  EXPECT_EQ(field(ids::PAGE_DATA, ids::DATA_GRID).grid.at(3, 1).text, "");
  EXPECT_EQ(field(ids::PAGE_DATA, ids::DATA_GRID).grid.row_labels[0], "1");
  EXPECT_EQ(field(ids::DLG_MAIN_PANEL, ids::TAB_MAIN).tab.states[6], StateEnabled);
  EXPECT_EQ(field(ids::DLG_MAIN_PANEL, ids::FLD_DATA_FILE).text, "");

  // The popup is tried the other way, by unloading it and loading it again, which also has to
  // reset the cells on its pages.
  show_popup(ids::DLG_PREFERENCES);
  kit::WDialogSelect(ids::DLG_PREFERENCES);
  // 1326 is a radio button here but also the id of the legend grid on the page, so the page has to
  // be selected before the cell is written.
  kit::WDialogPutRadioButton(1326);
  kit::WDialogSelect(ids::PAGE_PREF_LEGENDS);
  kit::WGridPutCellString(ids::PREF_LEGENDS, 1, 1, "title");
  kit::WDialogSelect(ids::DLG_PREFERENCES);
  kit::WDialogUnload();
  show_popup(ids::DLG_PREFERENCES);
  EXPECT_EQ(field(ids::DLG_PREFERENCES, 1322).tick, 1);
  EXPECT_EQ(field(ids::DLG_PREFERENCES, 1326).tick, 0);
  EXPECT_EQ(field(ids::PAGE_PREF_LEGENDS, ids::PREF_LEGENDS).grid.at(1, 1).text, "");
}

// ---- Grids --------------------------------------------------------------------------

kit::cell_kind cell_kind_of(const kit::res::field_def& c) {
  // This maps a column of a template to the kind of cell the kit should make of it. A check box
  // has two outcomes, since its toggle variant is the "..." button of the colour columns.
  switch (c.kind) {
    case field_kind::check_box:
      return c.check == kit::res::check_variant::toggle ? kit::cell_kind::toggle : kit::cell_kind::check_box;
    case field_kind::integer: return kit::cell_kind::integer;
    case field_kind::real: return kit::cell_kind::real;
    case field_kind::drop_down: return kit::cell_kind::menu;
    default: return kit::cell_kind::text;
  }
}

TEST_F(FitResources, EveryGridTakesItsTemplate) {
  // The popups are all left open together, because a grid can be compared only while its dialog is
  // loaded. Loading Preferences brings the pages that hold its five grids.
  show_popup(ids::DLG_PREFERENCES);
  for (int popup : {ids::DLG_ISOTHERMS, ids::DLG_DEFINE_D0, ids::DLG_DEFINE_V0}) show_popup(popup);
  int grids = 0;
  for (const kit::res::dialog_def* d : dialogs_except_templates()) {
    for (const kit::res::field_def& f : d->fields) {
      // Every grid in the tables is visited, and the count kept here is compared at the end, so a
      // grid that is added or lost does not go unnoticed.
      if (f.kind != field_kind::grid) continue;
      SCOPED_TRACE("grid " + std::to_string(f.id) + " of " + std::to_string(d->id));
      ++grids;
      const kit::core::dialog_state* ds = kit::core::find_dialog(d->id);
      ASSERT_NE(ds, nullptr);
      // The dialog's state gives the loaded grid and the tables give what it was made from;
      // everything below compares the two.
      const kit::core::grid_state& g = ds->field(f.id)->grid;
      const kit::res::dialog_def* t = kit::res::find_dialog(f.grid.template_dialog);
      ASSERT_NE(t, nullptr);
      EXPECT_EQ(g.rows, f.grid.rows);
      EXPECT_EQ(g.label_width, f.grid.label_width);
      // The loaded grid has a label for each row, even where the table gives fewer. The sizes must
      // agree before the loop indexes the labels.
      ASSERT_EQ(g.row_labels.size(), static_cast<std::size_t>(f.grid.rows));
      // Labels past the end of the table must be empty. The data grid, for example, is loaded with
      // 500 labels however few the table names.
      for (std::size_t r = 0; r < g.row_labels.size(); ++r)
        EXPECT_EQ(g.row_labels[r], r < f.grid.row_labels.size() ? f.grid.row_labels[r] : "") << "row " << r + 1;
      ASSERT_EQ(g.column_count(), static_cast<int>(t->fields.size()));
      for (int c = 1; c <= g.column_count(); ++c) {
        // Columns count from 1 for the kit's calls but from 0 in both vectors, hence the c - 1 on
        // either side.
        const kit::res::field_def& col = t->fields[static_cast<std::size_t>(c - 1)];
        const kit::core::grid_column& have = g.columns[static_cast<std::size_t>(c - 1)];
        EXPECT_EQ(have.header, col.text) << "column " << c;
        EXPECT_EQ(have.rules.kind, cell_kind_of(col)) << "column " << c;
        EXPECT_EQ(have.rules.width, col.width) << "column " << c;
        EXPECT_EQ(have.rules.format.width, col.format.width) << "column " << c;
        EXPECT_EQ(have.rules.format.decimals, col.format.decimals) << "column " << c;
        EXPECT_EQ(have.rules.range.low, col.range.low) << "column " << c;
        EXPECT_EQ(have.rules.range.high, col.range.high) << "column " << c;
        EXPECT_EQ(have.rules.options, col.options) << "column " << c;
        EXPECT_EQ(have.rules.spinner, col.spinner) << "column " << c;
        EXPECT_EQ(have.rules.max_length, col.max_length) << "column " << c;
        // Every cell of the column, the last row too, takes the column's rules.
        const kit::core::column_rules* last = kit::core::cell_rules(d->id, f.id, c, g.rows);
        // The lookup goes by dialog, grid, column and row and may find nothing, so the pointer is
        // checked before its rules are read.
        ASSERT_NE(last, nullptr);
        EXPECT_EQ(last->options, col.options);
        EXPECT_EQ(last->spinner, col.spinner);
      }
    }
  }
  // The 30 are the two grids on each of 15 EoS pages. The sum is 39, the number of templates, and
  // as every template is in use, each grid has one of its own.
  EXPECT_EQ(grids, 30 + 1 + 5 + 1 + 2);  // EoS pages, data, preferences, isotherms, reference values
}

// The grids as the program defines them: columns, kinds, widths, headers and rules.
struct column_row {
  // Each row names a template and a column counted from 1. A low of 1 with a high of -1 is an
  // interval that holds no number, as the check box and text columns have it; Decimals, by
  // contrast, runs from -1 to 5.
  int tpl, column;
  kit::cell_kind kind;
  int width;
  const char* header;
  int format_width, decimals;
  double low, high;
  std::size_t options;
  bool spinner;
};

constexpr kit::cell_kind CB = kit::cell_kind::check_box, TG = kit::cell_kind::toggle, TX = kit::cell_kind::text,
                         IN = kit::cell_kind::integer, RE = kit::cell_kind::real, ME = kit::cell_kind::menu;

// This is a selection and not the full set of columns. Template 159, for example, is tested on
// columns 1, 2, 3 and 6, so a change in another column does not show here.
const column_row columns[] = {
    {159, 1, CB, 14, "A", 0, 0, 1, -1, 0, false},
    {159, 2, IN, 15, "G", 0, 0, 0, 10, 0, false},
    {159, 3, RE, 40, "Temp(K)", 0, 0, 1, -1, 0, false},
    {159, 6, RE, 45, "Sigma(P)", 0, 0, 1, -1, 0, false},
    {151, 1, RE, 50, "Value", 12, 4, 1, -1, 0, false},
    {151, 2, CB, 12, "", 0, 0, 1, -1, 0, false},
    {153, 1, RE, 60, "Value", 15, 4, 1, -1, 0, false},
    {130, 1, RE, 58, "Value", 12, 4, 1, -1, 0, false},
    {139, 1, RE, 60, "Value", 12, 4, 1, -1, 0, false},
    {134, 1, RE, 58, "Value", 12, 4, 1, -1, 0, false},
    {138, 1, RE, 60, "Value", 12, 4, 1, -1, 0, false},
    {177, 1, TX, 208, "Legend", 0, 0, 1, -1, 0, false},
    {177, 3, TG, 18, "...", 0, 0, 1, -1, 0, false},
    {177, 4, ME, 47, "Position", 0, 0, 1, -1, 14, false},
    {177, 5, ME, 58, "Font", 0, 0, 1, -1, 3, false},
    {177, 6, ME, 50, "Style", 0, 0, 1, -1, 4, false},
    {177, 7, ME, 27, "Size", 0, 0, 1, -1, 8, false},
    {180, 3, IN, 40, "Decimals", 0, 0, -1, 5, 0, true},
    {180, 7, TX, 67, "", 0, 0, 1, -1, 0, false},
    {180, 8, CB, 20, "Lim", 0, 0, 1, -1, 0, false},
    {180, 10, RE, 60, "Max", 8, 4, 1, -1, 0, false},
    {101, 4, ME, 58, "Style", 0, 0, 1, -1, 5, false},
    {101, 5, ME, 30, "Pitch", 0, 0, 1, -1, 3, false},
    {101, 9, ME, 56, "Type", 0, 0, 1, -1, 6, false},
    {107, 9, ME, 56, "Type", 0, 0, 1, -1, 5, false},
    {107, 10, ME, 27, "Size", 0, 0, 1, -1, 8, false},
    {108, 1, TX, 110, "Label", 0, 0, 1, -1, 0, false},
    {108, 2, RE, 50, "X-Pos", 5, 3, 0, 1, 0, false},
    {108, 4, ME, 40, "Size", 0, 0, 1, -1, 8, false},
    {109, 1, CB, 14, "P", 0, 0, 1, -1, 0, false},
    {109, 2, RE, 50, "Temp. (K)", 7, 2, 0, 5000, 0, true},
    {109, 3, ME, 25, "EoS", 0, 0, 1, -1, 3, false},
    {109, 5, TG, 15, "...", 0, 0, 1, -1, 0, false},
    {109, 6, ME, 55, "Style", 0, 0, 1, -1, 5, false},
    {175, 5, RE, 43, "5", 0, 0, 1, -1, 0, false},
    {179, 1, RE, 45, "1", 0, 0, 1, -1, 0, false},
};

// Here the tables are compared with written-out values. EveryGridTakesItsTemplate compares the
// loaded grids with the tables, so the two tests together tie what is shown to these numbers.
TEST_F(FitTables, GridColumnsAsSpecified) {
  for (const column_row& c : columns) {
    SCOPED_TRACE("template " + std::to_string(c.tpl) + " column " + std::to_string(c.column));
    const kit::res::dialog_def* t = kit::res::find_dialog(c.tpl);
    ASSERT_NE(t, nullptr);
    // The template must have at least this many columns, or the index below would run past the end
    // of its fields.
    ASSERT_GE(static_cast<int>(t->fields.size()), c.column);
    const kit::res::field_def& f = t->fields[static_cast<std::size_t>(c.column - 1)];
    EXPECT_EQ(cell_kind_of(f), c.kind);
    EXPECT_EQ(f.width, c.width);
    EXPECT_EQ(f.text, c.header);
    EXPECT_EQ(f.format.width, c.format_width);
    EXPECT_EQ(f.format.decimals, c.decimals);
    EXPECT_EQ(f.range.low, c.low);
    EXPECT_EQ(f.range.high, c.high);
    EXPECT_EQ(f.options.size(), c.options);
    EXPECT_EQ(f.spinner, c.spinner);
  }
  // Length limits and alignment matter for a few columns only, so they are checked here instead of
  // getting a field in every row.
  EXPECT_EQ(kit::res::find_dialog(177)->fields[0].max_length, 80);
  EXPECT_EQ(kit::res::find_dialog(108)->fields[0].max_length, 40);
  EXPECT_EQ(kit::res::find_dialog(159)->fields[1].alignment, kit::res::align::centre);
}

struct grid_row {
  // Here tpl is the dialog that serves as the grid's template, and label_width is the width of the
  // column with the row labels.
  int dialog, grid, columns, rows, tpl, label_width;
  std::vector<std::string> labels;
};

TEST_F(FitTables, GridsAsSpecified) {
  const std::vector<grid_row> grids = {
      {119, 1026, 6, 500, 159, 30, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}},
      {158, 1052, 2, 5, 151, 25, {"V0", "K0", "K'", "K''", ""}},
      {152, 1067, 2, 10, 172, 47, {"Alpha0", "Alpha1", "Alpha2", "dK/dT", "", "", "", "", "", ""}},
      {128, 1194, 2, 4, 150, 30, {"V0", "K0", "K'", "K''"}},
      {137, 1242, 2, 10, 129, 47, {"Alpha0", "Alpha1", "Alpha2", "dK/dT", "", "", "", "", "", ""}},
      {142, 1262, 2, 4, 135, 30, {"V0", "K0", "K'", "K''"}},
      {136, 1288, 2, 10, 138, 47, {"Alpha0", "Alpha1", "Alpha2", "dK/dT", "", "", "", "", "", ""}},
      {173, 1326, 7, 3, 177, 40, {"Title", "X-Axis", "Y-Axis"}},
      {173, 1327, 10, 2, 180, 40, {"Scale X", "Scale Y"}},
      {176, 1032, 10, 5, 101, 50, {"Group 1", "Group 2", "Group 3", "Group 4", "Group 5"}},
      {176, 1009, 10, 3, 107, 50, {"EoS 1", "EoS 2", "EoS 3"}},
      {176, 1284, 4, 8, 108, 45, {"Group 1", "Group 2", "Group 3", "Group 4", "Group 5", "EoS 1", "EoS 2", "EoS 3"}},
      {167, 1201, 7, 5, 109, 25, {"1", "2", "3", "4", "5"}},
      {181, 1429, 5, 6, 175, 45, {"do_1", "sigma", "do_2", "sigma", "do_3", "sigma"}},
      {182, 1307, 5, 2, 179, 50, {"Vo", "Sig_Vo"}},
  };
  for (const grid_row& g : grids) {
    SCOPED_TRACE("grid " + std::to_string(g.grid) + " of " + std::to_string(g.dialog));
    const kit::res::field_def* f = kit::res::find_field(g.dialog, g.grid);
    ASSERT_NE(f, nullptr);
    // The id must belong to a grid, since the grid part of any other field would hold nothing
    // worth comparing.
    ASSERT_EQ(f->kind, field_kind::grid);
    EXPECT_EQ(f->grid.columns, g.columns);
    EXPECT_EQ(f->grid.rows, g.rows);
    EXPECT_EQ(f->grid.template_dialog, g.tpl);
    EXPECT_EQ(f->grid.label_width, g.label_width);
    std::vector<std::string> labels = f->grid.row_labels;
    // The labels are cut or padded to the number listed here. The data grid has 500 rows, but only
    // its first ten labels are compared, and a table that leaves out empty labels at the end still
    // equals a list that spells them out.
    labels.resize(static_cast<std::size_t>(std::min<int>(g.rows, static_cast<int>(g.labels.size()))));
    EXPECT_EQ(labels, g.labels);
  }
  // The templates of every EoS page, as tabled by page.
  const int tpl[5][3][2] = {{{151, 153}, {156, 157}, {162, 172}},
                            {{130, 139}, {150, 154}, {155, 168}},
                            {{114, 115}, {132, 133}, {127, 129}},
                            {{135, 141}, {143, 144}, {147, 148}},
                            {{113, 124}, {125, 126}, {134, 138}}};
  // Tabs count from 1 and the arrays from 0. For k = 1 and n = 0 the pair is 151 and 153, the
  // compression and thermal templates of the first EoS page.
  for (int k = 1; k <= 5; ++k)
    for (int n = 0; n < 3; ++n) {
      const int page = ids::fit_tab_row(k).eos_pages[static_cast<std::size_t>(n)];
      // The three EoS pages of a tab share one set of field ids, so the row is chosen by the tab
      // and only the page differs with n.
      const ids::eos_page_ids& e = ids::FIT_EOS[static_cast<std::size_t>(k - 1)];
      EXPECT_EQ(kit::res::field_grid(page, e.compression_grid).template_dialog, tpl[k - 1][n][0]) << page;
      EXPECT_EQ(kit::res::field_grid(page, e.thermal_grid).template_dialog, tpl[k - 1][n][1]) << page;
    }
  // The data page names its grid as the field that stretches.
  EXPECT_EQ(kit::res::find_dialog(ids::PAGE_DATA)->stretch_field, ids::DATA_GRID);
}

// ---- Initial states and selections -------------------------------------------------

struct initial {
  // A row states only what matters for its field and switches the other checks off. An option of 0
  // is still checked and means that nothing is chosen, as in field 1109 of the data page.
  int dialog, field;
  int state;      // -1: not checked
  int tick;       // -1: not checked
  int option;     // 1-based shown option, -1: not checked
  const char* text;  // nullptr: not checked
};

// All dialogs named here are the main panel or its pages, which SetUp has loaded. A row for a
// popup would need a show_popup before the loop. Most rows of dialog 119, the data page, start
// disabled, as there is no data yet.
const initial initials[] = {
    {119, 1026, StateDisabled, -1, -1, nullptr},
    {119, 1023, StateDisabled, -1, -1, "0"},
    {119, 1034, StateDisabled, -1, -1, "Show All"},
    {119, 1044, StateDisabled, 1, -1, "Ascending"},
    {119, 1045, StateDisabled, 0, -1, "Descending"},
    {119, 1043, StateDisabled, -1, 1, nullptr},
    {119, 1167, StateDisabled, -1, -1, "0"},
    {119, 1017, StateDisabled, -1, -1, ""},
    {119, 1109, StateDisabled, -1, 0, nullptr},
    {119, 1108, StateDisabled, -1, -1, "Set"},
    {119, 1024, StateEnabled, -1, -1, "Data points:"},
    {111, 1430, StateEnabled, -1, -1, ""},
    {117, 1198, StateEnabled, -1, 1, nullptr},
    {117, 1199, StateEnabled, -1, 7, nullptr},
    {117, 1270, StateEnabled, 0, -1, "Least Square Fitting Information on window"},
    {118, 1216, StateEnabled, -1, 7, nullptr},
    {174, 1253, StateEnabled, -1, 7, nullptr},
    {158, 1112, StateEnabled, -1, 1, nullptr},
    {158, 1047, StateEnabled, -1, 1, nullptr},
    {158, 1048, StateEnabled, 1, -1, "2nd"},
    {158, 1049, StateEnabled, 0, -1, "3rd"},
    {158, 1165, StateEnabled, -1, 1, nullptr},
    {158, 1296, StateEnabled, -1, 1, nullptr},
    {158, 1166, StateEnabled, -1, -1, "0.00"},
    {158, 1046, StateEnabled, 0, -1, "Active"},
    {158, 1056, StateEnabled, 0, -1, "Estimate"},
    {131, 1091, StateEnabled, 1, -1, "2nd"},
    {136, 1384, StateEnabled, -1, -1, ""},
    {104, 1173, StateEnabled, -1, 2, nullptr},
    {104, 1204, StateEnabled, -1, 3, nullptr},
    {104, 1205, StateEnabled, -1, 1, nullptr},
    {171, 1294, StateEnabled, -1, 2, nullptr},
    {171, 1295, StateEnabled, -1, 3, nullptr},
    {160, 1069, StateEnabled, 1, -1, "Pressure"},
    {160, 1030, StateEnabled, 0, -1, "Temperature"},
    {160, 1052, StateEnabled, -1, -1, "d/do"},
    {160, 1374, StateEnabled, 0, -1, "1"},
    {160, 1376, StateEnabled, 0, -1, "3"},
    {160, 1086, StateEnabled, -1, -1, "do"},
};

TEST_F(FitResources, InitialStatesAndSelectionsAsTabled) {
  for (const initial& i : initials) {
    SCOPED_TRACE("field " + std::to_string(i.field) + " of " + std::to_string(i.dialog));
    const kit::core::field_state& f = field(i.dialog, i.field);
    if (i.state >= 0) {
      EXPECT_EQ(f.state, i.state);
    }
    if (i.tick >= 0) {
      EXPECT_EQ(f.tick, i.tick);
    }
    if (i.option >= 0) {
      EXPECT_EQ(f.option, i.option);
    }
    // Only a null pointer skips the text. An empty string is compared like any other and demands
    // an empty field.
    if (i.text) {
      EXPECT_EQ(f.text, i.text);
    }
  }
  // Tabs shown first and how they are drawn.
  EXPECT_EQ(field(111, 1011).tab.current, 117);
  EXPECT_TRUE(kit::res::field_tabs(111, 1011).wrap);
  for (const ids::fit_main_ids& m : ids::FIT_MAIN) {
    const kit::core::field_state& t = field(m.page, m.inner_tabs);
    EXPECT_EQ(t.tab.captions, (std::vector<std::string>{"EoS1", "EoS2", "EoS3", "V-CV"})) << m.page;
    // The first page of the inner tabs, that of EoS1, must be in front when the program starts.
    EXPECT_EQ(t.tab.current, t.tab.pages[0]) << m.page;
    EXPECT_TRUE(kit::res::field_tabs(m.page, m.inner_tabs).buttons) << m.page;
    EXPECT_TRUE(kit::res::find_field(m.page, m.set_reference)->default_button);
    EXPECT_EQ(kit::res::find_field(m.page, m.log_on_window)->check, kit::res::check_variant::text_left);
  }
  // The file buttons of every EoS page show icons; "Export EoS" is the default button as well.
  for (int k = 1; k <= ids::FIT_TABS; ++k) {
    const ids::eos_page_ids& e = ids::FIT_EOS[static_cast<std::size_t>(k - 1)];
    // Every page is checked although the three share their ids, because each has its own field
    // tables and a mistake could sit in just one of them.
    for (int page : ids::fit_tab_row(k).eos_pages) {
      for (int b : {e.load, e.save, e.export_eos})
        EXPECT_EQ(kit::res::find_field(page, b)->button, kit::res::button_variant::icon) << page << " " << b;
      EXPECT_TRUE(kit::res::find_field(page, e.export_eos)->default_button) << page;
      EXPECT_FALSE(kit::res::find_field(page, e.load)->default_button) << page;
    }
  }
  // The popups are loaded only now, after everything on the main panel has been checked, and stay
  // open to the end of the test.
  show_popup(ids::DLG_PREFERENCES);
  EXPECT_EQ(field(161, 1322).tick, 1);
  EXPECT_EQ(field(161, 1300).tab.current, 173);
  EXPECT_TRUE(kit::res::field_tabs(161, 1300).wrap);
  EXPECT_TRUE(kit::res::find_field(161, 1325)->default_button);
  show_popup(ids::DLG_EOS_IMPORT);
  EXPECT_EQ(field(164, 1411).tick, 1);
  show_popup(ids::DLG_EXPORT_CONDITIONS);
  for (int f : {1104, 1105, 1106, 1108, 1109, 1110}) EXPECT_EQ(field(166, f).text, "0.0000") << f;
}

TEST_F(FitResources, RadioGroupsAsTabled) {
  const struct {
    int dialog;
    std::vector<int> group;
    // The position counts from 1 in the order of the group's list, which has to be the order of
    // the buttons in the dialog.
    int selected;  // position, 0 none
  } groups[] = {
      {119, {1044, 1045}, 1},
      {158, {1048, 1049, 1051}, 1},
      {105, {1279, 1280, 1281}, 1},
      {160, {1069, 1030}, 1},
      {161, {1322, 1319, 1323, 1320, 1321, 1326}, 1},
      {164, {1411, 1412, 1413}, 1},
  };
  // Only these two groups lie in popups. The other dialogs in the list came with the main panel.
  show_popup(ids::DLG_PREFERENCES);
  show_popup(ids::DLG_EOS_IMPORT);
  for (const auto& g : groups) {
    SCOPED_TRACE(g.dialog);
    kit::WDialogSelect(g.dialog);
    // Asking through any button of a group must give the position of the chosen one. A button that
    // fell into a neighbouring group would report another position, or none.
    for (int member : g.group) {
      int position = -1;
      kit::WDialogGetRadioButton(member, position);
      EXPECT_EQ(position, g.selected) << member;
    }
    // Selecting the last button moves the group's choice, and only the group's.
    kit::WDialogPutRadioButton(g.group.back());
    int position = 0;
    kit::WDialogGetRadioButton(g.group.front(), position);
    // The position of the last button equals the size of the group, 6 for the plot kinds. A group
    // that took in a button too many at its start would give one more.
    EXPECT_EQ(position, static_cast<int>(g.group.size()));
  }
  kit::WDialogSelect(ids::PAGE_DATA);
  // The loop has moved the sort order to Descending, and the menu with the field to sort by must
  // still show its first option.
  EXPECT_EQ(field(ids::PAGE_DATA, ids::DATA_SORT_FIELD).option, 1);
}

TEST_F(FitResources, AnIdRecurringInAnotherDialogAddressesTheSelectedOne) {
  // 1326: a radio button in the Preferences dialog, the legend grid on its page 173.
  show_popup(ids::DLG_PREFERENCES);
  EXPECT_EQ(field(161, 1326).kind, field_kind::radio_button);
  EXPECT_EQ(field(173, 1326).kind, field_kind::grid);
  kit::WDialogSelect(173);
  // The same number now means the grid, because its page is selected. A cell call that reached the
  // radio button instead would leave an error.
  kit::WGridPutCellString(1326, 1, 1, "My title");
  EXPECT_EQ(kit::WInfoError(1), kit::ErrNone);
  kit::WDialogSelect(161);
  kit::WDialogPutRadioButton(1326);
  EXPECT_EQ(kit::WInfoError(1), kit::ErrNone);
  int position = 0;
  kit::WDialogGetRadioButton(1322, position);
  // 1326 is the sixth button of the group, and asking through 1322, the first, shows that the
  // choice has moved there.
  EXPECT_EQ(position, 6);
  EXPECT_EQ(field(173, 1326).grid.at(1, 1).text, "My title");

  // The three EoS pages of a tab share their ids; each keeps its own values.
  const int pages[] = {ids::PAGE_EOS_B1, ids::PAGE_EOS_B2, ids::PAGE_EOS_B3};
  // All three pages are written before any is read. If they shared their values, each would show
  // the last set, 300, 4 and 12, instead of its own, such as 100, 2 and 10 for the first.
  for (int n = 0; n < 3; ++n) {
    kit::WDialogSelect(pages[n]);
    kit::WDialogPutReal(1235, 100.0f * (n + 1));
    kit::WDialogPutOption(1230, n + 2);
    kit::WGridPutCellReal(1241, 1, 1, 10.0f + n);
  }
  for (int n = 0; n < 3; ++n) {
    kit::WDialogSelect(pages[n]);
    float t = 0.0f, v = 0.0f;
    int model = 0;
    kit::WDialogGetReal(1235, t);
    kit::WDialogGetMenu(1230, model);
    kit::WGridGetCellReal(1241, 1, 1, v);
    EXPECT_EQ(t, 100.0f * (n + 1)) << pages[n];
    EXPECT_EQ(model, n + 2) << pages[n];
    EXPECT_EQ(v, 10.0f + n) << pages[n];
  }
  // Reading the error here shows that none is pending, so the one expected below can come only
  // from the call with the foreign id.
  EXPECT_EQ(kit::WInfoError(1), kit::ErrNone);
  // An id of another tab's EoS pages is no field of these.
  kit::WDialogSelect(ids::PAGE_EOS_B2);
  float t = 0.0f;
  // 1166 belongs to the EoS pages of the volume tab, which are loaded too. The call must fail all
  // the same, as a field is looked for only in the selected dialog.
  kit::WDialogGetReal(1166, t);
  EXPECT_EQ(kit::WInfoError(1), kit::ErrField);
}

}  // namespace
