// Message boxes: the hook sees title and icon; the unit copy has the framed
// records; a fatal error with a unit ends the program with a failure status.
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "pelk_io_messages.h"

using namespace pelk_io_messages;

namespace {

// Owns its strings, because the hook receives string views that need not outlive the call.
struct shown {
  std::string text, title;
  icon ic;
};

class Messages : public ::testing::Test {
 protected:
  std::vector<shown> boxes;
  // The lambda installed in SetUp captures this, so TearDown must put the former hook back before
  // the fixture is destroyed.
  message_hook old;
  void SetUp() override {
    old = set_message_hook([this](std::string_view t, std::string_view title, icon ic) {
      boxes.push_back({std::string(t), std::string(title), ic});
    });
  }
  void TearDown() override { set_message_hook(old); }
};

}  // namespace

TEST_F(Messages, BoxesCarryTitleAndIcon) {
  // The two trailing blanks are dropped on the way: "one  " reaches the hook as "one".
  info_message("one  ");
  warning_message("two");
  error_message("three", nullptr, "routine", true);  // no unit: no stop
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0].text, "one");
  EXPECT_EQ(boxes[0].title, "Information Message");
  EXPECT_EQ(boxes[0].ic, icon::information);
  EXPECT_EQ(boxes[1].title, "Warning Message");
  EXPECT_EQ(boxes[1].ic, icon::exclamation);
  EXPECT_EQ(boxes[2].title, "Error Message");
  EXPECT_EQ(boxes[2].ic, icon::exclamation);
}

TEST_F(Messages, UnitCopies) {
  struct row {
    const char* name;
    // A plain function pointer is enough, since the lambdas in the table capture nothing.
    void (*call)(std::ostream*);
    const char* expect;
  };
  const row rows[] = {
      {"info", [](std::ostream* u) { info_message("text  ", u); }, "  \n  text\n  \n"},
      {"warning", [](std::ostream* u) { warning_message("careful ", u); },
       " ****\n **** WARNING: careful\n ****\n"},
      {"error with routine", [](std::ostream* u) { error_message("bad", u, "Get_Pressure "); },
       " ****\n **** ERROR: bad\n ****\n  \n **** Subroutine: Get_Pressure\n"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    // A fresh stream for each row, so the exact comparison sees the output of one call only.
    std::ostringstream u;
    r.call(&u);
    EXPECT_EQ(u.str(), r.expect);
  }
}

TEST(MessagesDeath, FatalWithUnitExitsWithFailure) {
  // The statement runs in a child process, so its exit does not end the test run; returning
  // normally would fail the test. The empty pattern accepts whatever is written to standard error.
  EXPECT_EXIT(
      {
        std::ostringstream u;
        error_message("fatal", &u, "x", true);
      },
      ::testing::ExitedWithCode(EXIT_FAILURE), "");
}
