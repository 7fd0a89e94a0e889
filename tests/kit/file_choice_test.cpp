// The programs' file chooser: the mode in any case, the overwrite question
// in save mode only, a blank answer for a cancel or a refused overwrite, and
// the current folder after each.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kit_fixture.h"

namespace kit_test {
namespace {

namespace fs = std::filesystem;

class FileChoice : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    old_ = fs::current_path();
    char pattern[] = "/tmp/kit_choice_XXXXXX";
    root_ = fs::path(::mkdtemp(pattern));
    fs::create_directories(root_ / "data");
    std::ofstream(root_ / "data" / "old.eos") << "old\n";
    fs::current_path(root_);
  }
  void TearDown() override {
    fs::current_path(old_);
    std::error_code ec;
    fs::remove_all(root_, ec);
    KitTest::TearDown();
  }
  fs::path root_, old_;
};

TEST_F(FileChoice, ModesInAnyCase) {
  const struct {
    const char* mode;
    int flags;  // -1: no chooser
  } rows[] = {{"load", 8}, {"LOAD", 8}, {"Load", 8}, {"save", 41}, {"SAVE", 41}, {"Save", 41},
              {"loading", 8}, {"open", -1}, {"", -1}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.mode);
    fs::current_path(root_);
    const std::size_t before = user.files().size();
    if (r.flags >= 0) user.answer_file((root_ / "data" / "new.dat").string());
    std::string path = "stale";
    kit::selecting_file("Data files|*.dat|", path, r.mode, "Title");
    if (r.flags < 0) {
      EXPECT_EQ(user.files().size(), before);
      EXPECT_EQ(path, "");
      continue;
    }
    ASSERT_EQ(user.files().size(), before + 1);
    EXPECT_EQ(user.files().back().request.flags, r.flags);
    EXPECT_EQ(user.files().back().request.title, "Title");
    EXPECT_EQ(path, (root_ / "data" / "new.dat").string());
    EXPECT_EQ(fs::current_path(), root_ / "data");
  }
  EXPECT_TRUE(user.boxes().empty());
}

TEST_F(FileChoice, OnlySaveAsksAboutAnExistingFile) {
  const std::string old = (root_ / "data" / "old.eos").string();
  std::string path;
  user.answer_file(old);
  kit::selecting_file("EoS files|*.eos|", path, "load", "EoS file");
  EXPECT_EQ(path, old);
  EXPECT_TRUE(user.boxes().empty()) << "load never asks";

  user.answer_file(old).answer_box(2);
  kit::selecting_file("EoS files|*.eos|", path, "save", "EoS file for Kalvor7-GUI Program");
  EXPECT_EQ(path, "") << "No: nothing to write";
  ASSERT_EQ(user.boxes().size(), 1u);
  EXPECT_EQ(user.boxes()[0].request.text, "Overwrite the file?\n" + old) << "the question names the file";
  EXPECT_EQ(user.boxes()[0].request.title, "EoS file for Kalvor7-GUI Program");
  EXPECT_EQ(user.boxes()[0].request.buttons, kit::ButtonYesNo);
  EXPECT_EQ(user.boxes()[0].request.default_button, 2) << "Return answers No";
  std::ifstream in(old);
  std::string contents;
  std::getline(in, contents);
  EXPECT_EQ(contents, "old");

  user.answer_file(old).answer_box(1);
  kit::selecting_file("EoS files|*.eos|", path, "SAVE", "EoS file");
  EXPECT_EQ(path, old);

  user.answer_file((root_ / "data" / "fresh").string());
  kit::selecting_file("EoS files|*.eos|", path, "save", "EoS file");
  EXPECT_EQ(path, (root_ / "data" / "fresh.eos").string()) << "a new bare name takes the extension";
  EXPECT_EQ(user.boxes().size(), 2u);

  // A bare name that becomes an existing file: the question names the file
  // with its extension, the one Yes overwrites.
  user.answer_file((root_ / "data" / "old").string()).answer_box(2);
  kit::selecting_file("EoS files|*.eos|", path, "save", "EoS file");
  EXPECT_EQ(path, "");
  ASSERT_EQ(user.boxes().size(), 3u);
  EXPECT_EQ(user.boxes()[2].request.text, "Overwrite the file?\n" + old);
}

TEST_F(FileChoice, ACancelLeavesTheFolderAndGivesABlankName) {
  fs::current_path(root_);
  std::string path = "stale";
  user.cancel_file();
  kit::selecting_file("Data files|*.dat|", path, "load", "Title");
  EXPECT_EQ(path, "");
  EXPECT_EQ(fs::current_path(), root_);
  user.cancel_file();
  kit::selecting_file("Data files|*.dat|", path, "save", "Title");
  EXPECT_EQ(path, "");
  EXPECT_EQ(fs::current_path(), root_);
  EXPECT_TRUE(user.boxes().empty());
}

// The question shows a name whose blank at its end is part of it between
// quotes, so that the blank shows; a name without one as it is.
TEST_F(FileChoice, TheOverwriteQuestionShowsABlankAtTheEndOfTheName) {
  const std::string blank = (root_ / "data" / "old.eos ").string();
  std::ofstream(blank) << "old with a blank\n";
  std::string path;
  user.answer_file(blank).answer_box(2);
  kit::selecting_file("EoS files|*.eos|", path, "save", "EoS file");
  EXPECT_EQ(path, "");
  ASSERT_EQ(user.boxes().size(), 1u);
  EXPECT_EQ(user.boxes()[0].request.text, "Overwrite the file?\n\"" + blank + "\"");
}

// A name ending in "/" or of blanks only after its folder names no file: a
// box says so and the answer is blank, in either mode, with nothing written
// (a save took "   " for "   .eos") and the folder unchanged.
TEST_F(FileChoice, ANameOfNoFileIsToldAndGivesNothing) {
  const fs::path data = root_ / "data";
  const struct {
    const char* name;
    std::string answer, text;
  } rows[] = {
      {"a folder", data.string() + "/", "The name \"" + data.string() + "/\" ends in \"/\": it names a folder, not a file."},
      {"blanks", data.string() + "/   ",
       "The name \"" + data.string() + "/   \" has only blanks after its folder: it names no file."},
      {"a tab", data.string() + "/\t", "The name \"" + data.string() + "/\t\" has only blanks after its folder: it names no file."},
  };
  for (const char* mode : {"save", "load"})
    for (const auto& r : rows) {
      SCOPED_TRACE(std::string(mode) + ", " + r.name);
      const std::size_t boxes = user.boxes().size();
      std::string path = "stale";
      user.answer_file(r.answer).answer_box(1);
      kit::selecting_file("EoS files|*.eos|", path, mode, "EoS file");
      EXPECT_EQ(path, "");
      ASSERT_EQ(user.boxes().size(), boxes + 1);
      EXPECT_EQ(user.boxes().back().request.text, r.text);
      EXPECT_EQ(user.boxes().back().request.title, "EoS file");
      EXPECT_EQ(fs::current_path(), root_);
    }
  std::vector<std::string> in_data;
  for (const fs::directory_entry& e : fs::directory_iterator(data)) in_data.push_back(e.path().filename().string());
  EXPECT_EQ(in_data, std::vector<std::string>{"old.eos"});
}

}  // namespace
}  // namespace kit_test
