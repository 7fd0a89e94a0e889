// The files of tests/data/bad (written by make_bad_files.py there): every bad
// EoS file and data file with the message it gets, and files with other line
// ends that read as their twins with line feeds. Then what no fixture can
// hold: FIFOs, devices, files of gigabytes (sparse) and a machine without
// memory to spare, each refused at once by both readers.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "float_compare.h"
#include "pelk_eos.h"
#include "pelk_string_utilities.h"

using namespace pelk_eos;

namespace {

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
    EXPECT_EQ(eos_file_failure_text(bad_file(f)), "No EoS found in EoS file " + bad_file(f));

    EOS_LIST_TYPE list;
    read_multiple_eos_file(bad_file(f), list);
    EXPECT_TRUE(err_eos);
  }

  EOS_TYPE good;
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
    EXPECT_EQ(shown.rfind(pelk_string_utilities::rtrim(r.message), 0), 0u) << shown;
  }
}

TEST_F(BadFiles, DataFilesWithOtherLineEndsReadAsTheirTwin) {
  EOS_DATA_LIST_TYPE lf;
  read_eos_datafile(bad_file("good.dat"), lf);
  ASSERT_FALSE(err_eos) << err_eos_mess;
  ASSERT_EQ(lf.n, 2);
  for (const char* f : {"cr_only.dat", "crlf.dat"}) {
    SCOPED_TRACE(f);
    EOS_DATA_LIST_TYPE other;
    read_eos_datafile(bad_file(f), other);
    ASSERT_FALSE(err_eos) << err_eos_mess;
    EXPECT_TRUE(other == lf);
  }
}

namespace {

namespace fs = std::filesystem;

// A folder of its own for the files a test makes.
class MadeFiles : public BadFiles {
 protected:
  fs::path dir;
  void SetUp() override {
    BadFiles::SetUp();
    dir = fs::temp_directory_path() / ("k7_badfiles_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  std::string make(const std::string& name, const std::string& body) {
    const fs::path p = dir / name;
    std::ofstream(p, std::ios::binary) << body;
    return p.string();
  }
  // `head`, then NUL bytes that take no room on the disc up to `size`.
  std::string sparse(const std::string& name, const std::string& head, std::uintmax_t size) {
    const std::string p = make(name, head);
    fs::resize_file(p, size);
    return p;
  }
};

std::string good_data_text() { return "Title Quartz\nFormat T P V\n300 1.5 45.2\n"; }

}  // namespace

TEST_F(MadeFiles, WhatIsNoPlainTextFileIsRefusedByBothReaders) {
  const std::string fifo = (dir / "fifo").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", dir / "zero");
  fs::create_directories(dir / "folder");
  const std::string good_eos = bad_file("good.eos");
  std::ifstream in(good_eos, std::ios::binary);
  const std::string eos_text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const std::string long_data_line = std::string(4000, ' ') + "300 1.5 45.2" + std::string(100, ' ');
  const std::string no_text = "No text file: it holds a NUL byte or UTF-16 characters";
  const std::string no_eos = "No EoS found in EoS file ";
  struct row {
    const char* name;
    std::string path;
    std::string data_message;  // read_eos_datafile
    std::string eos_message;   // read_eos_file
  };
  const row rows[] = {
      {"a FIFO", fifo, "Impossible to read the file ", no_eos},
      {"a link to /dev/zero", (dir / "zero").string(), "Impossible to read the file ", no_eos},
      {"a folder", (dir / "folder").string(), "Impossible to read the file ", no_eos},
      {"2 GB of NUL bytes", sparse("sparse.dat", "", 2ull << 30), no_text, no_eos},
      {"a good start, then a NUL byte", make("nul.dat", good_data_text() + std::string(1, '\0')), no_text, no_eos},
      {"UTF-16", make("utf16.dat", std::string("\xFF\xFET\0i\0", 6)), no_text, no_eos},
      {"a data line of 4112 characters",
       make("long.dat", "Format T P V\n300 1.5 45.2\n" + long_data_line + "\n"),
       "Line 3 is longer than 4096 characters", "Line 3 is longer than 1024 characters"},
      {"an EoS line of 1025 characters", make("long.eos", eos_text + std::string(1025, '!') + "\n"), "",
       "Line " + std::to_string(std::count(eos_text.begin(), eos_text.end(), '\n') + 1) +
           " is longer than 1024 characters"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    if (!r.data_message.empty()) {
      EOS_DATA_LIST_TYPE dat;
      read_eos_datafile(r.path, dat);
      EXPECT_TRUE(err_eos);
      EXPECT_EQ(err_eos_mess, r.data_message);
      EXPECT_EQ(dat.n, 0);
      EXPECT_EQ(dat.title, "");
    }
    EOS_TYPE eos;
    read_eos_file(r.path, eos);
    EXPECT_TRUE(err_eos);
    EXPECT_EQ(err_eos_mess, r.eos_message);
    EOS_LIST_TYPE list;
    read_multiple_eos_file(r.path, list);
    EXPECT_TRUE(err_eos);
    EXPECT_EQ(list.n, 0);
  }
  // The same refusals on text already in memory.
  EOS_DATA_LIST_TYPE dat;
  read_eos_datalines(std::vector<std::string>{"Format T P V", "300 1.5 45.2", long_data_line}, dat);
  EXPECT_EQ(err_eos_mess, "Line 3 is longer than 4096 characters");
  read_eos_datalines(std::vector<std::string>{"Format T P V", std::string("300 1.5\0 45.2", 13)}, dat);
  EXPECT_EQ(err_eos_mess, no_text);
  init_err_eos();
  EOS_LIST_TYPE list;
  read_eos_text(eos_text + std::string(1025, '!'), list);
  EXPECT_TRUE(err_eos);
  EXPECT_NE(err_eos_mess.find("is longer than 1024 characters"), std::string::npos) << err_eos_mess;
}

TEST_F(MadeFiles, AFileNamedWithATrailingBlankIsItsOwnFile) {
  const std::string plain = make("run.dat", good_data_text());
  const std::string blank = make("run.dat ", "Title Blank\nFormat T P V\n310 2.5 44.2\n400 3.0 44.0\n");
  EOS_DATA_LIST_TYPE a, b;
  read_eos_datafile(plain, a);
  ASSERT_FALSE(err_eos) << err_eos_mess;
  read_eos_datafile(blank, b);
  ASSERT_FALSE(err_eos) << err_eos_mess;
  EXPECT_EQ(a.title, "Quartz");
  EXPECT_EQ(b.title, "Blank");
  EXPECT_EQ(b.n, 2);
  // A name padded with blanks that no file has is the name without them.
  EOS_DATA_LIST_TYPE c;
  read_eos_datafile((dir / "run.dat   ").string(), c);
  ASSERT_FALSE(err_eos) << err_eos_mess;
  EXPECT_EQ(c.title, "Quartz");
}

// A refusal names the file that was read: "run.dat " beside a good run.dat
// is named with its blank, between quotes so that the blank shows; a padded
// name that no file has is read, and named, without its blanks.
TEST_F(MadeFiles, ARefusalNamesTheFileByTheNameItWasReadBy) {
  make("run.dat", good_data_text());
  make("q.eos", "");
  const std::string data_blank = make("run.dat ", "Title Blank\nno format line\n");
  const std::string eos_blank = make("q.eos ", "Title = some other text\n");
  const std::string missing = (dir / "none.dat").string();
  struct row {
    std::string opened;
    bool eos;
    std::string shown;
  };
  const row rows[] = {
      {data_blank, false, "No keywords found on format line in data file! (data file \"" + data_blank + "\")"},
      {eos_blank, true, "No EoS found in EoS file \"" + eos_blank + "\""},
      {missing + "  ", false, "Impossible to read the file " + missing},
  };
  for (const row& r : rows) {
    SCOPED_TRACE("'" + r.opened + "'");
    if (r.eos) {
      EOS_TYPE e;
      read_eos_file(r.opened, e);
      ASSERT_TRUE(err_eos);
      EXPECT_EQ(eos_file_failure_text(r.opened), r.shown);
    } else {
      EOS_DATA_LIST_TYPE d;
      read_eos_datafile(r.opened, d);
      ASSERT_TRUE(err_eos);
      EXPECT_EQ(datafile_failure_text(r.opened), r.shown);
    }
  }
}

// Without memory for the file (an address-space limit in a child process),
// each reader refuses it with a message naming the file and returns; nothing
// ends the program. The file's first block is text, so that room is asked
// for the whole of it.
TEST_F(MadeFiles, AFileBeyondTheMemoryIsRefusedAndTheProgramGoesOn) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer needs an address space without a limit";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  GTEST_SKIP() << "the address sanitizer needs an address space without a limit";
#endif
#endif
  const std::string path = sparse("huge.dat", std::string(64 * 1024, '\n'), 8ull << 30);
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    std::ifstream statm("/proc/self/statm");
    unsigned long long pages = 0;
    statm >> pages;
    const rlim_t room = static_cast<rlim_t>(pages * static_cast<unsigned long long>(::sysconf(_SC_PAGESIZE))) +
                        (512ull << 20);
    const rlimit limit{room, room};
    if (::setrlimit(RLIMIT_AS, &limit) != 0) ::_exit(10);
    const std::string told = "Not enough memory to read the file ";
    EOS_DATA_LIST_TYPE dat;
    read_eos_datafile(path, dat);
    if (!err_eos || err_eos_mess != told || dat.n != 0) ::_exit(1);
    if (datafile_failure_text(path) != told + path) ::_exit(2);
    EOS_TYPE eos;
    read_eos_file(path, eos);
    if (!err_eos || err_eos_mess != told) ::_exit(3);
    if (eos_file_failure_text(path) != told + path) ::_exit(4);
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status)) << "the child ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
}
