// The calculator's side of EoS files: the framed header, the save date, the
// path shown after a load or save, and the choosers' answers.
#include <string>
#include <vector>

#include "calc_fixture.h"
#include "eos_files.h"
#include "vumo_ids.h"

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
  EXPECT_EQ(user.boxes()[0].request.text, "Overwrite the file?");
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
