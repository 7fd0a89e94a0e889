// A text that holds at most N characters: whatever is assigned is cut at N.
//
// The program's titles, labels, legend texts and log lines have fixed widths
// that the files and the windows rely on (a title of 80, a position code of
// 2, a log line of 150). Keeping the cut in the type means no writer can
// store a longer text by mistake. Blank padding is not stored: a blank text
// is an empty one, and comparisons ignore trailing blanks on both sides.
//
//   fixed_text<2> pos = "Centre";   // holds "Ce"
//   pos == "Ce ";                   // true
#ifndef KALVOR7_FIXED_TEXT_H
#define KALVOR7_FIXED_TEXT_H

#include <cstddef>
#include <string>
#include <string_view>

namespace kalvor7 {

template <std::size_t N>
class fixed_text {
 public:
  static constexpr std::size_t width = N;

  fixed_text() = default;
  fixed_text(std::string_view s) : text_(s.substr(0, N)) {}  // NOLINT: implicit on purpose
  fixed_text(const char* s) : fixed_text(std::string_view(s)) {}
  fixed_text(const std::string& s) : fixed_text(std::string_view(s)) {}

  fixed_text& operator=(std::string_view s) {
    // A new text moved in rather than assign(): g++ 12 takes assign() of a
    // short literal, once inlined, for an overlapping copy (-Wrestrict).
    text_ = std::string(s.substr(0, N));
    return *this;
  }
  fixed_text& operator=(const char* s) { return *this = std::string_view(s); }
  fixed_text& operator=(const std::string& s) { return *this = std::string_view(s); }

  const std::string& str() const { return text_; }
  operator std::string_view() const { return text_; }  // NOLINT: reads as a text
  std::size_t size() const { return text_.size(); }
  // True when the text holds nothing but blanks.
  bool blank() const { return text_.find_first_not_of(' ') == std::string::npos; }
  void clear() { text_.clear(); }

  friend bool operator==(const fixed_text& a, const fixed_text& b) { return same(a.text_, b.text_); }
  friend bool operator==(const fixed_text& a, std::string_view b) { return same(a.text_, b); }
  friend bool operator==(const fixed_text& a, const char* b) { return same(a.text_, b); }
  friend bool operator==(const fixed_text& a, const std::string& b) { return same(a.text_, b); }

 private:
  static std::string_view unpadded(std::string_view s) {
    const std::size_t end = s.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string_view() : s.substr(0, end + 1);
  }
  static bool same(std::string_view a, std::string_view b) { return unpadded(a) == unpadded(b); }

  std::string text_;
};

}  // namespace kalvor7

#endif
