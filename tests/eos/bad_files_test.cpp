// The files of tests/data/bad (written by make_bad_files.py there): every bad
// EoS file and data file with the message it gets, and files with other line
// ends that read as their twins with line feeds.
#include <gtest/gtest.h>

#include <string>

#include "float_compare.h"
#include "pelk_eos.h"
#include "pelk_string_utilities.h"

using namespace pelk_eos;

namespace {

// Feeds damaged files to the EoS and data readers and checks the refusal through the shared
// err_eos flag and err_eos_mess text, then through the text built for the user. Files that differ
// from a good one in their line ends must instead give a record equal to that of the good file.
// The fixture resets the flags once per test, not per file, so a good file read after a bad one
// also shows that the reader drops an earlier error.
std::string bad_file(const std::string& name) { return std::string(KALVOR7_TEST_DATA) + "/bad/" + name; }

class BadFiles : public ::testing::Test {
 protected:
  void SetUp() override { init_err_eos(); }
};

}  // namespace

TEST_F(BadFiles, EosFilesAreRefusedAsHoldingNoEos) {
  const char* const files[] = {
      "cut_after_model_lines.eos",  // a save cut short: model lines, no parameters
      "cut_after_title.eos",
      "no_keys.eos",      // some other text file
      "random_bytes.eos", // some other file
      "utf16_bom.eos",    // the good file saved as UTF-16
      "utf16_no_bom.eos",
      "nul_byte.eos",  // the good file with one NUL byte in its title
  };
  for (const char* f : files) {
    SCOPED_TRACE(f);
    EOS_TYPE eos;
    eos.title = "stale";
    read_eos_file(bad_file(f), eos);
    EXPECT_TRUE(err_eos);
    EXPECT_EQ(err_eos_mess, "No EoS found in EoS file ");
    // The message ends in a blank so that the file name can follow it directly. This is checked
    // before the list reader runs on the same file, since that call reports through the same
    // globals.
    EXPECT_EQ(eos_file_failure_text(bad_file(f)), "No EoS found in EoS file " + bad_file(f));

    EOS_LIST_TYPE list;
    read_multiple_eos_file(bad_file(f), list);
    EXPECT_TRUE(err_eos);
  }

  EOS_TYPE good;
  // err_eos is still set by the last refused file here, so the assertion below holds only if a
  // successful read clears it.
  read_eos_file(bad_file("good.eos"), good);
  ASSERT_FALSE(err_eos) << err_eos_mess;
  EXPECT_EQ(good.title, "Quartz");
  EXPECT_FLOAT_EQ(good.params(2), 37.12f);
}

TEST_F(BadFiles, EosFilesWithOtherLineEndsReadAsTheirTwin) {
  EOS_TYPE lf;
  read_eos_file(bad_file("good.eos"), lf);
  ASSERT_FALSE(err_eos) << err_eos_mess;
  for (const char* f : {"cr_only.eos", "crlf.eos"}) {
    SCOPED_TRACE(f);
    EOS_TYPE other;
    read_eos_file(bad_file(f), other);
    ASSERT_FALSE(err_eos) << err_eos_mess;
    EXPECT_EQ(other, lf);
  }
}

TEST_F(BadFiles, DataFilesAreRefusedWithTheLineAndTheValue) {
  struct row {
    const char* file;
    const char* message;
  };
  // Temperatures are judged after conversion to kelvin: -300 C is -26.85 K and -500 F is about
  // -22.4 K. The value 1e39 is well formed but exceeds the largest float, about 3.4e38, so it is
  // refused as not finite, also when it stands as an esd in brackets.
  const row rows[] = {
      {"empty.dat", "Impossible to read the file "},
      {"negative_t.dat", "Error reading data at line 6: T -5 is below 0 K"},
      {"celsius_below_0_k.dat", "Error reading data at line 7: T -300 (TScale C) is below 0 K"},
      {"fahrenheit_below_0_k.dat", "Error reading data at line 6: T -500 (TScale F) is below 0 K"},
      {"negative_v.dat", "Error reading data at line 5: V -110.846 is negative"},
      {"negative_a.dat", "Error reading data at line 5: A -4.9134 is negative"},
      {"negative_c.dat", "Error reading data at line 5: C -5.4052 is negative"},
      {"negative_sigma.dat", "Error reading data at line 5: SIGP -0.004 is negative"},
      {"negative_bracket_esd.dat", "Error reading data at line 5: the esd of P in 1.523(-4) is negative"},
      {"nan.dat", "Error reading data at line 5: NaN is not a finite number"},
      {"inf.dat", "Error reading data at line 5: -Inf is not a finite number"},
      {"overflow.dat", "Error reading data at line 5: 1e39 is not a finite number"},
      {"overflow_esd.dat", "Error reading data at line 5: 110.846(1e39) is not a finite number"},
      {"negative_v_second_line.dat", "Error reading data at line 6: V -110.846 is negative"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.file);
    EOS_DATA_LIST_TYPE dat;
    read_eos_datafile(bad_file(r.file), dat);
    EXPECT_TRUE(err_eos);
    EXPECT_EQ(err_eos_mess, r.message);
    // What the user is shown names the file.
    const std::string shown = datafile_failure_text(bad_file(r.file));
    EXPECT_NE(shown.find(bad_file(r.file)), std::string::npos) << shown;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The trailing blank of the empty.dat message is trimmed first, which leaves the layout after
    // the message free.
    EXPECT_EQ(shown.rfind(pelk_string_utilities::rtrim(r.message), 0), 0u) << shown;
  }
}

TEST_F(BadFiles, DataFilesWithOtherLineEndsReadAsTheirTwin) {
  EOS_DATA_LIST_TYPE lf;
  read_eos_datafile(bad_file("good.dat"), lf);
  ASSERT_FALSE(err_eos) << err_eos_mess;
  // Without a fixed count, two lists that both came back empty would compare equal below and the
  // test would prove nothing.
  ASSERT_EQ(lf.n, 2);
  for (const char* f : {"cr_only.dat", "crlf.dat"}) {
    SCOPED_TRACE(f);
    EOS_DATA_LIST_TYPE other;
    read_eos_datafile(bad_file(f), other);
    ASSERT_FALSE(err_eos) << err_eos_mess;
    EXPECT_TRUE(other == lf);
  }
}
