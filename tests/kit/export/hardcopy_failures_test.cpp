// A hard copy that cannot be written: one error box naming the file and the
// reason, ErrOs, no new file, an old file byte for byte as it was, and no
// temporary file left. The writers themselves on a stream that fails part
// way: false with a reason, never a written file (cairo keeps the error in
// its status; libjpeg's failure comes back instead of ending the process).
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>

#include <functional>
#include <sstream>

#include "hardcopy_fixture.h"

namespace {

using namespace kit_test;
using kit::hardcopy::format;

// Files grow no larger than `bytes` while it lives: a write beyond fails as
// on a full disk (EFBIG, the signal ignored).
class file_size_limit {
 public:
  explicit file_size_limit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &old_);
    rlimit lower = old_;
    lower.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &lower);
    old_handler_ = ::signal(SIGXFSZ, SIG_IGN);
  }
  ~file_size_limit() {
    ::setrlimit(RLIMIT_FSIZE, &old_);
    ::signal(SIGXFSZ, old_handler_);
  }
  file_size_limit(const file_size_limit&) = delete;
  file_size_limit& operator=(const file_size_limit&) = delete;

 private:
  rlimit old_{};
  sighandler_t old_handler_ = SIG_DFL;
};

struct failure_row {
  const char* name;
  int driver, option, value;
  const char* target;    // in the test's folder
  const char* old;       // an old file there first, or nullptr
  bool sink_fails;       // files may not grow past a few kilobytes
  const char* reason;
};

constexpr const char* old_text = "an old plot the user keeps\n";

const failure_row failures[] = {
    {"missing folder", 6, 26, 3, "missing/plot.png", nullptr, false, "No such file or directory"},
    {"parent is a file", 6, 26, 1, "afile/plot.bmp", nullptr, false, "Not a directory"},
    {"target is a folder", 3, 0, 0, "folder", nullptr, false, "Is a directory"},
    {"BMP sink fails", 6, 26, 1, "old.bmp", old_text, true, "File too large"},
    {"PNG sink fails", 6, 26, 3, "old.png", old_text, true, "File too large"},
    {"JPEG sink fails", 6, 26, 4, "old.jpg", old_text, true, "File too large"},
    {"EMF sink fails", 11, 27, 2, "old.emf", old_text, true, "File too large"},
    // cairo's PostScript surface keeps its pages in a temporary file of its
    // own, which meets the limit first.
    {"PS sink fails", 2, 22, 0, "old.ps", old_text, true, "could not be written"},
    {"EPS sink fails", 2, 22, 1, "old.eps", old_text, true, "File too large"},
    {"SVG sink fails", 3, 0, 0, "old.svg", old_text, true, "File too large"},
};

void PrintTo(const failure_row& row, std::ostream* os) { *os << row.name; }

class FailedHardCopy : public HardcopyTest, public ::testing::WithParamInterface<failure_row> {};

TEST_P(FailedHardCopy, IsReportedAndLeavesTheOldFileAndNoTemporary) {
  const failure_row& r = GetParam();
  put_file(dir / "afile", "a plain file\n");
  fs::create_directories(dir / "folder");
  const fs::path target = dir / r.target;
  if (r.old) put_file(target, r.old);
  const std::vector<std::string> before = entries();
  kitdemo::draw_sample_plot(pane);
  kit::WInfoError(1);
  {
    std::unique_ptr<file_size_limit> limit;
    if (r.sink_fails) limit = std::make_unique<file_size_limit>(2000);
    export_sample(r.driver, r.option, r.value, target);
  }
  EXPECT_EQ(kit::WInfoError(1), kit::ErrOs);
  ASSERT_EQ(user.boxes().size(), 1u);
  const kit::core::message_box_request& box = user.boxes()[0].request;
  EXPECT_EQ(box.title, "Error Message");
  EXPECT_EQ(box.icon, kit::IconStop);
  EXPECT_NE(box.text.find(target.string()), std::string::npos) << box.text;
  EXPECT_NE(box.text.find(r.reason), std::string::npos) << box.text;
  EXPECT_EQ(entries(), before) << "no new file and no temporary one";
  if (r.old) {
    EXPECT_EQ(slurp(target), r.old);
  } else if (std::string(r.target) != "folder") {
    EXPECT_FALSE(fs::exists(target));
  }
  EXPECT_TRUE(fs::is_directory(dir / "folder"));
  EXPECT_EQ(slurp(dir / "afile"), "a plain file\n");
  EXPECT_FALSE(kit::hardcopy::is_open());
}

INSTANTIATE_TEST_SUITE_P(HardCopy, FailedHardCopy, ::testing::ValuesIn(failures), [](const auto& info) {
  std::string name = info.param.name;
  for (char& c : name)
    if (c == ' ') c = '_';
  return name;
});

// A stream that takes `room` bytes, then fails.
class failing_buffer : public std::streambuf {
 public:
  explicit failing_buffer(std::size_t room) : room_(room) {}

 protected:
  int_type overflow(int_type c) override {
    if (room_ == 0) return traits_type::eof();
    --room_;
    return traits_type::not_eof(c);
  }
  std::streamsize xsputn(const char*, std::streamsize n) override {
    const auto taken = std::min<std::streamsize>(n, static_cast<std::streamsize>(room_));
    room_ -= static_cast<std::size_t>(taken);
    return taken;
  }

 private:
  std::size_t room_;
};

TEST_F(HardcopyTest, WritersFailOnAStreamThatFailsPartWay) {
  kitdemo::draw_sample_plot(pane);
  for (format f : {format::bmp, format::png, format::jpeg, format::emf, format::ps, format::eps, format::svg}) {
    std::ostringstream whole;
    std::string reason;
    ASSERT_TRUE(kit::hardcopy::write(list(), f, whole, reason)) << reason;
    for (std::size_t room : {std::size_t(0), std::size_t(100), whole.str().size() / 2, whole.str().size() - 1}) {
      SCOPED_TRACE(std::string(kit::hardcopy::name_of(f)) + " after " + std::to_string(room) + " bytes");
      failing_buffer buffer(room);
      std::ostream out(&buffer);
      std::string why;
      EXPECT_FALSE(kit::hardcopy::write(list(), f, out, why));
      EXPECT_FALSE(why.empty());
    }
  }
}

}  // namespace
