// Whole-file reading: counting, the END-line stop, blank and long lines,
// reading past the end of the file and the missing-file text.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "pelk_string_utilities.h"

using namespace pelk_string_utilities;
namespace fs = std::filesystem;

namespace {

class TextFile : public ::testing::Test {
 protected:
  fs::path dir;
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("k7_textfile_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir);
    init_err_string();
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string write(const std::string& name, const std::string& body) {
    const fs::path p = dir / name;
    std::ofstream(p, std::ios::binary) << body;
    return p.string();
  }
};

}  // namespace

TEST_F(TextFile, CountsLines) {
  struct row {
    const char* name;
    std::string body;
    std::optional<std::string_view> key;
    int n;
  };
  const std::string longline(400, 'x');
  const row rows[] = {
      {"blank lines count", "a\n\nb\n", std::nullopt, 3},
      {"no final newline", "a\nb", std::nullopt, 2},
      {"long line counts once", longline + "\nz\n", std::nullopt, 2},
      {"END stops before the matching line", "A\n  end of data\nB\n", "END", 1},
      {"blank key matches the first line", "A\nB\n", "   ", 0},
      {"empty file", "", std::nullopt, 0},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    int n = -1;
    number_lines(write("f.txt", r.body), n, r.key);
    EXPECT_EQ(n, r.n);
    EXPECT_FALSE(err_string);
  }
  int n = -1;
  number_lines((dir / "missing.dat").string(), n);
  EXPECT_EQ(n, 0);
  EXPECT_FALSE(err_string);
}

TEST_F(TextFile, ReadsCutsAndStopsAtEnd) {
  const std::string name = write("r.txt", "first\r\n" + std::string(300, 'y') + "\nshort\n");
  std::vector<std::string> lines;
  auto r = reading_lines(name, 5, lines, 255);
  EXPECT_FALSE(err_string);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], "first");
  EXPECT_EQ(lines[1], std::string(255, 'y'));
  EXPECT_EQ(lines[2], "short");
  EXPECT_EQ(lines[3], "");
  EXPECT_EQ(lines[4], "");
  EXPECT_EQ(r.lines_read, 3);
  EXPECT_EQ(r.lines_cut, 1);
}

TEST_F(TextFile, MissingFileText) {
  std::vector<std::string> lines{"keep"};
  reading_lines("data.dat", 1, lines);
  EXPECT_TRUE(err_string);
  EXPECT_EQ(err_string_mess, "The filedata.dat does not exist ");
  EXPECT_EQ(lines, std::vector<std::string>{"keep"});
}

// ---- Files taken whole ------------------------------------------------------

namespace {

// What read_text_file gave, with the bytes.
struct taken {
  text_file_result result;
  std::string bytes;
};

// Read both ways, into a text and into a room of its own, which must agree
// in every case.
taken take(const std::string& path, const text_file_limits& limits = {}) {
  taken t;
  t.bytes = "stale";
  t.result = read_text_file(path, t.bytes, limits);
  text_room room;
  (void)read_text_file(path, room, limits);  // a room already holding a text drops it
  const text_file_result in_room = read_text_file(path, room, limits);
  EXPECT_EQ(in_room.status, t.result.status) << path;
  EXPECT_EQ(in_room.line, t.result.line) << path;
  EXPECT_EQ(room.text(), t.bytes) << path;
  return t;
}

}  // namespace

TEST_F(TextFile, OnlyPlainFilesAreReadAndNothingWaits) {
  // A FIFO with no writer would block a plain open for good, /dev/zero would
  // be read without end; both are passed over at once.
  const std::string fifo = (dir / "fifo").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", dir / "zero");
  fs::create_directories(dir / "folder");
  fs::create_symlink(write("target.txt", "a\nb\n"), dir / "link");
  struct row {
    const char* name;
    std::string path;
    text_file_status status;
    std::string bytes;
  };
  const row rows[] = {
      {"a FIFO", fifo, text_file_status::not_plain, ""},
      {"a link to /dev/zero", (dir / "zero").string(), text_file_status::not_plain, ""},
      {"a folder", (dir / "folder").string(), text_file_status::not_plain, ""},
      {"nothing of that name", (dir / "missing").string(), text_file_status::missing, ""},
      {"an empty name", "", text_file_status::missing, ""},
      {"a link to a plain file", (dir / "link").string(), text_file_status::read, "a\nb\n"},
      {"an empty file", write("empty.txt", ""), text_file_status::read, ""},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    const taken t = take(r.path);
    EXPECT_EQ(t.result.status, r.status);
    EXPECT_EQ(t.bytes, r.bytes);
  }
}

TEST_F(TextFile, TextIsTestedBlockByBlock) {
  const std::size_t block = 64 * 1024;
  const std::string line = "Title =Quartz\r\n";
  std::string text;
  while (text.size() < 3 * block) text += line;
  struct row {
    const char* name;
    std::string body;
    text_file_status status;
  };
  const row rows[] = {
      {"text of several blocks", text, text_file_status::read},
      {"a NUL byte in the first block", std::string("Title =Qu\0artz\n", 15), text_file_status::not_text},
      {"a NUL byte in the last block", text + std::string(1, '\0'), text_file_status::not_text},
      {"UTF-16, little end first", "\xFF\xFET\0i\0", text_file_status::not_text},
      {"UTF-16, big end first", "\xFE\xFF\0T", text_file_status::not_text},
      {"the UTF-8 mark", "\xEF\xBB\xBFTitle =\xC3\xA9\n", text_file_status::read},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    const taken t = take(write("t.txt", r.body));
    EXPECT_EQ(t.result.status, r.status);
    EXPECT_EQ(t.bytes, r.status == text_file_status::read ? r.body : "");
    EXPECT_EQ(check_text(r.body).status, r.status);
  }
}

TEST_F(TextFile, ARoomGivesBackWhatItsReaderHasPassedAndKeepsTheRest) {
  // Lines of several megabytes in all, each telling its own number, so that
  // a page given back too early would show as a line that reads wrong.
  std::string body;
  for (int i = 0; body.size() < 9u * 1024 * 1024; ++i) body += "line " + std::to_string(i) + " of the room\n";
  const std::string path = write("room.txt", body);
  text_room room;
  ASSERT_EQ(read_text_file(path, room, {}).status, text_file_status::read);
  ASSERT_EQ(room.text(), body);
  const char* const start = room.text().data();
  line_cursor lines(room.text());
  int i = 0;
  for (std::string_view line; lines.next(line); ++i) {
    room.release_before(static_cast<std::size_t>(line.data() - start));
    ASSERT_EQ(line, "line " + std::to_string(i) + " of the room") << "line " << i + 1;
  }
  EXPECT_EQ(static_cast<std::size_t>(i), text_lines(body).size());
  room.release_before(room.text().size() + 1);  // past the end: nothing
  text_room moved(std::move(room));
  EXPECT_TRUE(room.text().empty());
  EXPECT_EQ(moved.text().size(), body.size());
  EXPECT_EQ(moved.text().substr(moved.text().size() - 13), " of the room\n");
}

TEST_F(TextFile, ALargeFileOfNulBytesIsRefusedInItsFirstBlock) {
  // 2 GB that take no room on the disc; reading them all would take seconds
  // and as much memory.
  const std::string path = write("sparse.dat", "");
  fs::resize_file(path, 2ull * 1024 * 1024 * 1024);
  EXPECT_EQ(take(path).result.status, text_file_status::not_text);
  // Text in the first block, NUL bytes after it to 256 MB: refused too, in
  // the second block, the room made for the whole file left untouched.
  const std::string tail = write("tail.dat", std::string(64 * 1024, '\n'));
  fs::resize_file(tail, 256ull * 1024 * 1024);
  const text_file_status s = take(tail).result.status;
  EXPECT_TRUE(s == text_file_status::not_text || s == text_file_status::no_memory) << static_cast<int>(s);
}

TEST_F(TextFile, ALineTooLongIsRefusedWithItsNumber) {
  const std::string ten(10, 'x');
  struct row {
    const char* name;
    std::string body;
    text_file_status status;
    std::size_t line;
    std::string long_line = {};  // the line refused, when it is not ten x and a y
  };
  const row rows[] = {
      {"lines at the limit", ten + "\n" + ten, text_file_status::read, 0},
      {"the third line of line feeds", "a\nb\n" + ten + "y\n", text_file_status::line_too_long, 3},
      {"the last line, without an end", "a\n" + ten + "y", text_file_status::line_too_long, 2},
      {"CR LF ends one line", "a\r\n\r\nb\r\n" + ten + "y\r\n", text_file_status::line_too_long, 4},
      {"a CR alone ends a line", "a\r\rb\r" + ten + "y", text_file_status::line_too_long, 4},
      {"a line end counts for nothing", ten + "\r\n" + ten + "\r\n", text_file_status::read, 0},
      {"empty lines of line feeds before it", "\n\n\na\n\n" + ten + "y\n", text_file_status::line_too_long, 6},
      {"empty lines after CR LFs", "a\r\n\n\r\n\n\r\n" + ten + "y", text_file_status::line_too_long, 6},
      {"lines of blanks before it", " \n\t\r\n   \n\n \r\n" + ten + "y", text_file_status::line_too_long, 6},
      {"a line of blanks at the limit", "a\n" + std::string(10, ' ') + "\r\n\t\n", text_file_status::read, 0},
      {"a line of blanks beyond it", "a\n\n" + std::string(5, ' ') + std::string(6, '\t') + "\n",
       text_file_status::line_too_long, 3, std::string(5, ' ') + std::string(6, '\t')},
      {"blanks before a CR alone", "  \r" + ten + "y", text_file_status::line_too_long, 2},
      {"blanks before text", "\n  " + std::string(8, 'x') + "y\n", text_file_status::line_too_long, 2,
       "  " + std::string(8, 'x') + "y"},
      // The first block read is 64 KiB: a CR LF, and a line of blanks, that
      // the blocks' border cuts.
      {"a CR LF across the blocks", std::string(64 * 1024 - 1, '\n') + "\r\n" + ten + "y",
       text_file_status::line_too_long, 64 * 1024 + 1},
      {"blanks across the blocks", std::string(64 * 1024 - 3, '\n') + std::string(6, ' ') + "\n" + ten + "y",
       text_file_status::line_too_long, 64 * 1024 - 1},
      {"too many blanks across the blocks", std::string(64 * 1024 - 3, '\n') + std::string(11, ' ') + "\n",
       text_file_status::line_too_long, 64 * 1024 - 2, std::string(11, ' ')},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    const taken t = take(write("l.txt", r.body), {10, std::string_view::npos});
    EXPECT_EQ(t.result.status, r.status);
    EXPECT_EQ(t.result.line, r.line);
    const text_file_result in_memory = check_text(r.body, 10);
    EXPECT_EQ(in_memory.status, r.status);
    EXPECT_EQ(in_memory.line, r.line);
    // The numbers are those of the lines a reader walks.
    if (r.line > 0) {
      EXPECT_EQ(text_lines(r.body).at(r.line - 1), r.long_line.empty() ? ten + "y" : r.long_line);
    }
  }
  // A line that runs across the blocks of the read.
  const std::string across = std::string(70 * 1024, '\n') + std::string(100 * 1024, 'z');
  const taken t = take(write("across.txt", across), {80 * 1024, std::string_view::npos});
  EXPECT_EQ(t.result.status, text_file_status::line_too_long);
  EXPECT_EQ(t.result.line, 70u * 1024 + 1);
  EXPECT_EQ(check_lines(std::vector<std::string>{"ab", "abc"}, 2).line, 2u);
  EXPECT_EQ(check_lines(std::vector<std::string>{"a", std::string("b\0", 2)}).status, text_file_status::not_text);
}

// Texts of blanks, tabs, line ends of every kind and a letter, in a fixed
// pseudo-random mix: the refusal of a line too long names the first line
// of text_lines beyond the limit, whatever runs of blank lines come before
// it, in memory and from a file (whose first block ends inside the text).
TEST_F(TextFile, TheLineRefusedIsTheFirstLineBeyondTheLimit) {
  const char bytes[] = {' ', '\t', '\n', '\r', 'x'};
  std::uint32_t state = 12345u;
  const auto next_byte = [&] {
    state = state * 1664525u + 1013904223u;
    // Blanks and line feeds most, so that runs of blank lines form.
    const std::uint32_t r = (state >> 16) % 16;
    return bytes[r < 5 ? 0 : r < 7 ? 1 : r < 12 ? 2 : r < 14 ? 3 : 4];
  };
  for (int k = 0; k < 400; ++k) {
    std::string text;
    const int size = k < 390 ? 1 + k % 60 : 64 * 1024 + 200;
    while (static_cast<int>(text.size()) < size) text += next_byte();
    for (std::size_t limit = 0; limit <= 4; ++limit) {
      SCOPED_TRACE(testing::PrintToString(text.substr(0, 60)) + ", limit " + std::to_string(limit));
      text_file_result expected{text_file_status::read, 0};
      const std::vector<std::string> lines = text_lines(text);
      for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].size() > limit) {
          expected = {text_file_status::line_too_long, i + 1};
          break;
        }
      }
      const text_file_result in_memory = check_text(text, limit);
      EXPECT_EQ(in_memory.status, expected.status);
      EXPECT_EQ(in_memory.line, expected.line);
      if (k >= 390) {
        const taken t = take(write("mix.txt", text), {limit, std::string_view::npos});
        EXPECT_EQ(t.result.status, expected.status);
        EXPECT_EQ(t.result.line, expected.line);
      }
    }
  }
}

TEST_F(TextFile, AFileBeyondItsLimitIsNotRead) {
  const std::string path = write("big.set", std::string(2000, 'a'));
  EXPECT_EQ(take(path, {std::string_view::npos, 1999}).result.status, text_file_status::too_large);
  EXPECT_EQ(take(path, {std::string_view::npos, 2000}).result.status, text_file_status::read);
  EXPECT_EQ(read_text_file_lines(path, {std::string_view::npos, 1999}), std::nullopt);
  EXPECT_EQ(read_text_file_lines(write("two.set", "a\r\nb"), {}), (std::vector<std::string>{"a", "b"}));
}

TEST_F(TextFile, TheCursorWalksTheLinesOfTextLines) {
  const std::string texts[] = {"a\nb\n", "a\r\n\rb\n\nc", "a\r\r\nb", "\n\n", "", "x", "\r", "a\n\r"};
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    line_cursor c(text);
    std::vector<std::string> walked;
    for (std::string_view l; c.next(l);) {
      walked.emplace_back(l);
      EXPECT_EQ(c.number(), walked.size());
    }
    EXPECT_EQ(walked, text_lines(text));
    // A copy walks on from where the original stood.
    line_cursor first(text);
    std::string_view l;
    if (first.next(l)) {
      line_cursor copy = first;
      std::vector<std::string> rest;
      while (copy.next(l)) rest.emplace_back(l);
      EXPECT_EQ(rest, std::vector<std::string>(walked.begin() + 1, walked.end()));
    }
  }
  const std::vector<std::string> list{"one", "", "three"};
  line_cursor c{std::span<const std::string>(list)};
  std::vector<std::string> walked;
  for (std::string_view l; c.next(l);) walked.emplace_back(l);
  EXPECT_EQ(walked, list);
  EXPECT_EQ(c.number(), 3u);
}

// Passing over blank lines gives the lines and numbers of a walk line by
// line, lines of blanks only left out, whatever their line ends, and never
// passes the line it is bounded by. With no blanks only empty lines go.
TEST_F(TextFile, TheCursorPassesOverBlankLinesAsItsWalkWould) {
  const std::string texts[] = {"a\nb\n",
                               "a\r\n\rb\n\nc",
                               "\n\n\nx\n\n",
                               "\n\n",
                               "",
                               "\r\n\n\r\r\n\nz",
                               "a\n\n\r",
                               std::string(1000, '\n') + "end",
                               " \r\n\t\r\n  \nx \n \r \r\n",
                               "a\n   ",
                               "  \t",
                               "\r\r\n \r",
                               " x\n\t\ty\r\n \n",
                               "\n\n  \n\r\n\r\n \r\n\t\n\r\rx\n\n",
                               "  \r\n\n\n \n \r\r\n\r\n\n\t",
                               "\r\n\r\n\r\n\r",
                               " \n \n \n\n\n\r\n\r\ny"};
  const char_set none("");
  const char_set blanks(" \t");
  struct numbered {
    std::size_t number;
    std::string line;
    bool operator==(const numbered&) const = default;
  };
  for (const char_set* set : {&none, &blanks}) {
    for (const std::string& text : texts) {
      SCOPED_TRACE(testing::PrintToString(text.substr(0, 20)) + (set == &none ? ", no blanks" : ", blanks"));
      std::vector<numbered> expected;
      line_cursor plain(text);
      for (std::string_view l; plain.next(l);)
        if (find_not_in(l, *set) != std::string_view::npos) expected.push_back({plain.number(), std::string(l)});
      std::vector<numbered> walked;
      line_cursor c(text);
      for (std::string_view l; c.skip_blank_lines(*set), c.next(l);)
        if (find_not_in(l, *set) != std::string_view::npos) walked.push_back({c.number(), std::string(l)});
      EXPECT_EQ(walked, expected);
      EXPECT_EQ(c.number(), plain.number());
      // Lines from a list the same way.
      const std::vector<std::string> list = text_lines(text);
      line_cursor lc{std::span<const std::string>(list)};
      std::vector<numbered> from_list;
      for (std::string_view l; lc.skip_blank_lines(*set), lc.next(l);)
        if (find_not_in(l, *set) != std::string_view::npos) from_list.push_back({lc.number(), std::string(l)});
      EXPECT_EQ(from_list, expected);
      // Bounded by every line in turn: the blank lines before it pass, and
      // `next` gives the line after them.
      std::size_t leading = 0;
      for (const std::string& l : list) {
        if (find_not_in(l, *set) != std::string_view::npos) break;
        ++leading;
      }
      for (std::size_t bound = 1; bound <= list.size() + 1; ++bound) {
        line_cursor b(text);
        const std::size_t passed = std::min(leading, bound - 1);
        EXPECT_EQ(b.skip_blank_lines(*set, bound), passed) << "bound " << bound;
        EXPECT_EQ(b.number(), passed);
        std::string_view l;
        if (passed < list.size()) {
          ASSERT_TRUE(b.next(l)) << "bound " << bound;
          EXPECT_EQ(l, list[passed]) << "bound " << bound;
        } else {
          EXPECT_FALSE(b.next(l)) << "bound " << bound;
        }
      }
    }
  }
  // Bounded: lines 1 and 2 are passed, line 3 (empty too) is left to next.
  line_cursor c(std::string_view("\n\r\n\n\nx"));
  EXPECT_EQ(c.skip_blank_lines(none, 3), 2u);
  EXPECT_EQ(c.number(), 2u);
  EXPECT_EQ(c.skip_blank_lines(none, 3), 0u);
  std::string_view l;
  ASSERT_TRUE(c.next(l));
  EXPECT_EQ(l, "");
  EXPECT_EQ(c.number(), 3u);
  EXPECT_EQ(c.skip_blank_lines(none), 1u);
  ASSERT_TRUE(c.next(l));
  EXPECT_EQ(l, "x");
  EXPECT_EQ(c.number(), 5u);
  // A list of lines the same way.
  const std::vector<std::string> list{"", " ", "three", "", "five", "\t"};
  line_cursor lc{std::span<const std::string>(list)};
  EXPECT_EQ(lc.skip_blank_lines(blanks, 2), 1u);
  EXPECT_EQ(lc.skip_blank_lines(blanks), 1u);
  ASSERT_TRUE(lc.next(l));
  EXPECT_EQ(l, "three");
  EXPECT_EQ(lc.skip_blank_lines(blanks), 1u);
  ASSERT_TRUE(lc.next(l));
  EXPECT_EQ(lc.number(), 5u);
  EXPECT_EQ(lc.skip_blank_lines(blanks), 1u);
  EXPECT_FALSE(lc.next(l));
  EXPECT_EQ(lc.number(), 6u);
}

// Runs of 1 to 20 blank lines of each ending after a first line, before a
// line too long and at the end: the lines counted from how the text was
// made are those of text_lines, the check names the long line by that
// number and the cursor, passing the run, gives it that number too, or
// stops at each line of the run it is bounded by. A carriage return ends a
// line wherever it stands, alone or before a line feed. From a file the
// first block (64 KiB) ends before the run or inside its first two lines.
TEST_F(TextFile, TheCursorAndTheCheckAgreeOnRunsOfBlankLines) {
  struct ending {
    const char* name;
    std::string line, last;  // a blank line of the run and its last one, their ends included
  };
  const ending endings[] = {
      {"LF", "\n", "\n"},
      {"CR LF", "\r\n", "\r\n"},
      {"CR alone", "\r", "\r"},
      {"CR alone, the last CR LF", "\r", "\r\n"},
      {"CR LF, the last CR alone", "\r\n", "\r"},
      {"blanks and LF", " \t \n", " \t \n"},
      {"blanks and CR LF", "  \r\n", "  \r\n"},
      {"blanks and CR alone", "\t\r", "\t\r"},
  };
  const char_set blanks(" \t");
  constexpr std::size_t limit = 5;  // "first" fits, "too long" does not
  constexpr std::size_t first_block = 64 * 1024;
  for (const ending& e : endings) {
    for (std::size_t run = 1; run <= 20; ++run) {
      SCOPED_TRACE(std::string(e.name) + ", " + std::to_string(run) + " lines");
      std::string lines;
      for (std::size_t i = 1; i < run; ++i) lines += e.line;
      lines += e.last;
      const std::string text = "first\n" + lines + "too long\n" + lines;
      const std::size_t long_line = run + 2;
      EXPECT_EQ(text_lines(text).size(), long_line + run);

      const text_file_result checked = check_text(text, limit);
      EXPECT_EQ(checked.status, text_file_status::line_too_long);
      EXPECT_EQ(checked.line, long_line);

      line_cursor c(text);
      std::string_view l;
      ASSERT_TRUE(c.next(l));
      EXPECT_EQ(c.skip_blank_lines(blanks), run);
      ASSERT_TRUE(c.next(l));
      EXPECT_EQ(l, "too long");
      EXPECT_EQ(c.number(), long_line);
      EXPECT_EQ(c.skip_blank_lines(blanks), run);
      EXPECT_FALSE(c.next(l));
      EXPECT_EQ(c.number(), long_line + run);

      for (std::size_t bound = 2; bound <= long_line; ++bound) {
        line_cursor b(text);
        ASSERT_TRUE(b.next(l));
        EXPECT_EQ(b.skip_blank_lines(blanks, bound), bound - 2) << "bound " << bound;
        ASSERT_TRUE(b.next(l));
        EXPECT_EQ(b.number(), bound);
        const std::string& blank = bound == run + 1 ? e.last : e.line;
        EXPECT_EQ(l, bound == long_line ? "too long" : blank.substr(0, blank.find_first_of("\r\n")));
      }

      for (std::size_t into = 0; into < 2 * e.line.size(); ++into) {
        const std::string from_file = std::string(first_block - into, '\n') + lines + "too long\n";
        const taken t = take(write("run.txt", from_file), {limit, std::string_view::npos});
        EXPECT_EQ(t.result.status, text_file_status::line_too_long) << "block ends " << into << " bytes into the run";
        EXPECT_EQ(t.result.line, first_block - into + run + 1) << "block ends " << into << " bytes into the run";
      }
    }
  }
}

// A name with a blank at either end, of the whole or of its last part,
// stands between quotes in a message, so that the blank shows.
TEST(ShownFileName, QuotesANameWhoseBlanksWouldNotShow) {
  const struct {
    const char* name;
    const char* shown;
  } rows[] = {
      {"/tmp/run.dat", "/tmp/run.dat"},
      {"/tmp/a b/run 2.dat", "/tmp/a b/run 2.dat"},
      {"/tmp/run.dat ", "\"/tmp/run.dat \""},
      {"/tmp/ run.dat", "\"/tmp/ run.dat\""},
      {"/tmp/a /run.dat", "/tmp/a /run.dat"},
      {" run.dat", "\" run.dat\""},
      {"/tmp/", "/tmp/"},
      {"/tmp/   ", "\"/tmp/   \""},
      {"", ""},
  };
  for (const auto& r : rows) EXPECT_EQ(shown_file_name(r.name), r.shown) << "[" << r.name << "]";
}

TEST_F(TextFile, AChosenNameIsTakenAsItStandsWhenAFileHasIt) {
  const std::string plain = write("run.dat", "plain");
  const std::string blank = write("run.dat ", "with a blank");
  EXPECT_EQ(file_name_to_read(plain), plain);
  EXPECT_EQ(file_name_to_read(blank), blank);
  EXPECT_EQ(file_name_to_read((dir / "other.dat  ").string()), (dir / "other.dat").string());
  EXPECT_EQ(file_name_to_read("  " + plain + "  "), plain);
  fs::remove(blank);
  EXPECT_EQ(file_name_to_read(blank), plain);
}
