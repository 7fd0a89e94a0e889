#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <system_error>
#include <utility>

#include "pelk_numeric.h"
#include "pelk_string_utilities.h"

namespace pelk_string_utilities {
namespace {

// Files are opened by name with trailing blanks dropped, as the callers pass
// fixed-width names.
std::string file_name(std::string_view filename) { return rtrim(filename); }

bool is_regular_readable(const std::string& name) {
  std::error_code ec;
  return std::filesystem::is_regular_file(name, ec);
}

void drop_cr(std::string& line) {
  if (!line.empty() && line.back() == '\r') line.pop_back();
}

}  // namespace

void number_lines(std::string_view filename, int& n, std::optional<std::string_view> input_string) {
  n = 0;
  const std::string name = file_name(filename);
  if (!is_regular_readable(name)) return;
  std::ifstream in(name, std::ios::binary);
  if (!in) return;

  std::string key;
  if (input_string) key = u_case(rtrim(*input_string));
  std::string line;
  while (std::getline(in, line)) {
    if (input_string) {
      // Only the first 256 characters of a record take part.
      std::string head = u_case(ltrim(line.substr(0, 256)));
      if (head.compare(0, key.size(), key) == 0 && head.size() >= key.size()) break;
    }
    ++n;
  }
}

reading_result reading_lines(std::string_view filename, int nlines, std::vector<std::string>& filevar,
                             std::size_t width) {
  reading_result r;
  init_err_string();
  const std::string name = file_name(filename);
  if (!is_regular_readable(name)) {
    err_string = true;
    err_string_mess = "The file" + name + " does not exist ";
    return r;
  }
  std::ifstream in(name, std::ios::binary);
  if (!in) {
    err_string = true;
    err_string_mess = "The file" + name + " cannot be read ";
    return r;
  }
  filevar.assign(static_cast<std::size_t>(nlines > 0 ? nlines : 0), std::string());
  std::string line;
  for (int i = 0; i < nlines; ++i) {
    if (!std::getline(in, line)) break;  // end of file: the rest stays blank
    drop_cr(line);
    if (line.size() > width) {
      line.resize(width);
      ++r.lines_cut;
    }
    filevar[static_cast<std::size_t>(i)] = line;
    ++r.lines_read;
  }
  return r;
}

std::string file_name_to_read(std::string_view name) {
  std::error_code ec;
  const std::string exact(name);
  if (!exact.empty() && std::filesystem::exists(std::filesystem::symlink_status(exact, ec))) return exact;
  return trim(name);
}

std::string shown_file_name(std::string_view name) {
  const std::size_t slash = name.rfind('/');
  const std::string_view last = slash == std::string_view::npos ? name : name.substr(slash + 1);
  if (name == trim(name) && last == trim(last)) return std::string(name);
  return '"' + std::string(name) + '"';
}

// ---- Text files taken whole ---------------------------------------------------

namespace {

constexpr std::size_t npos = std::string_view::npos;

// The first line feed or carriage return at or after p, or the text's size
// when there is none; `ends` is what earlier calls on the same text found,
// from positions that must not come after p. Each kind of end is searched
// for once, by memchr: a text without carriage returns is searched for one
// only once.
std::size_t next_line_end(std::string_view text, std::size_t p, text_file_detail::line_ends& ends) {
  const std::size_t n = text.size();
  if (!ends.known || ends.lf < p) ends.lf = std::min(text.find('\n', p), n);
  if (!ends.known || ends.cr < p) ends.cr = std::min(text.find('\r', p), n);
  ends.known = true;
  return std::min(ends.lf, ends.cr);
}

// The end of the run that repeats, from `at` and no further than `stop`,
// the `period` bytes before it again and again, counted in whole periods:
// each byte is the one `period` bytes before it, compared eight at a time.
std::size_t end_of_repeats(const char* s, std::size_t at, std::size_t stop, std::size_t period) {
  std::size_t q = at;
  for (std::uint64_t word = 0, before = 0; stop - q >= 8; q += 8) {
    std::memcpy(&word, s + q, 8);
    std::memcpy(&before, s + q - period, 8);
    if (word != before) break;
  }
  while (q < stop && s[q] == s[q - period]) ++q;
  return at + (q - at) / period * period;
}

// Blank lines one after the other, from `at`, the start of a line: lines of
// nothing but bytes of `blanks`, no more than `longest` of them, each ended
// by a line feed, a CR LF or a carriage return alone (one that no line feed
// follows), and at most `room` of them. With `whole` the text's last line,
// of blanks without an end, is one too; without it (a block of a text that
// goes on) it is left, as it may go on. A line that the next ones repeat
// byte for byte (a file of empty lines with any end, or of lines of a blank
// each) is passed with its repeats eight bytes at a time, so that blank
// lines cost about the same whatever ends them.
struct blank_run {
  std::size_t lines = 0;  // passed
  std::size_t end = 0;    // where the line after them starts
};

blank_run sweep_blank_lines(std::string_view text, std::size_t at, const char_set& blanks, std::size_t room,
                            std::size_t longest, bool whole) {
  const std::size_t n = text.size();
  const char* const s = text.data();
  std::size_t lines = 0;
  while (lines < room && at < n) {
    std::size_t q = at;
    while (q < n && q - at <= longest && s[q] != '\n' && s[q] != '\r' && blanks.contains(s[q])) ++q;
    if (q - at > longest) break;
    if (q == n) {
      if (whole) {
        ++lines;  // the last line, of blanks without an end
        at = n;
      }
      break;
    }
    if (s[q] != '\n' && s[q] != '\r') break;  // a line that is not blank
    q += s[q] == '\r' && q + 1 < n && s[q + 1] == '\n' ? 2 : 1;
    ++lines;
    const std::size_t size = q - at;  // of the line with its end
    at = q;
    if (lines == room) break;
    q = end_of_repeats(s, at, at + size * std::min(room - lines, (n - at) / size), size);
    // A carriage return that a line feed follows is that of a CR LF: the
    // line it ends is not the same line again.
    if (q > at && s[q - 1] == '\r' && q < n && s[q] == '\n') q -= size;
    lines += (q - at) / size;
    at = q;
  }
  return {lines, at};
}

// The blanks of the lines the text check passes in sweeps; it takes every
// other line by its end.
constexpr char_set line_blanks(" \t");

// The tests of a text fed to it block by block: NUL bytes, the UTF-16 mark,
// the length of every line. Line ends are those of line_cursor, and blank
// lines are passed by its sweep, so the numbers agree with the lines the
// readers walk.
class text_check {
 public:
  explicit text_check(std::size_t max_line, bool text_only = true) : max_line_(max_line), text_only_(text_only) {}

  // False once the text is refused; result() says why.
  bool feed(std::string_view block);
  text_file_result result() const { return result_; }

 private:
  bool refuse(text_file_status s) {
    result_.status = s;
    return false;
  }
  std::size_t max_line_;
  bool text_only_;
  std::size_t seen_ = 0;  // bytes fed
  char first_ = 0;        // the first byte of the text
  std::size_t line_ = 1;
  std::size_t length_ = 0;  // of the line being fed
  bool after_cr_ = false;   // the last block fed ended with the CR that ended a line
  text_file_result result_{text_file_status::read, 0};
};

bool text_check::feed(std::string_view block) {
  if (block.empty()) return true;
  if (text_only_) {
    if (std::memchr(block.data(), '\0', block.size()) != nullptr) return refuse(text_file_status::not_text);
    if (seen_ == 0) first_ = block[0];
    const std::size_t second = seen_ == 0 ? 1 : seen_ == 1 ? 0 : npos;
    if (second < block.size()) {
      const char b = block[second];
      if ((first_ == '\xFF' && b == '\xFE') || (first_ == '\xFE' && b == '\xFF'))
        return refuse(text_file_status::not_text);
    }
  }
  seen_ += block.size();
  if (max_line_ == npos) return true;

  const std::size_t n = block.size();
  text_file_detail::line_ends ends;
  std::size_t p = after_cr_ && block[0] == '\n' ? 1 : 0;  // past the line feed of a CR LF the last block ended in
  after_cr_ = false;
  while (p < n) {
    if (length_ == 0) {
      const blank_run run = sweep_blank_lines(block, p, line_blanks, npos, max_line_, false);
      line_ += run.lines;
      p = run.end;
      if (p == n) {
        after_cr_ = run.lines > 0 && block[n - 1] == '\r';
        break;
      }
    }
    const std::size_t q = next_line_end(block, p, ends);
    length_ += q - p;
    if (length_ > max_line_) {
      result_.line = line_;
      return refuse(text_file_status::line_too_long);
    }
    if (q == n) break;
    ++line_;
    length_ = 0;
    p = q + 1;
    if (block[q] == '\r') {
      if (p < n && block[p] == '\n') ++p;
      else after_cr_ = p == n;
    }
  }
  return true;
}

// Closes the descriptor however the read ends.
struct descriptor {
  int fd = -1;
  ~descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

// A first block of its own: a file that shows at once that it is no text
// costs that block, whatever its size. Then room for the whole file at once,
// which costs nothing until the bytes arrive: a file refused in a later block
// has cost only what was read of it, and the bytes of a file that reads are
// never moved.
constexpr std::size_t first_block = 64 * 1024;
constexpr std::size_t block = 1024 * 1024;

// Where the bytes of a file go (read_plain_file below): a text holding them,
// or a room they are read into in place. `space` is how much can be read at
// `end` straight into place (0: read into the block buffer, then `take`);
// `took` counts what was read there; `take` copies in what the buffer holds,
// given the size of the file, making room for all of it.
struct string_destination {
  std::string& bytes;
  std::size_t size() const { return bytes.size(); }
  std::size_t space() const { return 0; }
  char* end() { return nullptr; }
  void took(std::size_t) {}
  void take(std::string_view part, std::size_t file_size) {
    if (bytes.empty()) bytes.reserve(std::max(file_size, part.size()));
    bytes.append(part);
  }
  void clear() { bytes = std::string(); }
};

}  // namespace

// Fills a room: read_text_file's destination.
class text_room_filler {
 public:
  explicit text_room_filler(text_room& room) : room_(room) {}
  std::size_t size() const { return room_.size_; }
  std::size_t space() const { return room_.capacity_ - room_.size_; }
  char* end() { return room_.data_ + room_.size_; }
  void took(std::size_t n) { room_.size_ += n; }
  // Makes room for the whole file with the first block; a file that grew
  // while it was read gets room twice as large, the bytes moved once.
  void take(std::string_view part, std::size_t file_size) {
    const std::size_t need = room_.size_ + part.size();
    if (need > room_.capacity_) grow(std::max({file_size, need, 2 * room_.capacity_}));
    std::memcpy(room_.data_ + room_.size_, part.data(), part.size());
    room_.size_ = need;
  }
  void clear() { room_.free(); }

 private:
  void grow(std::size_t capacity) {
    void* p = ::mmap(nullptr, capacity, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) throw std::bad_alloc();
    pelk::advise_large_pages(p, capacity);
    char* const data = static_cast<char*>(p);
    if (room_.size_ > 0) std::memcpy(data, room_.data_, room_.size_);
    const std::size_t size = room_.size_;
    room_.free();
    room_.data_ = data;
    room_.capacity_ = capacity;
    room_.size_ = size;
  }
  text_room& room_;
};

namespace {

// read_text_file into either destination.
template <class Destination>
text_file_result read_plain_file(std::string_view filename, Destination&& dest, const text_file_limits& limits) {
  dest.clear();
  text_file_result r;
  try {
    const std::string name(filename);
    descriptor d;
    if (name.empty()) return r;
    // Without waiting: a FIFO would otherwise block the open until some
    // writer came, and the caller with it.
    d.fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (d.fd < 0) {
      r.status = errno == ENOENT || errno == ENOTDIR ? text_file_status::missing : text_file_status::unreadable;
      return r;
    }
    struct stat st {};
    if (::fstat(d.fd, &st) != 0) {
      r.status = text_file_status::unreadable;
      return r;
    }
    if (!S_ISREG(st.st_mode)) {
      r.status = text_file_status::not_plain;
      return r;
    }
    const std::size_t size = static_cast<std::size_t>(st.st_size);
    if (size > limits.max_size) {
      r.status = text_file_status::too_large;
      return r;
    }
    const int flags = ::fcntl(d.fd, F_GETFL);
    if (flags >= 0) (void)::fcntl(d.fd, F_SETFL, flags & ~O_NONBLOCK);

    const std::unique_ptr<char[]> buffer(new char[block]);
    text_check check(limits.max_line, limits.text_only);
    for (std::size_t want = first_block;; want = block) {
      const bool in_place = dest.space() > 0;
      char* const at = in_place ? dest.end() : buffer.get();
      const ssize_t got = ::read(d.fd, at, in_place ? std::min(want, dest.space()) : want);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) {
        dest.clear();
        r.status = text_file_status::unreadable;
        return r;
      }
      if (got == 0) break;
      const std::string_view part(at, static_cast<std::size_t>(got));
      if (!check.feed(part)) {
        dest.clear();
        return check.result();
      }
      if (dest.size() + part.size() > limits.max_size) {  // the file grew while it was read
        dest.clear();
        r.status = text_file_status::too_large;
        return r;
      }
      if (in_place) dest.took(part.size());
      else dest.take(part, size);
    }
    r.status = text_file_status::read;
    return r;
  } catch (const std::bad_alloc&) {
    dest.clear();
    r.status = text_file_status::no_memory;
    return r;
  }
}

}  // namespace

text_file_result read_text_file(std::string_view filename, std::string& bytes, const text_file_limits& limits) {
  return read_plain_file(filename, string_destination{bytes}, limits);
}

text_file_result read_text_file(std::string_view filename, text_room& room, const text_file_limits& limits) {
  return read_plain_file(filename, text_room_filler(room), limits);
}

text_room::text_room(text_room&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      capacity_(std::exchange(other.capacity_, 0)),
      size_(std::exchange(other.size_, 0)),
      released_(std::exchange(other.released_, 0)) {}

text_room& text_room::operator=(text_room&& other) noexcept {
  if (this != &other) {
    free();
    data_ = std::exchange(other.data_, nullptr);
    capacity_ = std::exchange(other.capacity_, 0);
    size_ = std::exchange(other.size_, 0);
    released_ = std::exchange(other.released_, 0);
  }
  return *this;
}

text_room::~text_room() { free(); }

void text_room::free() {
  if (data_ != nullptr) ::munmap(data_, capacity_);
  data_ = nullptr;
  capacity_ = size_ = released_ = 0;
}

void text_room::release_before(std::size_t offset) {
  // Up to a boundary of 2 MB of the address: whole pages, and whole large
  // pages where the room has them (a part of one would split it).
  constexpr std::uintptr_t step = std::uintptr_t{2} << 20;
  if (offset > size_) return;
  const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(data_);
  const std::uintptr_t from = start + released_;  // on a page: the room's start or a boundary
  const std::uintptr_t to = (start + offset) / step * step;
  if (to <= from) return;
  if (::madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED) == 0) released_ = to - start;
}

std::optional<std::vector<std::string>> read_text_file_lines(std::string_view filename,
                                                             const text_file_limits& limits) {
  std::string bytes;
  if (read_text_file(filename, bytes, limits).status != text_file_status::read) return std::nullopt;
  try {
    return text_lines(bytes);
  } catch (const std::bad_alloc&) {
    return std::nullopt;
  }
}

text_file_result check_text(std::string_view text, std::size_t max_line) {
  text_check check(max_line);
  (void)check.feed(text);
  return check.result();
}

text_file_result check_lines(std::span<const std::string> lines, std::size_t max_line) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& l = lines[i];
    if (l.find('\0') != std::string::npos || (i == 0 && !is_text(l.substr(0, 2)))) return {text_file_status::not_text, 0};
    if (l.size() > max_line) return {text_file_status::line_too_long, i + 1};
  }
  return {text_file_status::read, 0};
}

bool is_text(std::string_view bytes) {
  if (bytes.find('\0') != std::string_view::npos) return false;
  return !(bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF"));
}

bool line_cursor::next(std::string_view& line) {
  if (from_list_) {
    if (number_ >= lines_.size()) return false;
    line = lines_[number_++];
    return true;
  }
  const std::size_t n = text_.size();
  if (pos_ >= n) return false;
  const std::size_t end = next_line_end(text_, pos_, ends_);
  line = text_.substr(pos_, end - pos_);
  ended_ = end < n;
  pos_ = end + 1;
  if (end < n && text_[end] == '\r' && pos_ < n && text_[pos_] == '\n') ++pos_;
  ++number_;
  return true;
}

std::size_t line_cursor::skip_blank_lines(const char_set& blanks, std::size_t before) {
  // Lines number_ + 1 ... before - 1 may be passed.
  const std::size_t room = before > number_ + 1 ? before - number_ - 1 : 0;
  if (from_list_) {
    std::size_t passed = 0;
    while (passed < room && number_ < lines_.size() && find_not_in(lines_[number_], blanks) == std::string_view::npos)
      ++number_, ++passed;
    return passed;
  }
  const blank_run run = sweep_blank_lines(text_, pos_, blanks, room, npos, true);
  pos_ = run.end;
  number_ += run.lines;
  return run.lines;
}

std::vector<std::string_view> text_line_views(std::string_view bytes, std::size_t width) {
  std::vector<std::string_view> lines;
  line_cursor cursor(bytes);
  for (std::string_view line; cursor.next(line);) lines.push_back(line.substr(0, width));
  return lines;
}

std::vector<std::string> text_lines(std::string_view bytes, std::size_t width) {
  std::vector<std::string> lines;
  line_cursor cursor(bytes);
  for (std::string_view line; cursor.next(line);) lines.emplace_back(line.substr(0, width));
  return lines;
}

}  // namespace pelk_string_utilities
