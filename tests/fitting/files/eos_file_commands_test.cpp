// Save, Load and Export of the fit tabs' EoS pages, with scripted choosers
// and boxes: which slot each page means, the saved and exported files byte
// for byte from a fixed clock, and Load's rules with and without a data set.
#include <cmath>
#include <filesystem>
#include <fstream>

#include "cut_eos_files.h"
#include "eos_files_fixture.h"
#include "pelk_string_utilities.h"
#include "fitting/fit_tab/volume_tab_fixture.h"
#include "files/vumo_export_dialogs.h"

namespace fit_test {
namespace {

using namespace kalvor7;
namespace id = kalvor7::ids;
using pelk_eos::EOS_TYPE;

// Reads a stored expected file from the fitting folder of the test data. Callers compare the whole
// text, so one changed byte in a written file is enough to fail.
std::string golden(const std::string& name) {
  return read_text(fs::path(KALVOR7_TEST_DATA) / "fitting" / name);
}

// ---- Save ---------------------------------------------------------------------------

TEST_F(EosFileTest, SaveWritesTheSendingPagesSlotActiveOrNotAndStampsIt) {
  // Slots run through the tabs in groups of three: V1 to V3 are 1 to 3, A1 is 4, and page B2 is
  // the second of the third group, 2 x 3 + 2 = 8. The slot stays inactive, so only the sending
  // page can lead the save to it.
  edat.eos(8) = eos_of(2, 0, "b axis, slot 8");
  edat.eos(8).savedate = "an old date";
  ASSERT_EQ(iactive_eosb(2), 0);
  const std::string path = (start_ / "slot8.eos").string();
  user.answer_file(path);
  from_page(id::PAGE_EOS_B2);
  save_eos_file();

  ASSERT_EQ(user.files().size(), 1u);
  EXPECT_EQ(user.files()[0].request.title, "EoS file for Kalvor7-GUI Program");
  EXPECT_EQ(user.files()[0].request.filter, "EoS files|*.eos|");
  // The stamp goes into the slot in memory as well as into the file, so the page and the saved
  // record carry the same date.
  EXPECT_EQ(edat.eos(8).savedate, FIXED_SAVE_DATE);
  EXPECT_EQ(read_text(path), golden("saved_slot8.eos"));
  EXPECT_TRUE(box_texts().empty());

  // What was saved reads back as the slot.
  EOS_TYPE back;
  // The golden comparison shows that the bytes are the expected ones; this read shows that the
  // engine's own reader accepts them and finds the same record.
  pelk_eos::read_eos_file(path, back);
  ASSERT_FALSE(pelk_eos::err_eos) << pelk_eos::err_eos_mess;
  EXPECT_EQ(back.title, "b axis, slot 8");
  EXPECT_EQ(back.savedate, FIXED_SAVE_DATE);
  EXPECT_FLOAT_EQ(back.params(2), 160.0f);
}

TEST_F(EosFileTest, SaveCancelledOrOverwriteRefusedChangesNothing) {
  const std::string path = (start_ / "kept.eos").string();
  // Both ways of backing out have to end alike. The file and the slot are written afresh in each
  // round, so the second round does not lean on what the first one left.
  for (bool cancel : {true, false}) {
    SCOPED_TRACE(cancel ? "cancelled" : "overwrite refused");
    write_text(path, "old contents\n");
    edat.eos(1) = eos_of(2, 0, "volume");
    edat.eos(1).savedate = "before";
    if (cancel) {
      // No box answer is queued here, because a cancelled chooser leaves no name to ask an
      // overwrite question about.
      user.cancel_file();
    } else {
      user.answer_file(path);
      user.answer_box(2);  // "Overwrite the file?" No
    }
    from_page(id::PAGE_EOS_V1);
    save_eos_file();
    EXPECT_EQ(read_text(path), "old contents\n");
    // The date must not be left changed by a save that did not happen, or the slot would claim a
    // file that was never written.
    EXPECT_EQ(edat.eos(1).savedate, "before");
  }
}

TEST_F(EosFileTest, ASaveThatCannotBeWrittenSaysSoAndKeepsTheOldFile) {
  // An ordinary file stands where the path needs a folder. Opening anything below it fails
  // whatever the permissions of the account running the test, which a write-protected folder would
  // not ensure.
  const fs::path blocker = start_ / "a_file";
  write_text(blocker, "not a folder\n");
  edat.eos(2) = eos_of(2, 0, "volume");
  edat.eos(2).savedate = "before";
  user.answer_file((blocker / "x.eos").string());
  from_page(id::PAGE_EOS_V2);
  save_eos_file();
  ASSERT_EQ(box_texts().size(), 1u);
  // rfind with position 0 can match only at the start of the text, so a result of 0 means that the
  // box begins with these words.
  EXPECT_EQ(box_texts()[0].rfind("Error opening the EoS File", 0), 0u) << box_texts()[0];
  EXPECT_NE(box_texts()[0].find((blocker / "x.eos").string()), std::string::npos);
  EXPECT_EQ(read_text(blocker), "not a folder\n");
  EXPECT_EQ(edat.eos(2).savedate, "before");
}

// Values the 8-column fields cannot hold: before the file is written one
// warning names each with what the file will give back. Cancel leaves the
// old file byte for byte and the slot as it was; OK writes the file as ever.
TEST_F(EosFileTest, ValuesTheFileWouldChangeAreNamedBeforeTheSave) {
  EOS_TYPE e = kalvor7_test::fit_record(2, 1, 1, "bar");
  e.title = "in bar";
  // Order 4 brings Kpp into use. The use flags have to be worked out again once iorder has
  // changed, and the two asserts on iuse below make sure that Kpp and dK/dT really count as used
  // before their warnings are expected.
  e.iorder = 4;
  pelk_eos::set_eos_use(e);
  e.params(1) = 100.0f;
  e.params(2) = 2.5e7f;    // K0: "Inf"
  e.params(3) = 4.0f;
  // "-0.00000" already fills the eight columns, and 2.62E-6 is less than half of the last decimal
  // place, 5E-6, so no digit of the value survives.
  e.params(4) = -2.62e-6f;  // Kpp: "-0.00000"
  e.params(8) = -3.0e7f;   // dK/dT: "Inf", its sign lost
  e.params(10) = 2.5e-5f;
  ASSERT_EQ(e.iuse(4), 1);
  ASSERT_EQ(e.iuse(8), 1);
  const std::string path = (start_ / "fit.eos").string();
  write_text(path, "the old fit\n");

  edat.eos(1) = e;
  edat.eos(1).savedate = "before";
  // Answers are used up in the order they are queued, and each is a button position counted from
  // 1. The number 2 therefore means No for the overwrite question and Cancel for the warning.
  user.answer_file(path).answer_box(1).answer_box(2);  // overwrite: Yes; the warning: Cancel
  from_page(id::PAGE_EOS_V1);
  save_eos_file();
  ASSERT_EQ(user.boxes().size(), 2u);
  // Kept as a copy because the second save adds more boxes to the same record, and this text is
  // compared with the later warning.
  const kit::core::message_box_request warning = user.boxes()[1].request;
  EXPECT_EQ(warning.title, "Warning Message");
  EXPECT_EQ(warning.buttons, kit::ButtonOKCancel);
  EXPECT_EQ(warning.icon, kit::IconExclamation);
  // Button 2 is Cancel, so accepting the default writes nothing.
  EXPECT_EQ(warning.default_button, 2);
  // The lines follow the parameter numbers 2, 4 and 8. V0, Kp and parameter 10 are set too but
  // must not appear, as the file keeps them. Both values written as Inf come back as the largest
  // single-precision number, so the negative dK/dT returns positive.
  EXPECT_EQ(warning.text,
            "These values do not fit the fields of the EoS file; it will give them back changed:\n"
            "  K0 = 0.250000E+08, written as Inf: the file gives back 0.340282E+39\n"
            "  Kpp = -0.262000E-05: the file gives back 0.00000\n"
            "  dK/dT = -0.300000E+08, written as Inf: the file gives back 0.340282E+39\n"
            "OK writes the file all the same; Cancel writes nothing.");
  EXPECT_EQ(read_text(path), "the old fit\n");
  EXPECT_EQ(edat.eos(1).savedate, "before");

  // The cancelled save left the file in place, so the overwrite question comes again before the
  // warning. That makes four boxes in all, with the second warning at index 3.
  user.answer_file(path).answer_box(1).answer_box(1);  // overwrite: Yes; the warning: OK
  from_page(id::PAGE_EOS_V1);
  save_eos_file();
  ASSERT_EQ(user.boxes().size(), 4u);
  EXPECT_EQ(user.boxes()[3].request.text, warning.text);
  EXPECT_EQ(edat.eos(1).savedate, FIXED_SAVE_DATE);
  // The expected text is built after the save because it has to contain the new date, which the
  // slot has only by then.
  EXPECT_EQ(read_text(path), kalvor7::header_eos_text(FIXED_CLOCK) + eos_text(edat.eos(1)));
  EOS_TYPE back;
  pelk_eos::read_eos_file(path, back);
  ASSERT_FALSE(pelk_eos::err_eos) << pelk_eos::err_eos_mess;
  EXPECT_EQ(back.params(2), pelk::huge);
  EXPECT_EQ(back.params(8), pelk::huge);
  // The file holds a negative zero here; it compares equal to 0.0f, so the check passes whichever
  // sign the reader gives it.
  EXPECT_EQ(back.params(4), 0.0f);
  EXPECT_EQ(back.params(1), 100.0f);
}

// A fitted V0 that its field rounds by 0.3 of its esd (11.25003 written as
// 11.2500): the warning shows two numbers that differ and the move.
TEST_F(EosFileTest, TheWarningShowsAMoveWithinSixFiguresAndItsSizeInEsds) {
  EOS_TYPE e = eos_of(2, 0, "fitted");
  e.params(1) = 11.25003f;
  // The esd is derived from the move, so that the move is 0.3 esd by construction. The float
  // nearest 11.25003 is used, not the decimal, since that is what the slot holds: about 0.00003 /
  // 0.3 = 0.0001.
  const double esd = (static_cast<double>(11.25003f) - 11.25) / 0.3;
  // The matrix holds variances, so the esd goes in squared, about 1E-8.
  e.vcv(1, 1) = static_cast<float>(esd * esd);
  edat.eos(1) = e;
  // One answer is enough: no file of this name exists yet, so the warning is the first and only
  // box.
  user.answer_file((start_ / "fitted.eos").string()).answer_box(2);  // the warning: Cancel
  from_page(id::PAGE_EOS_V1);
  save_eos_file();
  ASSERT_EQ(box_texts().size(), 1u);
  // At six figures both numbers would read 11.2500 and the warning would seem to say nothing. The
  // line breaks at both ends of the searched text make sure that it is a complete line of the
  // message.
  EXPECT_NE(box_texts()[0].find("\n  V0 = 11.25003: the file gives back 11.25, 0.3 esd away\n"), std::string::npos)
      << box_texts()[0];
  EXPECT_FALSE(fs::exists(start_ / "fitted.eos"));
}

// A trailing blank is part of a chosen name: saving "run.eos " beside
// run.eos writes a file of its own, asks nothing and leaves run.eos whole;
// loading either name loads its own file.
TEST_F(EosFileTest, ANameWithATrailingBlankIsAFileOfItsOwn) {
  const std::string plain = put_eos_file("run.eos", eos_of(2, 0, "the plain name"));
  const std::string before = read_text(plain);
  const std::string blank = plain + " ";
  // Model 3 differs from the plain file's model 2, so the final checks can tell the two records
  // apart by more than their titles.
  edat.eos(1) = eos_of(3, 0, "saved with a blank");
  user.answer_file(blank);
  from_page(id::PAGE_EOS_V1);
  save_eos_file();
  EXPECT_TRUE(box_texts().empty()) << "no overwrite question for a file that is not there";
  EXPECT_EQ(read_text(plain), before);
  // This fails if the blank is trimmed anywhere between the chooser and the writing of the file.
  ASSERT_TRUE(fs::is_regular_file(blank));

  // Each load takes one of the queued files: the plain name goes to V2, then the name with the
  // blank to V3.
  user.answer_file(plain).answer_file(blank);
  from_page(id::PAGE_EOS_V2);
  load_eos_file();
  from_page(id::PAGE_EOS_V3);
  load_eos_file();
  EXPECT_EQ(edat.eos(2).title, "the plain name");
  EXPECT_EQ(edat.eos(3).title, "saved with a blank");
  EXPECT_EQ(edat.eos(3).imodel, 3);
}

TEST_F(EosFileTest, SaveWritesThroughALinkAndRefusesAReadOnlyFileSayingWhy) {
  fs::create_directories(start_ / "real");
  write_text(start_ / "real" / "target.eos", "old contents\n");
  // The relative target is resolved from the folder that holds the link, so it means
  // real/target.eos below start_.
  fs::create_symlink("real/target.eos", start_ / "link.eos");
  write_text(start_ / "ro.eos", "old contents\n");
  // Mode 0444 leaves reading to everybody and takes writing away from the owner too.
  fs::permissions(start_ / "ro.eos", fs::perms(0444));
  struct row {
    const char* name;
    fs::path chosen;
    const char* reason;  // nullptr: saved
  };
  const row rows[] = {
      {"through a symbolic link", start_ / "link.eos", nullptr},
      {"onto a read-only file", start_ / "ro.eos", "Permission denied (the file is read-only)"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    // A fresh user drops the answers and boxes of the previous row, so the errors counted below
    // belong to this row alone.
    user = kit::headless::user{};
    kit::headless::use(user);
    edat.eos(1) = eos_of(2, 0, "volume");
    edat.eos(1).savedate = "before";
    user.answer_file(r.chosen.string()).answer_box(1);  // "Overwrite the file?" Yes
    from_page(id::PAGE_EOS_V1);
    save_eos_file();
    // The overwrite question is recorded among the boxes as well, so the failures are picked out
    // by their title.
    std::vector<std::string> errors;
    for (const auto& box : user.boxes())
      if (box.request.title == "Error Message") errors.push_back(box.request.text);
    if (!r.reason) {
      EXPECT_TRUE(errors.empty());
      // Writing a new file and renaming it over the chosen name would turn the link into a plain
      // file and leave the target old. The link must still be a link, and the new record must be
      // found in its target.
      EXPECT_TRUE(fs::is_symlink(r.chosen));
      EOS_TYPE back;
      pelk_eos::read_eos_file((start_ / "real" / "target.eos").string(), back);
      ASSERT_FALSE(pelk_eos::err_eos) << pelk_eos::err_eos_mess;
      EXPECT_EQ(back.title, "volume");
      continue;
    }
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Error opening the EoS File\r\n" + r.chosen.string() + ": " + r.reason);
    EXPECT_EQ(read_text(r.chosen), "old contents\n");
    EXPECT_EQ(edat.eos(1).savedate, "before");
  }
}

TEST_F(EosFileTest, ButtonsOfOtherDialogsSaveAndLoadNothing) {
  // None of these windows has an EoS page behind it, and 0 stands for no page at all. Nothing is
  // queued, and the empty list of chooser requests shows that neither command got as far as asking
  // for a file.
  for (int win : {id::PAGE_VOLUME, id::PAGE_VCV_B, id::DLG_MAIN_PANEL, 0}) {
    from_page(win);
    save_eos_file();
    load_eos_file();
  }
  EXPECT_TRUE(user.files().empty());
}

// ---- Load ---------------------------------------------------------------------------

TEST_F(EosFileTest, LoadWithoutDataFollowsTheDataModeOfTheActiveSlots) {
  // The first two arguments of eos_of are the pressure model and the thermal model. Both set give
  // P-T-V, a zero second one gives P-V, and a zero first one gives T-V.
  const std::string ptv = put_eos_file("ptv.eos", eos_of(2, 1, "P-T-V"));
  const std::string pv = put_eos_file("pv.eos", eos_of(2, 0, "P-V"));

  // None active: the data mode becomes the kind of the EoS.
  user.answer_file(ptv);
  from_page(id::PAGE_EOS_V1);
  load_eos_file();
  EXPECT_EQ(datamode, DATAMODE_PTV);
  EXPECT_EQ(iactive_eosv(1), 1);
  EXPECT_EQ(edat.eos(1).title, "P-T-V");
  EXPECT_TRUE(box_texts().empty());

  // A P-V EoS onto another page does not fit: nothing changes.
  const EOS_TYPE slot2 = edat.eos(2);
  user.answer_file(pv);
  from_page(id::PAGE_EOS_V2);
  load_eos_file();
  ASSERT_EQ(box_texts().size(), 1u);
  EXPECT_EQ(box_texts()[0], "Eos Model and Thermal mode is incompatible with the rest of EoS loaded in the program");
  EXPECT_EQ(datamode, DATAMODE_PTV);
  // A refused load must leave the page's slot inactive, or the next load would be checked against
  // a slot that holds no accepted EoS.
  EXPECT_EQ(iactive_eosv(2), 0);
  EXPECT_TRUE(edat.eos(2) == slot2);

  // Onto the page of the only active slot it replaces that EoS.
  user.answer_file(pv);
  from_page(id::PAGE_EOS_V1);
  load_eos_file();
  // The boxes add up over the whole test, so a count still at 1 means that this load raised none.
  EXPECT_EQ(box_texts().size(), 1u);
  EXPECT_EQ(datamode, DATAMODE_PV);
  EXPECT_EQ(edat.eos(1).title, "P-V");
  EXPECT_EQ(iactive_eosv(1), 1);
}

TEST_F(EosFileTest, LoadWithTwoActiveSlotsNeedsTheirDataMode) {
  // With a second slot active on the a tab, replacing the EoS in V1 can no longer change the data
  // mode, unlike the case of a single active slot.
  iactive_eosv(1) = 1;
  iactive_eosa(1) = 1;
  datamode = DATAMODE_PV;
  const std::string tv = put_eos_file("tv.eos", eos_of(0, 1, "T-V"));
  const std::string pv = put_eos_file("pv.eos", eos_of(2, 0, "P-V"));
  // The refused load uses up the T-V file, so the second call gets the P-V file for the same page.
  user.answer_file(tv).answer_file(pv);
  from_page(id::PAGE_EOS_V1);
  load_eos_file();
  EXPECT_EQ(box_texts().size(), 1u);
  EXPECT_NE(edat.eos(1).title, "T-V");
  load_eos_file();
  EXPECT_EQ(box_texts().size(), 1u);
  EXPECT_EQ(edat.eos(1).title, "P-V");
  EXPECT_EQ(datamode, DATAMODE_PV);
}

// An EoS of neither model, made so or an angle polynomial alone, is
// refused with a data set open or not: the page's slot keeps its EoS and
// its active flag, and the data mode stays.
TEST_F(EosFileTest, AModelLessEosIsRefusedWithDataOrWithout) {
  const std::string made = put_eos_file("none.eos", eos_of(0, 0, "nothing"));
  const std::string angles = std::string(KALVOR7_TEST_DATA) + "/eos/angle_poly.eos";
  struct row {
    const char* name;
    std::string file;
    bool with_data;
    int page, slot;
  };
  const row rows[] = {
      {"made model-less, without data", made, false, id::PAGE_EOS_V3, 3},
      {"made model-less, with data", made, true, id::PAGE_EOS_V3, 3},
      {"angle polynomial, without data", angles, false, id::PAGE_EOS_V1, 1},
      {"angle polynomial, with data", angles, true, id::PAGE_EOS_V1, 1},
      {"angle polynomial on the a tab, with data", angles, true, id::PAGE_EOS_A1, 4},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    // The user is shared by all rows here, so the new box is found by its index, the number of
    // boxes there were before.
    const std::size_t before = user.boxes().size();
    // Each row starts without a data set, whatever the previous one had open.
    dat = {};
    datamode = DATAMODE_PV;
    if (r.with_data) {
      // One point is enough to make a data set count as open; the array is given the same size so
      // that n agrees with what is there.
      dat.n = 1;
      dat.eosd = pelk::array1<pelk_eos::EOS_DATA_TYPE>(1);
    }
    edat.eos(r.slot) = eos_of(2, 0, "held");
    // A page's place on its tab differs from its slot: A1 is slot 4 of edat but EoS 1 of the a
    // tab, and the active flags are kept per tab.
    const ids::page_place place = ids::place_of(r.page);
    tab_state(place.kind).iactive_eos(place.eos) = 1;
    const EOS_TYPE held = edat.eos(r.slot);
    user.answer_file(r.file);
    from_page(r.page);
    load_eos_file();
    ASSERT_EQ(user.boxes().size(), before + 1);
    EXPECT_EQ(box_texts()[before], "Eos Model and Thermal mode were zero!");
    EXPECT_EQ(user.boxes()[before].request.title, "Error Message");
    EXPECT_TRUE(edat.eos(r.slot) == held);
    EXPECT_EQ(tab_state(place.kind).iactive_eos(place.eos), 1);
    EXPECT_EQ(datamode, DATAMODE_PV);
  }
}

TEST_F(EosFileTest, WithoutDataTheMatrixAndRefineFlagsGoWithDataTheyStay) {
  EOS_TYPE e = eos_of(2, 0, "refined");
  e.iref(1) = 1;
  e.iref(2) = 1;
  e.vcv(1, 1) = 0.25f;
  e.vcv(2, 2) = 1.0f;
  // The covariance is set on both sides of the diagonal, because the matrix must be symmetric.
  e.vcv(1, 2) = e.vcv(2, 1) = 0.05f;
  const std::string path = put_eos_file("refined.eos", e);
  for (bool with_data : {false, true}) {
    SCOPED_TRACE(with_data ? "with data" : "without data");
    dat = {};
    if (with_data) {
      dat.n = 1;
      dat.eosd = pelk::array1<pelk_eos::EOS_DATA_TYPE>(1);
      // T-V does not match the P-V file on purpose: with data open the mode belongs to the data,
      // so the load must neither change it nor raise a box.
      datamode = DATAMODE_TV;  // the data's mode, whatever the EoS
    }
    user.answer_file(path);
    from_page(id::PAGE_EOS_V1);
    load_eos_file();
    const EOS_TYPE& s = edat.eos(1);
    EXPECT_EQ(s.iref(1), with_data ? 1 : 0);
    EXPECT_EQ(s.iref(2), with_data ? 1 : 0);
    // The values have been through the text of the file, so they are compared within a small
    // tolerance.
    EXPECT_NEAR(s.vcv(1, 1), with_data ? 0.25f : 0.0f, 1e-6f);
    EXPECT_NEAR(s.vcv(2, 1), with_data ? 0.05f : 0.0f, 1e-6f);
    EXPECT_EQ(datamode, with_data ? DATAMODE_TV : DATAMODE_PV);
  }
  EXPECT_TRUE(box_texts().empty());
}

TEST_F(EosFileTest, ATransitionModelIsDroppedAfterABox) {
  EOS_TYPE e = eos_of(2, 0, "with a transition");
  e.itran = 1;
  pelk_eos::init_eos_transition(e);
  // Set after the defaults are filled in, so that the block holds a value that would be noticed if
  // it were carried over.
  e.params(21) = 5.0f;
  const std::string path = put_eos_file("tran.eos", e);
  // The engine supplies the parameters of a record without a transition, so the test holds no
  // default numbers of its own.
  EOS_TYPE expected_block;
  expected_block.itran = 0;
  pelk_eos::init_eos_transition(expected_block);
  user.answer_file(path);
  from_page(id::PAGE_EOS_V1);
  load_eos_file();
  ASSERT_EQ(box_texts().size(), 1u);
  EXPECT_EQ(box_texts()[0],
            "Transition models not supported in Kalvor-GUI\r\nOnly the high-symmetry phase parameters are read in");
  EXPECT_EQ(edat.eos(1).itran, 0);
  for (int i = 20; i <= 29; ++i) EXPECT_EQ(edat.eos(1).params(i), expected_block.params(i)) << i;
  EXPECT_EQ(iactive_eosv(1), 1);
}

// Model indices out of their range, reset by the reader: a box says which
// and to what, as for the transition model, before the checks that may then
// refuse the models they became.
TEST_F(EosFileTest, AModelIndexTheReaderResetIsToldInABox) {
  struct row {
    const char* name;
    int itherm;
    const char* from;
    const char* to;
    std::vector<std::string> boxes;
    bool taken;
    int imodel, iorder;
  };
  // Losing its pressure model leaves the first record with the thermal one, so it loads as T-V.
  // The second is left with neither and is refused by a second box. An order of 9 costs only the
  // order, which goes back to 3. The last two numbers are not looked at in the refused row.
  const row rows[] = {
      {"model 12 beside a thermal model", 1, "Model =  2", "Model = 12", {"Model = 12 was reset to 0 (None)"}, true, 0,
       3},
      {"model 12 alone",
       0,
       "Model =  2",
       "Model = 12",
       {"Model = 12 was reset to 0 (None)", "Eos Model and Thermal mode were zero!"},
       false,
       0,
       0},
      {"order 9", 0, "Order =  3", "Order =  9", {"Order = 9 was reset to 3"}, true, 2, 3},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    user = kit::headless::user{};
    kit::headless::use(user);
    edat.eos(1) = EOS_TYPE{};
    iactive_eosv(1) = 0;
    datamode = DATAMODE_UNKNOWN;
    std::string text = eos_text(eos_of(2, r.itherm, "reset"));
    // The line break in front ties the match to the start of a line. It is skipped in the
    // replacement below and so stays in the text, and the old and new entries have the same
    // length, which keeps the columns in place.
    const std::size_t at = text.find(std::string("\n") + r.from);
    ASSERT_NE(at, std::string::npos);
    text.replace(at + 1, std::string(r.from).size(), r.to);
    const std::string path = (start_ / "reset.eos").string();
    write_text(path, text);
    user.answer_file(path);
    from_page(id::PAGE_EOS_V1);
    load_eos_file();
    // The complete list is compared, so an additional box or a different order fails as well.
    EXPECT_EQ(box_texts(), r.boxes);
    EXPECT_EQ(iactive_eosv(1), r.taken ? 1 : 0);
    if (!r.taken) continue;
    EXPECT_EQ(edat.eos(1).title, "reset");
    EXPECT_EQ(edat.eos(1).imodel, r.imodel);
    EXPECT_EQ(edat.eos(1).iorder, r.iorder);
  }
}

TEST_F(EosFileTest, ALinearEosOnTheVolumePageIsToldAndLoaded) {
  user.answer_file(std::string(KALVOR7_TEST_DATA) + "/eos/linear_direction.eos");
  from_page(id::PAGE_EOS_V1);
  load_eos_file();
  ASSERT_EQ(box_texts().size(), 1u);
  // A mismatch of type is only told: the box comes, and the EoS is loaded and made active all the
  // same.
  EXPECT_EQ(box_texts()[0], "The loaded EoS File is linear and not volume type");
  EXPECT_EQ(edat.eos(1).title, "Quartz c axis");
  EXPECT_EQ(iactive_eosv(1), 1);
}

TEST_F(EosFileTest, AVolumeEosOnAnAxialPageIsToldAndLoaded) {
  user.answer_file(std::string(KALVOR7_TEST_DATA) + "/eos/bm3_volume.eos");
  from_page(id::PAGE_EOS_C2);
  load_eos_file();
  ASSERT_EQ(box_texts().size(), 1u);
  EXPECT_EQ(box_texts()[0], "The loaded EoS File is volume and not linear type");
  // Page C2 is the second of the fourth group of three slots, 3 x 3 + 2 = 11, while its active
  // flag is number 2 of the c tab.
  EXPECT_EQ(edat.eos(11).title, "Pyrope garnet, BM3 fit");
  EXPECT_EQ(iactive_eosc(2), 1);
}

// A file of an older layout loads converted, and the reader's warning of
// it is told, as the calculator tells it, once the EoS is in its slot.
TEST_F(EosFileTest, AnOldLayoutLoadsWithTheReadersWarning) {
  const struct {
    const char* file;
    const char* told;
  } rows[] = {
      {"old_cross_terms.eos", "EoS file in old format for cross terms: check parameter values carefully"},
      {"old_apl.eos", "EoS file in old format for APL EoS: check parameter values carefully"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.file);
    const std::size_t before = user.boxes().size();
    iactive_eosv(1) = 0;
    // An empty record takes the place of the previous row's EoS, so the title and parameters
    // checked below can only come from this load.
    edat.eos(1) = EOS_TYPE{};
    EOS_TYPE as_read;
    // The engine reads the same file directly to give the expected values. That err_eos stays
    // false shows the old layout to be a warning and not a failure.
    pelk_eos::read_eos_file(std::string(KALVOR7_TEST_DATA) + "/eos/" + r.file, as_read);
    ASSERT_FALSE(pelk_eos::err_eos) << pelk_eos::err_eos_mess;
    user.answer_file(std::string(KALVOR7_TEST_DATA) + "/eos/" + r.file);
    from_page(id::PAGE_EOS_V1);
    load_eos_file();
    ASSERT_EQ(user.boxes().size(), before + 1);
    EXPECT_NE(box_texts()[before].find(r.told), std::string::npos) << box_texts()[before];
    EXPECT_EQ(user.boxes()[before].request.icon, kit::IconExclamation);
    EXPECT_EQ(iactive_eosv(1), 1);
    EXPECT_EQ(edat.eos(1).title, as_read.title);
    EXPECT_EQ(edat.eos(1).params, as_read.params);
  }
}

TEST_F(EosFileTest, AUnitProblemIsAWarningAndNothingLoads) {
  // The Mie-Gruneisen-Debye model needs a molar volume.
  const std::string path = put_eos_file("mgd.eos", eos_of(2, 7, "MGD in A^3"));
  user.answer_file(path);
  from_page(id::PAGE_EOS_V1);
  load_eos_file();
  ASSERT_EQ(user.boxes().size(), 1u);
  EXPECT_EQ(box_texts()[0].rfind("Problem with EoS file: ", 0), 0u) << box_texts()[0];
  // The prefix alone is not enough; the reader's reason has to follow it.
  EXPECT_GT(box_texts()[0].size(), std::string("Problem with EoS file: ").size());
  EXPECT_EQ(user.boxes()[0].request.icon, kit::IconExclamation);
  EXPECT_EQ(iactive_eosv(1), 0);
  EXPECT_EQ(datamode, DATAMODE_UNKNOWN);
}

TEST_F(EosFileTest, AFileThatCannotBeReadShowsTheReadersTextAndNamesTheFile) {
  // A file cut in its variance-covariance matrix: the reader's own text,
  // then the file.
  const std::string whole = eos_text(eos_of(2, 0, "cut short"));
  const std::size_t matrix = whole.find("Variance-Covariance matrix=");
  ASSERT_NE(matrix, std::string::npos);
  const std::string broken = (start_ / "broken.eos").string();
  // The inner search finds the end of the matrix heading and the outer one the end of the line
  // after it. The file thus stops cleanly after one line of the matrix, its line break included.
  write_text(broken, whole.substr(0, whole.find('\n', whole.find('\n', matrix) + 1) + 1));
  EOS_TYPE e;
  pelk_eos::read_eos_file(broken, e);
  ASSERT_TRUE(pelk_eos::err_eos);
  // Copied at once, since the message is shared by all reads and the load below reads files again.
  // Trailing blanks are dropped to match the text that the box shows.
  const std::string reader_text = pelk_string_utilities::rtrim(pelk_eos::err_eos_mess);
  // Random bytes hold no EoS at all.
  const std::string random = std::string(KALVOR7_TEST_DATA) + "/bad/random_bytes.eos";
  struct Row {
    std::string path, box;
  };
  const Row rows[] = {
      {broken, reader_text + " (EoS file " + broken + ")"},
      {random, "No EoS found in EoS file " + random},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.path);
    const std::size_t shown = box_texts().size();
    user.answer_file(row.path);
    from_page(id::PAGE_EOS_V1);
    load_eos_file();
    ASSERT_EQ(box_texts().size(), shown + 1);
    EXPECT_EQ(box_texts().back(), row.box);
    EXPECT_EQ(iactive_eosv(1), 0);
  }
}

// Files cut short (tests/data/eos/cut): refused with the line where they
// stop, the page's slot keeping the EoS it held.
TEST_F(EosFileTest, AFileCutShortIsRefusedWithItsLineAndTheSlotKeepsItsEos) {
  using kalvor7_test::cut_eos_dir;
  user.answer_file(cut_eos_dir + "whole.eos");
  from_page(id::PAGE_EOS_V1);
  load_eos_file();
  // The text after << is evaluated only when the assertion fails, that is when there is a box, so
  // index 0 is not read from an empty list.
  ASSERT_TRUE(box_texts().empty()) << box_texts()[0];
  ASSERT_EQ(iactive_eosv(1), 1);
  // A real EoS is in the slot before the cut files are tried, so a load that wrote part of a
  // record into it would show up in the comparison.
  const EOS_TYPE held = edat.eos(1);
  for (const auto& c : kalvor7_test::cut_eos_files) {
    SCOPED_TRACE(c.name);
    const std::size_t shown = box_texts().size();
    user.answer_file(cut_eos_dir + c.name);
    from_page(id::PAGE_EOS_V1);
    load_eos_file();
    ASSERT_EQ(box_texts().size(), shown + 1);
    EXPECT_EQ(box_texts().back(), std::string(c.refusal) + " (EoS file " + cut_eos_dir + c.name + ")");
    EXPECT_EQ(user.boxes().back().request.title, "Error Message");
    EXPECT_TRUE(edat.eos(1) == held);
    EXPECT_EQ(iactive_eosv(1), 1);
  }
}

TEST_F(EosFileTest, AThermalModelTheAxialMenusLackIsRefusedThere) {
  // Mie-Gruneisen-Debye (7) and Einstein (8) have no entry on the axial
  // pages; on the Volume page they load.
  for (int page : {id::PAGE_EOS_A1, id::PAGE_EOS_B1, id::PAGE_EOS_C3, id::PAGE_EOS_D2}) {
    SCOPED_TRACE(page);
    const ids::page_place p = ids::place_of(page);
    EOS_TYPE e = eos_of(2, 7, "MGD");
    // Made a length EoS with a length unit to suit the axial pages, so the one box expected is
    // about the thermal model and not about the type of EoS.
    e.linear = true;
    e.vscale_name = "A";
    const std::string path = put_eos_file("mgd.eos", e);
    const EOS_TYPE before = edat.eos(p.slot);
    const std::size_t boxes = user.boxes().size();
    user.answer_file(path);
    from_page(page);
    load_eos_file();
    ASSERT_EQ(user.boxes().size(), boxes + 1);
    EXPECT_EQ(box_texts().back(), "The selected Thermal EoS model cannot be selected for linear case!!");
    EXPECT_TRUE(edat.eos(p.slot) == before);
    EXPECT_EQ(tab_state(p.kind).iactive_eos(p.eos), 0);
  }
  // Still unknown after all four pages: a refused EoS must not set the data mode, even with no
  // slot active.
  EXPECT_EQ(datamode, DATAMODE_UNKNOWN);
}

// ---- Export ---------------------------------------------------------------------------

// The rows of a P-T table: the first two numbers of every line that starts
// with a number.
struct table_row {
  double p, t, v;
};
// A line counts only if three numbers can be read from its start. Headings fail at the first one
// and are skipped, so the header and the EoS information need no special treatment.
std::vector<table_row> table_rows(const std::string& text) {
  std::vector<table_row> rows;
  for (const std::string& line : split_lines(text)) {
    std::istringstream in(line);
    table_row r{};
    if (in >> r.p >> r.t >> r.v) rows.push_back(r);
  }
  return rows;
}

TEST_F(EosFileTest, APvEosGivesTheTableAtTrefOnly) {
  EOS_TYPE e = eos_of(2, 0, "BM3 for the table");
  e.tref = 298.0f;
  edat.eos(1) = e;
  const std::string path = (start_ / "table.cal").string();
  user.answer_file(path);
  // From 0 to 10 in steps of 0.1 gives 10 / 0.1 + 1 = 101 pressures, both ends included. Without a
  // temperature range each appears once, at the reference temperature.
  export_eos_file(1, table_range{0.0f, 10.0f, 0.1f}, std::nullopt);
  ASSERT_EQ(user.files().size(), 1u);
  EXPECT_EQ(user.files()[0].request.title, "Save EoS Output file for Kalvor-7 Program");
  EXPECT_EQ(user.files()[0].request.filter, "Eos Output files|*.cal|");
  const std::string text = read_text(path);
  EXPECT_EQ(text, golden("export_pv.cal"));
  const std::vector<table_row> rows = table_rows(text);
  ASSERT_EQ(rows.size(), 101u);
  for (const table_row& r : rows) {
    EXPECT_NEAR(r.t, 298.0, 1e-9);
    // V of a third-order Birch-Murnaghan EoS, by bisection in double.
    const double v = volume_test::bm3_volume(r.p, 100.0, 160.0, 4.0);
    EXPECT_NEAR(r.v, v, 2e-3) << r.p;
  }
  // The range is in single precision and 0.1 has no exact binary form, so the last pressure is
  // only required to be close to 10.
  EXPECT_NEAR(rows.back().p, 10.0, 1e-3);
}

TEST_F(EosFileTest, TheGridFollowsTheModelsOfTheEos) {
  const struct {
    const char* name;
    int imodel, itherm;
    std::optional<table_range> pressure, temperature;
    std::size_t rows;
    double first_p, first_t, last_p, last_t;
  } cases[] = {
      // A P-T-V EoS on P-V data: the pressures at tref.
      {"P-T-V, pressures only", 2, 1, table_range{0, 2, 1}, std::nullopt, 3, 0, 298, 2, 298},
      {"P-T-V, both ranges", 2, 1, table_range{0, 2, 1}, table_range{300, 400, 50}, 9, 0, 300, 2, 400},
      // The temperatures of T-V data are never read as pressures.
      {"P-T-V, temperatures only", 2, 1, std::nullopt, table_range{100, 300, 5}, 41, 0, 100, 0, 300},
      {"P-V on T-V data", 2, 0, std::nullopt, table_range{100, 300, 5}, 1, 0, 298, 0, 298},
      {"T-V", 0, 1, std::nullopt, table_range{100, 300, 5}, 41, 0, 100, 0, 300},
      {"no models", 0, 0, table_range{0, 2, 1}, std::nullopt, 0, 0, 0, 0, 0},
  };
  // The row count is the product of the two axes: 0 to 2 by 1 gives 3 pressures, 300 to 400 by 50
  // gives 3 temperatures, together 9. An axis without a range or a model shrinks to one value,
  // pressure 0 or tref 298, so a P-V EoS with temperatures only has a single row.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::ostringstream out;
    write_eos_table_file(eos_of(c.imodel, c.itherm, c.name), c.pressure, c.temperature, FIXED_CLOCK, out);
    const std::vector<table_row> rows = table_rows(out.str());
    ASSERT_EQ(rows.size(), c.rows);
    // The header and the EoS information are expected in each case, even for the EoS without
    // models, whose table has no rows.
    EXPECT_EQ(out.str().rfind(header_eos_text(FIXED_CLOCK), 0), 0u);
    EXPECT_NE(out.str().find("EOS Information"), std::string::npos);
    // front and back of an empty vector are undefined, so the case without rows ends here.
    if (rows.empty()) continue;
    EXPECT_NEAR(rows.front().p, c.first_p, 1e-4);
    EXPECT_NEAR(rows.front().t, c.first_t, 1e-3);
    EXPECT_NEAR(rows.back().p, c.last_p, 1e-4);
    EXPECT_NEAR(rows.back().t, c.last_t, 1e-3);
  }
}

TEST_F(EosFileTest, AnExportIntoAFileAsFolderSaysSo) {
  edat.eos(1) = eos_of(2, 0, "volume");
  const fs::path blocker = start_ / "a_file";
  write_text(blocker, "kept\n");
  user.answer_file((blocker / "t.cal").string());
  // The range is valid and short, so the path below an ordinary file is the only thing that can
  // stop the export.
  export_eos_file(1, table_range{0, 1, 1}, std::nullopt);
  ASSERT_EQ(box_texts().size(), 1u);
  EXPECT_EQ(box_texts()[0].rfind("Error opening the EoS File", 0), 0u);
  EXPECT_EQ(read_text(blocker), "kept\n");
}

}  // namespace
}  // namespace fit_test
