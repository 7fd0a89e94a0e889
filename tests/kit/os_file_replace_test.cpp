// Replacing a file through a temporary file: the new contents arrive whole
// or not at all, and a failure leaves the old file and no temporary file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>

#include "os/file_replace.h"

namespace {

namespace fs = std::filesystem;

std::string read_text(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class ReplaceFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/kit_replace_XXXXXX";
    dir_ = fs::path(::mkdtemp(pattern));
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  // Files in the folder, so that a temporary file left behind shows.
  std::size_t entries() const {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()));
  }
  void write_old(const fs::path& p) {
    std::ofstream(p, std::ios::binary) << "old contents\n";
  }
  fs::path dir_;
};

TEST_F(ReplaceFileTest, NewAndReplacedFilesHoldTheNewContents) {
  const fs::path target = dir_ / "settings";
  ASSERT_TRUE(kit::os::replace_file(target.string(), "first\n"));
  EXPECT_EQ(read_text(target), "first\n");
  ::chmod(target.c_str(), 0640);
  ASSERT_TRUE(kit::os::replace_file(target.string(), std::string("second\n")));
  EXPECT_EQ(read_text(target), "second\n");
  struct stat st {};
  ASSERT_EQ(::stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u) << "a replaced file keeps its permissions";
  EXPECT_EQ(entries(), 1u);
}

TEST_F(ReplaceFileTest, StreamedContentsArriveWhole) {
  const fs::path target = dir_ / "table.cal";
  const std::string line(100, 'x');
  ASSERT_TRUE(kit::os::replace_file(target.string(), [&](std::ostream& out) {
    for (int i = 0; i < 1000; ++i) out << line << '\n';  // beyond one buffer
    return true;
  }));
  EXPECT_EQ(read_text(target).size(), 101000u);
}

TEST_F(ReplaceFileTest, FailuresKeepTheOldFileAndLeaveNoTemporaryFile) {
  const fs::path target = dir_ / "keep.eos";
  write_old(target);
  const fs::path plain = dir_ / "plain";
  write_old(plain);
  const fs::path folder = dir_ / "folder";
  fs::create_directories(folder);
  const std::size_t before = entries();

  struct row {
    const char* name;
    fs::path path;
    std::function<bool(std::ostream&)> write;
  };
  const auto half_then_fail = [](std::ostream& out) {
    out << std::string(20000, 'n');  // part of the new contents reaches the temporary file
    return false;
  };
  const auto stream_fails = [](std::ostream& out) {
    out << "partial";
    out.setstate(std::ios::badbit);
    return true;
  };
  const auto fine = [](std::ostream& out) {
    out << "new";
    return true;
  };
  const row rows[] = {
      {"writer fails half way", target, half_then_fail},
      {"stream fails", target, stream_fails},
      {"parent is a regular file", plain / "settings", fine},
      {"target is a folder", folder, fine},
      {"empty path", fs::path(), fine},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_FALSE(kit::os::replace_file(r.path.string(), r.write));
    EXPECT_EQ(read_text(target), "old contents\n");
    EXPECT_EQ(read_text(plain), "old contents\n");
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_EQ(entries(), before);
  }
}

TEST_F(ReplaceFileTest, FailuresSayWhy) {
  const fs::path plain = dir_ / "plain";
  write_old(plain);
  const fs::path folder = dir_ / "folder";
  fs::create_directories(folder);
  const auto fine = [](std::ostream& out) {
    out << "new";
    return true;
  };
  struct row {
    const char* name;
    fs::path path;
    std::function<bool(std::string&, std::ostream&)> write;
    const char* reason;
  };
  const row rows[] = {
      {"missing folder", dir_ / "missing" / "plot.png", [&](std::string&, std::ostream& o) { return fine(o); },
       "No such file or directory"},
      {"parent is a regular file", plain / "plot.png", [&](std::string&, std::ostream& o) { return fine(o); },
       "Not a directory"},
      {"target is a folder", folder, [&](std::string&, std::ostream& o) { return fine(o); }, "Is a directory"},
      {"writer fails without a reason", dir_ / "a", [](std::string&, std::ostream&) { return false; },
       "the contents could not be written"},
      {"writer gives its reason", dir_ / "b",
       [](std::string& why, std::ostream&) {
         why = "the picture could not be drawn";
         return false;
       },
       "the picture could not be drawn"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    std::string reason;
    EXPECT_FALSE(kit::os::replace_file(r.path.string(), [&](std::ostream& out) { return r.write(reason, out); },
                                       reason));
    EXPECT_EQ(reason, r.reason);
    if (r.path == folder) EXPECT_TRUE(fs::is_directory(folder));
    else EXPECT_FALSE(fs::exists(r.path));
  }
  std::string reason;
  EXPECT_TRUE(kit::os::replace_file((dir_ / "c").string(), fine, reason));
}

}  // namespace
