// The calculator's side of EoS files: the framed header, the save date, the
// path shown after a load or save, and the choosers' answers.
#include <algorithm>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "calc_fixture.h"
#include "cut_eos_files.h"
#include "eos_files.h"
#include "float_compare.h"
#include "pelk_eos.h"
#include "pelk_string_utilities.h"
#include "vumo_ids.h"
#include "vumo_procedures.h"

namespace calc_test {
namespace {

namespace id = vumocalc::ids;

TEST(EosHeader, TenFramedLinesWithVersionDateAndTime) {
  const std::vector<std::string> l = split_lines(vumocalc::header_eos_text(2021, 2, 3, 7, 5, 9));
  ASSERT_EQ(l.size(), 10u);
  const std::string star = " !" + std::string(81, '*') + "!";
  const std::string empty = " !****" + std::string(73, ' ') + "****!";
  EXPECT_EQ(l[0], star);
  EXPECT_EQ(l[1], " !****" + std::string(19, ' ') + "20210609" + std::string(24, ' ') + "****!");
  EXPECT_EQ(l[1].size(), 62u);
  for (int i = 2; i <= 6; ++i) EXPECT_EQ(l[i], empty) << "line " << i + 1;
  EXPECT_EQ(l[7], " !****     Date: 03/02/2021" + std::string(33, ' ') + "Time: 07:05:09     ****!");
  EXPECT_EQ(l[7].size(), 84u);
  EXPECT_EQ(l[8], star);
  EXPECT_EQ(l[9], " ");
  // Every line but the last is a comment to the readers that skip "!".
  for (int i = 0; i < 9; ++i) EXPECT_EQ(l[i].substr(0, 2), " !");
}

TEST(EosHeader, SaveDateIsTheDateAndHoursAndMinutes) {
  EXPECT_EQ(vumocalc::save_date_text(2026, 12, 15, 20, 45), "15-Dec-2026 at 20:45");
  EXPECT_EQ(vumocalc::save_date_text(2021, 2, 3, 7, 5), "03-Feb-2021 at 07:05");
}

TEST(EosHeader, PathTailFromTheSecondToLastSlash) {
  const struct {
    const char* path;
    const char* tail;
  } rows[] = {{"/home/u/eos/quartz.eos", "/eos/quartz.eos"},
              {"eos/quartz.eos", "eos/quartz.eos"},
              {"/quartz.eos", "/quartz.eos"},
              {"quartz.eos", "quartz.eos"},
              {"/a/b", "/a/b"},
              {"x/y/z", "/y/z"}};
  for (const auto& r : rows) EXPECT_EQ(vumocalc::path_tail(r.path), r.tail) << r.path;
}

TEST_F(CalcTest, OverwriteAnsweredNoWritesNothing) {
  const fs::path target = start_ / "old.eos";
  write_text(target, "the old contents\n");
  user.answer_file(target.string()).answer_box(2);
  user.click(id::dlg_main, id::main_save);
  std::string shown;
  user.run([&] {
    kit::WDialogSelect(id::dlg_main);
    kit::WDialogGetString(id::main_file, shown);
  });
  user.close_window(0);
  ASSERT_TRUE(run_program());
  EXPECT_EQ(read_text(target), "the old contents\n");
  ASSERT_EQ(user.boxes().size(), 1u);
  EXPECT_EQ(user.boxes()[0].request.text, "Overwrite the file?\n" + target.string());
  EXPECT_EQ(user.boxes()[0].request.title, "EoS Calculator File");
  EXPECT_EQ(user.boxes()[0].request.buttons, kit::ButtonYesNo);
  EXPECT_EQ(shown, "");
  ASSERT_EQ(user.files().size(), 1u);
  EXPECT_EQ(user.files()[0].request.flags, 41);
  EXPECT_EQ(user.files()[0].request.filter, "EoS Files|*.eos|");
}

TEST_F(CalcTest, CancelledChoosersChangeNothing) {
  user.cancel_file().click(id::dlg_main, id::main_load);
  user.cancel_file().click(id::dlg_main, id::main_save);
  user.close_window(0);
  ASSERT_TRUE(run_program());
  EXPECT_TRUE(user.boxes().empty());
  ASSERT_EQ(user.files().size(), 2u);
  EXPECT_EQ(user.files()[0].request.flags, 8);
  EXPECT_EQ(vumocalc::eos1.imodel, 0);
  EXPECT_EQ(vumocalc::eos2.imodel, 0);
}

}  // namespace
}  // namespace calc_test

namespace calc_test {
namespace {

using pelk_eos::EOS_TYPE;

EOS_TYPE bm3_volume() {
  EOS_TYPE e;
  pelk_eos::init_eos_type(e);
  e.title = "BM3 test";
  e.imodel = 3;
  e.iorder = 3;
  pelk_eos::set_eos_names(e);
  e.params(1) = 112.98f;
  e.params(2) = 37.12f;
  e.params(3) = 5.99f;
  pelk_eos::set_eos_use(e);
  pelk_eos::set_eos_implied_values(e);
  return e;
}

EOS_TYPE berman() {
  EOS_TYPE e = bm3_volume();
  e.title = "Berman test";
  e.itherm = 1;
  pelk_eos::init_eos_thermal(e);
  e.params(10) = 2.5e-5f;
  e.params(11) = 1.0e-8f;
  pelk_eos::set_eos_use(e);
  return e;
}

void write_eos_file_at(const fs::path& p, const EOS_TYPE& e) {
  fs::create_directories(p.parent_path());
  std::ofstream out(p);
  pelk_eos::write_eos_file(e, out);
}

// A text as the status bar's one line shows it: each line end a blank.
std::string in_the_bar(std::string text) {
  for (std::size_t at; (at = text.find("\r\n")) != std::string::npos;) text.replace(at, 2, " ");
  return text;
}

class EosFileRun : public CalcTest {
 protected:
  // The main dialog's shown page and file field while the program waits.
  void look() {
    user.run([this] {
      kit::WDialogSelect(id::dlg_main);
      kit::WDialogGetTab(id::main_tabs, page_);
      kit::WDialogGetString(id::main_file, shown_);
      status_seen_ = status_bar();
    });
  }
  int page_ = 0;
  std::string shown_, status_seen_;
};

TEST_F(EosFileRun, LoadingAThermalEoSShowsThePvtPage) {
  const fs::path file = root_ / "home/u/eos/quartz.eos";
  write_eos_file_at(file, berman());
  user.answer_file(file.string()).click(id::dlg_main, id::main_load);
  look();
  user.close_window(0);
  ASSERT_TRUE(run_program());
  EXPECT_EQ(page_, id::dlg_pvt);
  EXPECT_EQ(shown_, "/eos/quartz.eos");
  EXPECT_EQ(vumocalc::eos2.title, "Berman test");
  EXPECT_EQ(vumocalc::eos2.itherm, 1);
  EXPECT_TRUE(kalvor7_test::near_rel(vumocalc::eos2.params(10), 2.5e-5f));
  EXPECT_EQ(vumocalc::eos1.imodel, 0);
  EXPECT_TRUE(user.boxes().empty());
}

TEST_F(EosFileRun, LoadingAVolumeEoSShowsThePvPageWhateverWasShown) {
  const fs::path file = start_ / "bm3.eos";
  write_eos_file_at(file, bm3_volume());
  user.tab(id::dlg_main, id::main_tabs, id::dlg_pvt).answer_file(file.string()).click(id::dlg_main, id::main_load);
  look();
  user.close_window(0);
  ASSERT_TRUE(run_program());
  EXPECT_EQ(page_, id::dlg_pv);
  EXPECT_EQ(vumocalc::eos1.imodel, 3);
  EXPECT_TRUE(kalvor7_test::near_rel(vumocalc::eos1.params(1), 112.98f));
}

TEST_F(EosFileRun, AnUnreadableFileIsToldAndNotTaken) {
  const fs::path file = start_ / "bad.eos";
  write_text(file, " Kalvor parameter file\n Model = x,  (Birch-Murnaghan)\n");
  user.answer_file(file.string()).click(id::dlg_main, id::main_load);
  look();
  user.close_window(0);
  ASSERT_TRUE(run_program());
  ASSERT_EQ(user.boxes().size(), 1u);
  EXPECT_EQ(user.boxes()[0].request.title, "Error Message");
  // That the file was not taken, the reader's text, then the file it was reading.
  EXPECT_EQ(user.boxes()[0].request.text,
            "The EoS file was not loaded.\nError reading the EoS Model number (EoS file " + file.string() + ")");
  EXPECT_EQ(status_seen_, "");  // blanked once the box is closed
  EXPECT_EQ(shown_, "");
  EXPECT_EQ(vumocalc::eos1.imodel, 0);
  EXPECT_EQ(vumocalc::eos2.imodel, 0);
}

// Files cut short (tests/data/eos/cut): refused with the line where they
// stop; the page keeps the EoS it had and the file field its name.
TEST_F(EosFileRun, AFileCutShortIsRefusedWithItsLineAndThePageKeepsItsEos) {
  using kalvor7_test::cut_eos_dir;
  using kalvor7_test::cut_eos_files;
  user.answer_file(cut_eos_dir + "whole.eos").click(id::dlg_main, id::main_load);
  EOS_TYPE held;
  user.run([&] { held = vumocalc::eos2; });
  for (const auto& c : cut_eos_files) user.answer_file(cut_eos_dir + c.name).click(id::dlg_main, id::main_load);
  look();
  user.close_window(0);
  ASSERT_TRUE(run_program());
  EXPECT_FLOAT_EQ(held.params(2), 182.3f);
  EXPECT_TRUE(vumocalc::eos2 == held);
  EXPECT_EQ(page_, id::dlg_pvt);
  EXPECT_EQ(shown_, "/cut/whole.eos");
  EXPECT_EQ(status_seen_, "");
  ASSERT_EQ(user.boxes().size(), cut_eos_files.size());
  for (std::size_t i = 0; i < cut_eos_files.size(); ++i) {
    const auto& c = cut_eos_files[i];
    SCOPED_TRACE(c.name);
    EXPECT_EQ(user.boxes()[i].request.title, "Error Message");
    EXPECT_EQ(user.boxes()[i].request.text, std::string("The EoS file was not loaded.\n") + c.refusal + " (EoS file " +
                                                cut_eos_dir + c.name + ")");
  }
}

TEST_F(EosFileRun, SavedFileHasTheHeaderAndTheSaveDateAndReadsBack) {
  const fs::path file = start_ / "saved.eos";
  write_eos_file_at(start_ / "in.eos", bm3_volume());
  user.answer_file((start_ / "in.eos").string()).click(id::dlg_main, id::main_load);
  user.answer_file(file.string()).click(id::dlg_main, id::main_save);
  look();
  user.close_window(0);
  ASSERT_TRUE(run_program());
  EXPECT_TRUE(user.boxes().empty());
  EXPECT_EQ(shown_, "/start/saved.eos");
  const std::vector<std::string> l = read_lines(file);
  ASSERT_GT(l.size(), 12u);
  EXPECT_EQ(l[0], " !" + std::string(81, '*') + "!");
  EXPECT_EQ(l[1], " !****" + std::string(19, ' ') + "20210609" + std::string(24, ' ') + "****!");
  EXPECT_EQ(l[7].substr(0, 17), " !****     Date: ");
  EXPECT_EQ(l[7].size(), 84u);
  EXPECT_EQ(l[9], " ");
  // "Savedate = dd-Mon-yyyy at hh:mm"
  bool found = false;
  for (const std::string& line : l) {
    const std::size_t at = line.find("Savedate =");
    if (at == std::string::npos) continue;
    found = true;
    const std::string value = line.substr(line.find('=', at) + 1);
    const std::string v = value.substr(value.find_first_not_of(' '));
    ASSERT_GE(v.size(), 20u) << v;
    EXPECT_EQ(v.substr(11, 4), " at ") << v;
    EXPECT_EQ(v[17], ':') << v;
  }
  EXPECT_TRUE(found);
  EOS_TYPE back;
  pelk_eos::read_eos_file(file.string(), back);
  ASSERT_FALSE(pelk_eos::err_eos) << pelk_eos::err_eos_mess;
  EXPECT_EQ(back.imodel, 3);
  EXPECT_TRUE(kalvor7_test::near_rel(back.params(2), 37.12f));
}

// Values the 8-column fields cannot hold: before the file is written one
// warning names each with what the file will give back. Cancel leaves the
// old file byte for byte; OK writes the file as ever.
TEST_F(EosFileRun, ValuesTheFileWouldChangeAreNamedBeforeTheSave) {
  EOS_TYPE e = bm3_volume();
  e.iorder = 4;
  pelk_eos::set_eos_use(e);
  e.params(2) = 2.5e7f;     // K0: "Inf"
  e.params(3) = -3.0e7f;    // Kp: "Inf", its sign lost
  e.params(4) = -2.62e-6f;  // Kpp: "-0.00000"
  ASSERT_EQ(e.iuse(4), 1);
  write_eos_file_at(start_ / "in.eos", bm3_volume());
  const fs::path file = start_ / "fit.eos";
  write_text(file, "the old fit\n");
  user.answer_file((start_ / "in.eos").string()).click(id::dlg_main, id::main_load);
  user.run([&] { vumocalc::eos1 = e; });
  user.answer_file(file.string()).answer_box(1).answer_box(2).click(id::dlg_main, id::main_save);
  std::string kept;
  user.run([&] { kept = read_text(file); });
  user.answer_file(file.string()).answer_box(1).answer_box(1).click(id::dlg_main, id::main_save);
  look();
  user.close_window(0);
  ASSERT_TRUE(run_program());

  ASSERT_EQ(user.boxes().size(), 4u);  // each save: "Overwrite the file?", then the warning
  const std::string named =
      "These values do not fit the fields of the EoS file; it will give them back changed:\n"
      "  K0 = 0.250000E+08, written as Inf: the file gives back 0.340282E+39\n"
      "  Kp = -0.300000E+08, written as Inf: the file gives back 0.340282E+39\n"
      "  Kpp = -0.262000E-05: the file gives back 0.00000\n"
      "OK writes the file all the same; Cancel writes nothing.";
  for (const std::size_t i : {1u, 3u}) {
    const kit::core::message_box_request& box = user.boxes()[i].request;
    EXPECT_EQ(box.text, named);
    EXPECT_EQ(box.title, "Warning Message");
    EXPECT_EQ(box.buttons, kit::ButtonOKCancel);
    EXPECT_EQ(box.default_button, 2);
  }
  EXPECT_EQ(kept, "the old fit\n");

  // OK: the file as the writer writes the EoS, after the framed header.
  EXPECT_EQ(shown_, "/start/fit.eos");
  const std::string text = read_text(file);
  std::ostringstream block;
  pelk_eos::write_eos_file(vumocalc::eos1, block);
  ASSERT_GT(text.size(), block.str().size());
  EXPECT_EQ(text.substr(text.size() - block.str().size()), block.str());
  EOS_TYPE back;
  pelk_eos::read_eos_file(file.string(), back);
  ASSERT_FALSE(pelk_eos::err_eos) << pelk_eos::err_eos_mess;
  EXPECT_EQ(back.params(2), pelk::huge);
  EXPECT_EQ(back.params(3), pelk::huge);
  EXPECT_EQ(back.params(4), 0.0f);
}

// A fitted V0 that its field rounds by 0.3 of its esd (11.25003 written as
// 11.2500): the warning shows two numbers that differ and the move.
TEST_F(EosFileRun, TheWarningShowsAMoveWithinSixFiguresAndItsSizeInEsds) {
  EOS_TYPE e = bm3_volume();
  e.params(1) = 11.25003f;
  const double esd = (static_cast<double>(11.25003f) - 11.25) / 0.3;
  e.vcv(1, 1) = static_cast<float>(esd * esd);
  user.run([&] { vumocalc::eos1 = e; });
  user.answer_file((start_ / "fitted.eos").string()).answer_box(2).click(id::dlg_main, id::main_save);
  user.close_window(0);
  ASSERT_TRUE(run_program());
  ASSERT_EQ(user.boxes().size(), 1u);
  EXPECT_NE(user.boxes()[0].request.text.find("\n  V0 = 11.25003: the file gives back 11.25, 0.3 esd away\n"),
            std::string::npos)
      << user.boxes()[0].request.text;
  EXPECT_FALSE(fs::exists(start_ / "fitted.eos"));
}

// A save given up at the warning leaves the page's EoS as it was: the values
// typed under "Define Parameters" stay in their fields, unread.
TEST_F(EosFileRun, ASaveGivenUpAtTheWarningLeavesTheEosAsItWas) {
  write_eos_file_at(start_ / "in.eos", bm3_volume());
  const fs::path file = start_ / "fit.eos";
  user.answer_file((start_ / "in.eos").string()).click(id::dlg_main, id::main_load);
  user.tick(id::dlg_pv, id::pv_define).type(id::dlg_pv, id::pv_k0, "2.5E7");
  EOS_TYPE before;
  user.run([&] { before = vumocalc::eos1; });
  user.answer_file(file.string()).answer_box(2).click(id::dlg_main, id::main_save);
  EOS_TYPE after;
  user.run([&] { after = vumocalc::eos1; });
  user.close_window(0);
  ASSERT_TRUE(run_program());
  ASSERT_EQ(user.boxes().size(), 1u);
  EXPECT_NE(user.boxes()[0].request.text.find("  K0 = 0.250000E+08, written as Inf"), std::string::npos)
      << user.boxes()[0].request.text;
  EXPECT_TRUE(after == before);
  EXPECT_TRUE(kalvor7_test::near_rel(after.params(2), 37.12f));
  EXPECT_FALSE(fs::exists(file));
}

// Save goes through the one safe-save routine: what it promises the user,
// seen through the calculator's button.
TEST_F(EosFileRun, SaveWritesThroughALinkAndRefusesWhatItMayNotWriteSayingWhy) {
  write_eos_file_at(start_ / "in.eos", bm3_volume());
  fs::create_directories(root_ / "real");
  write_text(root_ / "real" / "target.eos", "the old contents\n");
  fs::create_symlink("../real/target.eos", start_ / "link.eos");
  write_text(start_ / "ro.eos", "the old contents\n");
  fs::permissions(start_ / "ro.eos", fs::perms(0444));
  struct row {
    const char* name;
    fs::path target;
    bool exists;
    const char* reason;  // nullptr: saved
    bool quoted = false;  // the box names the file between quotes
  };
  const row rows[] = {
      {"through a symbolic link", start_ / "link.eos", true, nullptr},
      {"onto a read-only file", start_ / "ro.eos", true, "Permission denied (the file is read-only)"},
      {"into a missing folder", start_ / "no_such_folder" / "x.eos", false, "No such file or directory"},
      // A blank that ends the name would not show in the box.
      {"a name ending in a blank", start_ / "no_such_folder" / "x.eos ", false, "No such file or directory", true},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    kit::headless::user u;
    kit::headless::use(u);
    u.answer_file((start_ / "in.eos").string()).click(id::dlg_main, id::main_load);
    u.answer_file(r.target.string());
    if (r.exists) u.answer_box(1);  // "Overwrite the file?"
    u.click(id::dlg_main, id::main_save);
    std::string status, shown;
    u.run([&] {
      status = status_bar();
      kit::WDialogSelect(id::dlg_main);
      kit::WDialogGetString(id::main_file, shown);
    });
    u.close_window(0);
    const char* argv[] = {"vumocalc"};
    kit::IOsSetArguments(1, argv);
    ASSERT_EQ(vumocalc::run(), 0);
    std::vector<std::string> errors;
    for (const auto& box : u.boxes())
      if (box.request.title == "Error Message") errors.push_back(box.request.text);
    if (!r.reason) {
      EXPECT_TRUE(errors.empty()) << errors.front();
      EXPECT_TRUE(fs::is_symlink(r.target));
      EXPECT_EQ(fs::read_symlink(r.target), "../real/target.eos");
      const std::vector<std::string> l = read_lines(root_ / "real" / "target.eos");
      ASSERT_GT(l.size(), 12u);
      EXPECT_EQ(l[0], " !" + std::string(81, '*') + "!");
      EXPECT_EQ(shown, "/start/link.eos");
      continue;
    }
    ASSERT_EQ(errors.size(), 1u);
    const std::string named = r.quoted ? '"' + r.target.string() + '"' : r.target.string();
    EXPECT_EQ(errors[0], "Error saving the EoS File\r\n" + named + ": " + r.reason);
    EXPECT_EQ(status, std::string("Error saving the EoS File: ") + r.reason);
    EXPECT_EQ(shown, "/start/in.eos") << "the field still names the file loaded";
    if (r.exists) {
      EXPECT_EQ(read_text(r.target), "the old contents\n");
    } else {
      EXPECT_FALSE(fs::exists(r.target));
    }
  }
  EXPECT_EQ(fs::status(start_ / "ro.eos").permissions(), fs::perms(0444));
}

// "Define Parameters" ticked, V0 retyped and one field garbled: the save
// writes nothing after "Yes" to the overwrite, the box names the field, the
// old file stays byte for byte and the page's EoS as it was (the fields as
// typed, for correction). On the PVT page T(ref) and the thermal rows count
// too, which its definition otherwise reads without a test.
struct unreadable_save {
  const char* name;
  bool thermal;
  int field;
  const char* typed;
  const char* box;
};
constexpr unreadable_save unreadable_saves[] = {
    {"PvK0", false, id::pv_k0, "17l.3", "Error reading K0 value. Please, check it!"},
    {"PvtK0", true, id::pvt_k0, "17l.3", "Error reading K0 value. Please, check it!"},
    {"PvtAlpha0Row", true, id::pvt_row_value[0], "2.8x", "Error reading alph0 value. Please, check it!"},
    {"PvtTref", true, id::pvt_tref, "29 8", "Error reading T(ref) value. Please, check it!"},
};

void PrintTo(const unreadable_save& r, std::ostream* out) { *out << r.name; }

class SaveWithAFieldThatDoesNotRead : public EosFileRun, public ::testing::WithParamInterface<unreadable_save> {};

TEST_P(SaveWithAFieldThatDoesNotRead, WritesNothingAndNamesTheField) {
  const unreadable_save& r = GetParam();
  const EOS_TYPE eos = r.thermal ? berman() : bm3_volume();
  write_eos_file_at(start_ / "in.eos", eos);
  const fs::path file = start_ / "out.eos";
  write_eos_file_at(file, eos);
  const std::string old_file = read_text(file);
  const int page = r.thermal ? id::dlg_pvt : id::dlg_pv;
  user.answer_file((start_ / "in.eos").string()).click(id::dlg_main, id::main_load);
  user.tick(page, r.thermal ? id::pvt_define : id::pv_define);
  user.type(page, r.thermal ? id::pvt_v0 : id::pv_v0, "120.5").type(page, r.field, r.typed);
  user.answer_file(file.string()).answer_box(1).click(id::dlg_main, id::main_save);
  std::string typed;
  user.run([&] {
    kit::WDialogSelect(page);
    kit::WDialogGetString(r.field, typed);
  });
  look();
  user.close_window(0);
  ASSERT_TRUE(run_program());
  ASSERT_EQ(user.boxes().size(), 2u);
  EXPECT_EQ(user.boxes()[0].request.text, "Overwrite the file?\n" + file.string());
  EXPECT_EQ(user.boxes()[1].request.title, "Error Message");
  EXPECT_EQ(user.boxes()[1].request.text, r.box);
  EXPECT_EQ(status_seen_, "The EoS file was not saved.");
  EXPECT_EQ(read_text(file), old_file);
  EXPECT_EQ(shown_, "/start/in.eos");
  EXPECT_EQ(typed, r.typed);
  const EOS_TYPE& held = r.thermal ? vumocalc::eos2 : vumocalc::eos1;
  EXPECT_TRUE(kalvor7_test::near_rel(held.params(1), 112.98f));
}

INSTANTIATE_TEST_SUITE_P(Fields, SaveWithAFieldThatDoesNotRead, ::testing::ValuesIn(unreadable_saves),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EosFileRun, WhatTheReaderWarnsOfIsShownAfterTheChecks) {
  // A file in the older layout for cross terms is converted and taken; the
  // parameter check that follows must not swallow the reader's warning.
  const std::string file = std::string(KALVOR7_TEST_DATA) + "/eos/old_cross_terms.eos";
  EOS_TYPE direct;
  pelk_eos::read_eos_file(file, direct);
  ASSERT_TRUE(pelk_eos::warn_eos) << "the fixture no longer makes the reader warn";
  user.answer_file(file).click(id::dlg_main, id::main_load);
  look();
  user.close_window(0);
  ASSERT_TRUE(run_program());
  const std::string warning = "EoS file in old format for cross terms: check parameter values carefully";
  ASSERT_EQ(user.boxes().size(), 1u);
  EXPECT_EQ(user.boxes()[0].request.title, "Warning Message");
  EXPECT_NE(user.boxes()[0].request.text.find(warning), std::string::npos) << user.boxes()[0].request.text;
  EXPECT_NE(status_seen_.find(warning), std::string::npos) << status_seen_;
  EXPECT_EQ(shown_, "/eos/old_cross_terms.eos");
  EXPECT_EQ(vumocalc::eos2.icross, direct.icross);
  EXPECT_EQ(vumocalc::eos2.imodel, direct.imodel);
}

TEST_F(EosFileRun, AnEoSNeedingAPtvTableIsRefused) {
  // The calculator holds no P-T-V table: such a file is not taken, whether
  // the compression or the thermal model asks for the table.
  for (int which : {1, 2}) {
    SCOPED_TRACE(which);
    EOS_TYPE e = berman();
    (which == 1 ? e.imodel : e.itherm) = -1;
    const fs::path file = start_ / ("ptv" + std::to_string(which) + ".eos");
    write_eos_file_at(file, e);
    EOS_TYPE got;
    const vumocalc::eos_file_verdict v = vumocalc::take_eos_file(file.string(), got);
    EXPECT_FALSE(v.taken);
    ASSERT_TRUE(v.report.has_value());
    EXPECT_EQ(v.report->kind, vumocalc::report_kind::refused_error);
    EXPECT_EQ(v.report->text,
              "The EoS file was not loaded.\nThe EoS of this file needs a P-T-V table, which the calculator "
              "cannot use\n(EoS file " + file.string() + ")");
  }
  user.answer_file((start_ / "ptv1.eos").string()).click(id::dlg_main, id::main_load);
  look();
  user.close_window(0);
  ASSERT_TRUE(run_program());
  ASSERT_EQ(user.boxes().size(), 1u);
  EXPECT_EQ(user.boxes()[0].request.title, "Error Message");
  EXPECT_EQ(vumocalc::eos1.imodel, 0);
  EXPECT_EQ(vumocalc::eos2.imodel, 0);
  EXPECT_EQ(shown_, "");
}

// A good Load takes away what the status bar said of a calculation on the
// EoS before it, on either page and whichever page the new EoS goes to.
TEST_F(EosFileRun, AGoodLoadClearsTheReasonOfAnEarlierCalculation) {
  const struct {
    const char* name;
    bool thermal_first;  // the page of the refused calculation
    int field;
    const char* typed;
    bool thermal_then;  // the page of the file loaded after it
  } rows[] = {
      {"PV, then a PV file", false, id::pv_press, "-80", false},
      {"PVT, then a PVT file", true, id::pvt_temp, "-5", true},
      {"PV, then a PVT file", false, id::pv_press, "-80", true},
      {"PVT, then a PV file", true, id::pvt_temp, "-5", false},
  };
  write_eos_file_at(start_ / "pv.eos", bm3_volume());
  write_eos_file_at(start_ / "pvt.eos", berman());
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    user = kit::headless::user{};
    kit::headless::use(user);
    std::string refused, after;
    user.answer_file((start_ / (r.thermal_first ? "pvt.eos" : "pv.eos")).string()).click(id::dlg_main, id::main_load);
    user.type(r.thermal_first ? id::dlg_pvt : id::dlg_pv, r.field, r.typed);
    user.run([&] { refused = status_bar(); });
    user.answer_file((start_ / (r.thermal_then ? "pvt.eos" : "pv.eos")).string()).click(id::dlg_main, id::main_load);
    user.run([&] { after = status_bar(); });
    user.close_window(0);
    ASSERT_TRUE(run_program());
    EXPECT_NE(pelk_string_utilities::trim(refused), "") << "the calculation gave no reason";
    EXPECT_EQ(after, "");
    EXPECT_TRUE(user.boxes().empty());
  }
}

// The calculator's own refusals name the file as the reader's do: by the
// name it opened, between quotes when a blank ends it. "b.eos " names the
// file of that name where there is one, else "b.eos".
TEST_F(EosFileRun, RefusalsNameTheFileByTheNameItOpened) {
  EOS_TYPE e = berman();
  e.imodel = -1;  // a P-T-V table: refused
  write_eos_file_at(start_ / "a.eos ", e);
  write_eos_file_at(start_ / "b.eos", e);
  const struct {
    std::string chosen;
    std::string named;
  } rows[] = {
      {(start_ / "a.eos ").string(), '"' + (start_ / "a.eos ").string() + '"'},
      {(start_ / "b.eos ").string(), (start_ / "b.eos").string()},
      {(start_ / "b.eos").string(), (start_ / "b.eos").string()},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.chosen);
    EOS_TYPE got;
    const vumocalc::eos_file_verdict v = vumocalc::take_eos_file(r.chosen, got);
    EXPECT_FALSE(v.taken);
    ASSERT_TRUE(v.report.has_value());
    EXPECT_EQ(v.report->text,
              "The EoS file was not loaded.\nThe EoS of this file needs a P-T-V table, which the calculator "
              "cannot use\n(EoS file " + r.named + ")");
  }
}

// BM3 with the Mie-Gruneisen-Debye thermal pressure.
EOS_TYPE mgd() {
  EOS_TYPE e = bm3_volume();
  e.title = "MGD test";
  e.pscale_name = "GPa";  // the thermal pressure needs its units
  e.vscale_name = "cm3/mol";
  e.itherm = 7;
  pelk_eos::set_eos_names(e);
  pelk_eos::init_eos_thermal(e);
  e.params(11) = 700.0f;  // Debye temperature
  e.params(13) = 7.0f;    // Natom
  e.params(18) = 1.4f;
  e.params(19) = 1.0f;
  pelk_eos::set_eos_use(e);
  pelk_eos::set_eos_implied_values(e);
  return e;
}

TEST_F(EosFileRun, ARefusedFileLeavesThePageAndSaysItWasNotLoadedAndWhy) {
  // A good thermal file first, then one whose Debye temperature and Natom
  // are 0: the check would repair them, but the file is not taken, and
  // the box must not speak of a reset.
  const fs::path good = start_ / "good.eos";
  write_eos_file_at(good, berman());
  EOS_TYPE bad_eos = mgd();
  bad_eos.params(11) = 0.0f;
  bad_eos.params(13) = 0.0f;
  const fs::path bad = start_ / "bad_mgd.eos";
  write_eos_file_at(bad, bad_eos);
  user.answer_file(good.string()).click(id::dlg_main, id::main_load);
  user.answer_file(bad.string()).click(id::dlg_main, id::main_load);
  look();
  user.close_window(0);
  ASSERT_TRUE(run_program());
  EXPECT_EQ(vumocalc::eos2.title, "Berman test");
  EXPECT_EQ(vumocalc::eos2.itherm, 1);
  EXPECT_EQ(shown_, "/start/good.eos");
  EXPECT_EQ(page_, id::dlg_pvt);
  ASSERT_EQ(user.boxes().size(), 1u);
  const std::string box = user.boxes()[0].request.text;
  EXPECT_EQ(user.boxes()[0].request.title, "Error Message");
  EXPECT_EQ(box.rfind("The EoS file was not loaded.\n", 0), 0u) << box;
  const std::string theta = pelk_string_utilities::trim(bad_eos.parname(11));
  EXPECT_NE(box.find(theta + " = 0 is not allowed"), std::string::npos) << box;
  EXPECT_NE(box.find("Natom = 0 is not allowed: Natom must be at least 1"), std::string::npos) << box;
  EXPECT_NE(box.find(bad.string()), std::string::npos) << box;
  EXPECT_EQ(pelk_string_utilities::u_case(box).find("RESET"), std::string::npos) << box;
  EXPECT_EQ(status_seen_, "");
}

TEST_F(EosFileRun, AFileTakenWithAValueResetSaysWhichAndToWhatAndIsShown) {
  // The q-compromise switch of MGD holds 0 to 1; the check brings 2 into
  // range without objecting, and the file is taken.
  EOS_TYPE e = mgd();
  e.params(14) = 2.0f;
  const fs::path file = start_ / "q2.eos";
  write_eos_file_at(file, e);
  user.answer_file(file.string()).click(id::dlg_main, id::main_load);
  look();
  user.close_window(0);
  ASSERT_TRUE(run_program());
  EXPECT_EQ(vumocalc::eos2.title, "MGD test");
  EXPECT_EQ(vumocalc::eos2.params(14), 1.0f);
  EXPECT_EQ(shown_, "/start/q2.eos");
  ASSERT_EQ(user.boxes().size(), 1u);
  const std::string q = pelk_string_utilities::trim(e.parname(14));
  EXPECT_NE(user.boxes()[0].request.text.find(q + " = 2 was reset to 1"), std::string::npos)
      << user.boxes()[0].request.text;
}

// The file of berman() with a linear dK/dT of -0.02, lines whose start is
// `from` made to start with `to`.
std::string berman_dkdt_text(const std::vector<std::pair<std::string, std::string>>& lines) {
  EOS_TYPE e = berman();
  e.icross = 1;
  pelk_eos::init_eos_cross(e);
  e.params(8) = -0.02f;
  pelk_eos::set_eos_use(e);
  std::ostringstream out;
  pelk_eos::write_eos_file(e, out);
  std::string text = out.str();
  for (const auto& [from, to] : lines) {
    const std::size_t at = text.find("\n" + from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at + 1, from.size(), to);
  }
  return text;
}

// Model indices out of their range are reset by the reader: the file is
// taken with the models they became, on the page of those, and the box and
// the status bar say which index was reset and to what.
TEST_F(EosFileRun, ALoadThatResetsAModelIndexSaysWhichAndToWhat) {
  struct row {
    const char* name;
    const char* from;
    const char* to;
    const char* said;
    int page;
  };
  const row rows[] = {
      {"model 12", "Model =  3", "Model = 12", "Model = 12 was reset to 0 (None)", id::dlg_pvt},
      // The PV page holds no cross term: the one of the file goes, and is told.
      {"thermal 11", "Thermal =  1", "Thermal = 11",
       "Thermal = 11 was reset to 0 (None)\r\nCross = 1 was reset to 0 (None)\r\n"
       "The PV page has no thermal model and so no cross term: dK/dT = -0.02 is not kept",
       id::dlg_pv},
      {"order 9", "Order =  3", "Order =  9", "Order = 9 was reset to 3", id::dlg_pvt},
      {"cross 7", "Cross =  1", "Cross =  7", "Cross = 7 was reset to 1 (Linear dK/dT)", id::dlg_pvt},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    const fs::path file = start_ / "reset.eos";
    write_text(file, berman_dkdt_text({{r.from, r.to}}));
    user = kit::headless::user{};
    kit::headless::use(user);
    int page = 0;
    std::string status;
    user.answer_file(file.string()).click(id::dlg_main, id::main_load);
    user.run([&] {
      status = status_bar();
      kit::WDialogSelect(id::dlg_main);
      kit::WDialogGetTab(id::main_tabs, page);
    });
    user.close_window(0);
    ASSERT_TRUE(run_program());
    EXPECT_EQ(page, r.page);
    ASSERT_EQ(user.boxes().size(), 1u);
    EXPECT_EQ(user.boxes()[0].request.title, "Warning Message");
    EXPECT_EQ(user.boxes()[0].request.text, r.said);
    EXPECT_EQ(status, in_the_bar(r.said));
    const EOS_TYPE& taken = r.page == id::dlg_pv ? vumocalc::eos1 : vumocalc::eos2;
    EXPECT_EQ(taken.title, "Berman test");
    if (r.page == id::dlg_pv) {
      EXPECT_EQ(taken.icross, 0);
      EXPECT_EQ(taken.params(8), 0.0f);
    }
  }
}

// Model 12, Thermal 11, Order 9 and Cross 7 in one file: every reset is
// named, the order among them; the EoS goes to the PV page, which shows the
// order the record holds, and a Save writes that order.
TEST_F(EosFileRun, AFileWithFourIndicesOutOfRangeNamesEveryResetAndSavesThePagesOrder) {
  const fs::path file = start_ / "four.eos";
  write_text(file, berman_dkdt_text({{"Model =  3", "Model = 12"},
                                     {"Thermal =  1", "Thermal = 11"},
                                     {"Order =  3", "Order =  9"},
                                     {"Cross =  1", "Cross =  7"}}));
  const fs::path saved = start_ / "saved.eos";
  int page = 0, order = 0;
  user.answer_file(file.string()).click(id::dlg_main, id::main_load);
  user.run([&] {
    kit::WDialogSelect(id::dlg_main);
    kit::WDialogGetTab(id::main_tabs, page);
    kit::WDialogSelect(id::dlg_pv);
    kit::WDialogGetMenu(id::pv_order, order);
  });
  user.answer_file(saved.string()).click(id::dlg_main, id::main_save);
  user.close_window(0);
  ASSERT_TRUE(run_program());
  ASSERT_EQ(user.boxes().size(), 1u);
  EXPECT_EQ(user.boxes()[0].request.text,
            "Model = 12 was reset to 0 (None)\r\nOrder = 9 was reset to 3\r\nThermal = 11 was reset to 0 (None)\r\n"
            "Cross = 7 was reset to 0 (None)\r\n"
            "The PV page has no thermal model and so no cross term: dK/dT = -0.02 is not kept");
  EXPECT_EQ(page, id::dlg_pv);
  EXPECT_EQ(order, 3);
  EXPECT_EQ(vumocalc::eos1.iorder, 3);
  EXPECT_EQ(vumocalc::eos1.icross, 0);
  const std::vector<std::string> lines = read_lines(saved);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Order =  3"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Cross =  0,  (none)"), lines.end());
}

// A value the reader takes as the largest float ("Inf", "inf", or beyond the
// float range) is told by parameter when the file is taken.
TEST_F(EosFileRun, AValueReadAsTheLargestFloatIsToldByName) {
  const fs::path file = start_ / "inf.eos";
  write_text(file, berman_dkdt_text({{"Param = 2 37.1200", "Param = 2    inf  "}, {"Param = 3 5.99000", "Param = 3    Inf  "}}));
  user.answer_file(file.string()).click(id::dlg_main, id::main_load);
  look();
  user.close_window(0);
  ASSERT_TRUE(run_program());
  EXPECT_EQ(vumocalc::eos2.params(2), pelk::huge);
  ASSERT_EQ(user.boxes().size(), 1u);
  EXPECT_EQ(user.boxes()[0].request.title, "Warning Message");
  EXPECT_NE(user.boxes()[0].request.text.find(
                "Inf or beyond the float range in the file, taken as the largest float: K0, Kp"),
            std::string::npos)
      << user.boxes()[0].request.text;
}

// Load, tick "Define Parameters", Save with nothing edited: the file holds
// the values and the matrix as loaded, not the figures the fields show (four
// decimals, one for the reference temperature), on either page.
TEST_F(EosFileRun, SaveWhileDefiningWithNothingEditedKeepsTheValuesAndTheMatrix) {
  EOS_TYPE pv = bm3_volume();
  pv.params(1) = 112.98123f;
  pv.params(3) = 5.99061f;
  EOS_TYPE pvt = berman();
  pvt.params(3) = 4.50061f;
  pvt.params(10) = 2.99908e-5f;
  pvt.params(11) = 1.23456e-8f;
  pvt.tref = 298.15f;
  pvt.icross = 1;
  pelk_eos::init_eos_cross(pvt);
  pvt.params(8) = -0.012345f;
  pelk_eos::set_eos_use(pvt);
  for (EOS_TYPE* e : {&pv, &pvt}) {
    for (int i : {1, 2, 3, 8, 10, 11}) e->vcv(i, i) = 1.0e-4f * static_cast<float>(i);
    e->vcv(1, 2) = e->vcv(2, 1) = 2.0e-5f;
  }
  const struct {
    const char* name;
    const EOS_TYPE& eos;
    int dialog, box;
  } rows[] = {{"PV page", pv, id::dlg_pv, id::pv_define}, {"PVT page", pvt, id::dlg_pvt, id::pvt_define}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    user = kit::headless::user{};
    kit::headless::use(user);
    const std::string page = r.dialog == id::dlg_pv ? "pv" : "pvt";
    const fs::path in = start_ / (page + "_in.eos"), out = start_ / (page + "_out.eos");
    write_eos_file_at(in, r.eos);
    EOS_TYPE loaded;
    pelk_eos::read_eos_file(in.string(), loaded);
    ASSERT_FALSE(pelk_eos::err_eos) << pelk_eos::err_eos_mess;
    user.answer_file(in.string()).click(id::dlg_main, id::main_load);
    user.tick(r.dialog, r.box);
    user.answer_file(out.string()).click(id::dlg_main, id::main_save);
    user.close_window(0);
    ASSERT_TRUE(run_program());
    EXPECT_TRUE(user.boxes().empty()) << user.boxes()[0].request.text;
    EOS_TYPE saved;
    pelk_eos::read_eos_file(out.string(), saved);
    ASSERT_FALSE(pelk_eos::err_eos) << pelk_eos::err_eos_mess;
    for (int i = 1; i <= pelk_eos::n_eos_params; ++i) EXPECT_EQ(saved.params(i), loaded.params(i)) << i;
    EXPECT_TRUE(saved.vcv == loaded.vcv);
    EXPECT_GT(saved.vcv(2, 2), 0.0f);
    EXPECT_EQ(saved.tref, loaded.tref);
    EXPECT_EQ(saved.icross, loaded.icross);
  }
}

// While defining, a choice of the menus changes the EoS at once: a Save then
// writes it without the matrix, which belonged to the EoS before, though no
// value was typed.
TEST_F(EosFileRun, SaveWhileDefiningAfterAnOrderChoiceDropsTheMatrix) {
  EOS_TYPE e = bm3_volume();
  e.imodel = 2;  // Birch-Murnaghan: orders 2 to 4
  pelk_eos::set_eos_names(e);
  pelk_eos::set_eos_use(e);
  e.vcv(1, 1) = 1.0e-4f;
  e.vcv(2, 2) = 0.25f;
  const fs::path in = start_ / "in.eos", out = start_ / "out.eos";
  write_eos_file_at(in, e);
  user.answer_file(in.string()).click(id::dlg_main, id::main_load);
  user.tick(id::dlg_pv, id::pv_define).choose(id::dlg_pv, id::pv_order, 4);
  user.answer_file(out.string()).click(id::dlg_main, id::main_save);
  user.close_window(0);
  ASSERT_TRUE(run_program());
  EOS_TYPE saved;
  pelk_eos::read_eos_file(out.string(), saved);
  ASSERT_FALSE(pelk_eos::err_eos) << pelk_eos::err_eos_mess;
  EXPECT_EQ(saved.iorder, 4);
  EXPECT_TRUE(saved.vcv == pelk_eos::eos_vcv_matrix{});
}

struct argument_case {
  const char* name;
  bool thermal;
  bool relative;
};

TEST_F(EosFileRun, AFileOnTheCommandLineGoesToThePageOfItsEoS) {
  // The settings move the current folder away; a relative name still means
  // the start folder.
  const fs::path elsewhere = root_ / "elsewhere";
  fs::create_directories(elsewhere);
  write_text(settings_path(), "  LastD = " + elsewhere.string() + "\n");
  const argument_case cases[] = {
      {"thermal, absolute", true, false}, {"volume, relative", false, true}, {"thermal, relative", true, true}};
  for (const argument_case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::current_path(start_);
    write_eos_file_at(start_ / "cl.eos", c.thermal ? berman() : bm3_volume());
    kit::headless::user u;
    kit::headless::use(u);
    int page = 0;
    u.run([&] {
       kit::WDialogSelect(id::dlg_main);
       kit::WDialogGetTab(id::main_tabs, page);
     }).close_window(0);
    const std::string arg = c.relative ? "cl.eos" : (start_ / "cl.eos").string();
    const char* argv[] = {"vumocalc", arg.c_str()};
    kit::IOsSetArguments(2, argv);
    ASSERT_EQ(vumocalc::run(), 0);
    EXPECT_TRUE(u.boxes().empty()) << (u.boxes().empty() ? "" : u.boxes()[0].request.text);
    const EOS_TYPE& got = c.thermal ? vumocalc::eos2 : vumocalc::eos1;
    EXPECT_EQ(got.imodel, 3);
    EXPECT_EQ(got.itherm, c.thermal ? 1 : 0);
    EXPECT_EQ((c.thermal ? vumocalc::eos1 : vumocalc::eos2).imodel, 0);
    EXPECT_EQ(page, c.thermal ? id::dlg_pvt : id::dlg_pv);
    // Written back into the settings on exit.
    const std::vector<std::string> lines = read_lines(settings_path());
    ASSERT_GE(lines.size(), 7u);
    EXPECT_EQ(lines[c.thermal ? 6 : 5].substr(7, 3), "  3");
    fs::remove(settings_path());
    write_text(settings_path(), "  LastD = " + elsewhere.string() + "\n");
  }
}

TEST_F(EosFileRun, ACommandLineNameLongerThanTheProgramHoldsIsRefusedWhole) {
  // A name of 512 characters is read; one longer is refused by name, never
  // cut to a name that means another file or none.
  std::string dir = start_.string();
  while (dir.size() + 1 + 200 + 1 + 20 < vumocalc::eos_argument_width) dir += "/" + std::string(200, 'd');
  fs::create_directories(dir);
  const std::size_t stem = vumocalc::eos_argument_width - dir.size() - 1 - 4;
  const std::string at_limit = dir + "/" + std::string(stem, 'e') + ".eos";
  const std::string beyond = dir + "/" + std::string(stem + 1, 'e') + ".eos";
  ASSERT_EQ(at_limit.size(), vumocalc::eos_argument_width);
  write_eos_file_at(at_limit, bm3_volume());
  write_eos_file_at(beyond, bm3_volume());
  struct row {
    const std::string* path;
    bool taken;
  };
  for (const row& r : {row{&at_limit, true}, row{&beyond, false}}) {
    SCOPED_TRACE(r.path->size());
    fs::remove(settings_path());  // the row before must not hand its EoS on
    kit::headless::user u;
    kit::headless::use(u);
    u.close_window(0);
    const char* argv[] = {"vumocalc", r.path->c_str()};
    kit::IOsSetArguments(2, argv);
    ASSERT_EQ(vumocalc::run(), 0);
    EXPECT_EQ(vumocalc::eos1.imodel, r.taken ? 3 : 0);
    if (r.taken) {
      EXPECT_TRUE(u.boxes().empty());
      continue;
    }
    ASSERT_EQ(u.boxes().size(), 1u);
    EXPECT_EQ(u.boxes()[0].request.title, "Error Message");
    EXPECT_EQ(u.boxes()[0].request.text, vumocalc::eos_argument_too_long(*r.path));
    EXPECT_NE(u.boxes()[0].request.text.find(*r.path), std::string::npos);
  }
}

TEST_F(EosFileRun, AnUnreadableCommandLineFileIsToldOnceTheWindowIsUp) {
  write_text(start_ / "bad.eos", " Kalvor parameter file\n Model = x,  (Birch-Murnaghan)\n");
  user.close_window(0);
  ASSERT_TRUE(run_program({"bad.eos"}));
  ASSERT_EQ(user.boxes().size(), 1u);
  EXPECT_EQ(user.boxes()[0].request.title, "Error Message");
  EXPECT_EQ(user.boxes()[0].request.text, "The EoS file was not loaded.\nError reading the EoS Model number (EoS file " +
                                                 (start_ / "bad.eos").string() + ")");
  EXPECT_EQ(vumocalc::eos1.imodel, 0);
  EXPECT_EQ(vumocalc::eos2.imodel, 0);
}

}  // namespace
}  // namespace calc_test
