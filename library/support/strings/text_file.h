// Whole-file reading (part of pelk_string_utilities, included by its header):
// the line-by-line routines, and the one way the file readers and the
// settings readers take a file: a plain file only, read in one pass, tested
// for being text block by block, and walked line by line without copies.
#ifndef PELK_TEXT_FILE_H
#define PELK_TEXT_FILE_H

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "string_chars.h"

namespace pelk_string_utilities {

// Number of lines of the file; with input_string, the lines before the first
// one whose left-adjusted start equals it (case-insensitive). 0 when the file
// is missing, empty or unreadable; no flag is set.
void number_lines(std::string_view filename, int& n,
                  std::optional<std::string_view> input_string = std::nullopt);

struct reading_result {
  int lines_read = 0;  // lines taken from the file
  int lines_cut = 0;   // lines longer than the element width, cut to it
};

// Fills filevar[0..nlines-1] with the first nlines lines of the file, each cut
// to `width` characters (a trailing carriage return is dropped). The array is
// resized to nlines; lines past the end of the file are left empty. On a
// missing file err_string is set to "The file<name> does not exist " and the
// array is left untouched.
reading_result reading_lines(std::string_view filename, int nlines,
                             std::vector<std::string>& filevar, std::size_t width = 255);

// The name under which a chosen or given file is opened: the name as it
// stands when something of that name exists (a trailing blank is then part
// of the name), otherwise without its blanks at either end, as names padded
// to a fixed width come.
std::string file_name_to_read(std::string_view name);

// A file's name as a message names it: between double quotes when a blank
// stands at either end of it or of its last part (after the last '/'),
// which a box would hide (it drops blanks at the ends of its lines and may
// break a line after a '/'); as it is otherwise.
std::string shown_file_name(std::string_view name);

// ---- Text files taken whole ---------------------------------------------------

// What a reader takes. A file beyond max_size is refused before it is read.
struct text_file_limits {
  std::size_t max_line = std::string_view::npos;  // characters, line end not counted
  std::size_t max_size = std::string_view::npos;  // bytes
  bool text_only = true;  // false: NUL bytes and UTF-16 marks are taken too
};

enum class text_file_status {
  read,           // the bytes are the whole file
  missing,        // nothing of that name, or it cannot be opened
  not_plain,      // a folder, a FIFO, a device, ...: never read
  too_large,      // beyond max_size
  unreadable,     // a read failed
  not_text,       // a NUL byte, or a UTF-16 byte-order mark at the start
  line_too_long,  // a line beyond max_line
  no_memory,      // the file does not fit in memory
};

struct text_file_result {
  text_file_status status = text_file_status::missing;
  std::size_t line = 0;  // line_too_long: the line's number, from 1
};

// Reads a plain file whole into `bytes`, in one pass. The file is opened
// without waiting (a FIFO or a device never blocks the caller) and taken
// only when the opened descriptor is a regular file. Each block is tested as
// it arrives, so that a file that is no text, or whose line is too long, is
// refused within the block that shows it (a large file of NUL bytes within
// the first). `bytes` is empty unless the status is `read`; a failure to get
// memory is a status too, never an exception.
text_file_result read_text_file(std::string_view filename, std::string& bytes, const text_file_limits& limits);

// The bytes of a text file held in memory of their own, into which
// read_text_file reads them straight. A reader that walks the text once,
// from its start to its end, may give back what it has passed as it goes
// (release_before), so that the file is never held whole beside what is
// built from it. A room is moved, never copied.
class text_room {
 public:
  text_room() = default;
  text_room(text_room&& other) noexcept;
  text_room& operator=(text_room&& other) noexcept;
  ~text_room();

  std::string_view text() const { return {data_, size_}; }
  // The text before `offset` is passed and must not be read again: its
  // memory goes back to the system in whole pages, a megabyte or more at a
  // time, so that calling this for every line costs little.
  void release_before(std::size_t offset);

 private:
  friend class text_room_filler;
  void free();
  char* data_ = nullptr;
  std::size_t capacity_ = 0;  // bytes mapped
  std::size_t size_ = 0;      // bytes of text
  std::size_t released_ = 0;  // bytes given back, from the start
};

// The same as read_text_file, into a room; the room is empty unless the
// status is `read`.
text_file_result read_text_file(std::string_view filename, text_room& room, const text_file_limits& limits);

// The lines of such a file (text_lines); none when it was not read.
std::optional<std::vector<std::string>> read_text_file_lines(std::string_view filename,
                                                             const text_file_limits& limits);

// The same tests on text already in memory, or on lines without their ends.
text_file_result check_text(std::string_view text, std::size_t max_line = std::string_view::npos);
text_file_result check_lines(std::span<const std::string> lines, std::size_t max_line = std::string_view::npos);

// False for bytes no text editor writes as a text file of ours: a NUL byte
// (UTF-16 and UTF-32 text holds one for every ASCII character) or a UTF-16
// byte-order mark at the start.
[[nodiscard]] bool is_text(std::string_view bytes);

// The lines of a text: a line ends at a line feed, a carriage return and line
// feed, or a carriage return alone (files saved with old Mac line ends); a
// last line without an end counts, an empty text has no lines. Each line is
// cut to `width` characters.
std::vector<std::string> text_lines(std::string_view bytes, std::size_t width = std::string::npos);
// The same lines as views into `bytes`.
std::vector<std::string_view> text_line_views(std::string_view bytes, std::size_t width = std::string::npos);

namespace text_file_detail {
// The next line feed and carriage return of a text, as far as a walk along
// it has searched for them (text_file.cpp).
struct line_ends {
  std::size_t lf = 0, cr = 0;
  bool known = false;
};
}  // namespace text_file_detail

// The lines of a text (ending as text_lines says) or of a list of lines, one
// after the other, as views: nothing is copied and no list of lines is made,
// so a file of a hundred million blank lines costs its own size only. A
// cursor is a small value: a copy walks on from where the original stands.
class line_cursor {
 public:
  explicit line_cursor(std::string_view text) : text_(text) {}
  explicit line_cursor(std::span<const std::string> lines) : lines_(lines), from_list_(true) {}

  // The next line, without its end; false after the last.
  bool next(std::string_view& line);
  // Passes over the lines that come next and hold nothing but bytes of
  // `blanks` (empty lines among them), as `next` would give them, but not
  // over line `before` (its number) or any after it. A text's lines are
  // passed in one sweep over their bytes, whatever their line ends, so that
  // a file of blank lines costs the same with any of them. For a reader that
  // passes over such lines anyway. Returns how many were passed.
  std::size_t skip_blank_lines(const char_set& blanks, std::size_t before = std::string_view::npos);
  // The number of the line `next` gave last, from 1; 0 before the first.
  std::size_t number() const { return number_; }
  // False when the line `next` gave last is the last of a text and has no
  // line end: the text stops inside it (a file cut short, or one saved
  // without a last line end). A list's lines are whole.
  bool ended() const { return ended_; }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
  text_file_detail::line_ends ends_;
  std::span<const std::string> lines_;
  bool from_list_ = false;
  std::size_t number_ = 0;
  bool ended_ = true;
};

}  // namespace pelk_string_utilities

#endif
