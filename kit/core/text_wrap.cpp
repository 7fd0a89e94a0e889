// Breaking a text into lines no wider than a display can show (message
// boxes, tool tips): greedy, by the width the caller measures.
#include "text_wrap.h"

namespace kit::core {
namespace {

bool continuation(char c) { return (static_cast<unsigned char>(c) & 0xc0) == 0x80; }

// The longest start of `word` that fits (one character at least), cut
// after its last '/' when that leaves something on the line.
std::size_t fitting_start(std::string_view word, int max_width, const text_width& width) {
  std::size_t fit = 0;
  for (std::size_t end = 1; end <= word.size(); ++end) {
    if (end < word.size() && continuation(word[end])) continue;
    if (width(word.substr(0, end)) > max_width) break;
    fit = end;
  }
  if (fit == 0) {
    fit = 1;
    while (fit < word.size() && continuation(word[fit])) ++fit;
    return fit;
  }
  const std::size_t slash = word.substr(0, fit).rfind('/');
  if (slash != std::string_view::npos && slash + 1 < fit && slash > 0) return slash + 1;
  return fit;
}

void wrap_paragraph(std::string_view line, int max_width, const text_width& width,
                    std::string& out) {
  if (width(line) <= max_width) {
    out += line;
    return;
  }
  std::string current;
  std::size_t i = 0;
  bool first_line = true;
  auto emit = [&] {
    if (!first_line) out += '\n';
    out += current;
    current.clear();
    first_line = false;
  };
  while (i < line.size()) {
    while (i < line.size() && line[i] == ' ') ++i;
    std::size_t end = line.find(' ', i);
    if (end == std::string_view::npos) end = line.size();
    std::string_view word = line.substr(i, end - i);
    i = end;
    if (word.empty()) break;
    std::string joined = current.empty() ? std::string(word) : current + " " + std::string(word);
    if (width(joined) <= max_width) {
      current = std::move(joined);
      continue;
    }
    if (!current.empty()) emit();
    while (width(word) > max_width) {
      const std::size_t cut = fitting_start(word, max_width, width);
      current = std::string(word.substr(0, cut));
      emit();
      word = word.substr(cut);
    }
    current = std::string(word);
  }
  if (!current.empty() || first_line) emit();
}

}  // namespace

std::string wrap_lines(std::string_view text, int max_width, const text_width& width) {
  std::string out;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find('\n', start);
    wrap_paragraph(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start),
                   max_width, width, out);
    if (end == std::string_view::npos) break;
    out += '\n';
    start = end + 1;
  }
  return out;
}

}  // namespace kit::core
