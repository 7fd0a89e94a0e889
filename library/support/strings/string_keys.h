// Keyword readers (part of pelk_string_utilities, included by its header):
// a text file held as an array of lines, entries written as a keyword
// followed by values ("cell 5.4321(3) 5.4321(3) 12.345(12) 90 90 120").
//
// The search rule, shared by every reader: the key is `keyword` left-adjusted
// and lower-cased (A-Z only), with its trailing blanks, which the line must
// match with blanks. Lines first_line..last_line (1-based, clipped to the
// array) are looked at in turn, each left-adjusted; blank lines and lines
// whose first character is "!" or `comment` are passed over. The first line
// whose lower-case copy holds the key anywhere (also inside a word: "cell"
// finds "unitcell 5.4") is the one found. Its reply text is the line from the
// key on, without the word that holds the key, left-adjusted and without
// trailing blanks. When no line holds the key, first_line is unchanged and no
// error is set.
//
// Arrays are spans and are never written past their end: a line with more
// numbers than they hold sets err_string with a "Dimension of ... exceeded"
// text, count one above the room (as getnum and getnum_std do).
#ifndef PELK_STRING_KEYS_H
#define PELK_STRING_KEYS_H

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace pelk_string_utilities {

// The reply text in the line's own case, and first_line = the line found;
// string is empty when no line holds the key. Never fails. read_key_strval
// is the same routine under the name the keyword readers share.
void read_key_str(std::span<const std::string> filevar, int& nline_ini, int nline_end,
                  std::string_view keyword, std::string& string,
                  std::optional<char> comchar = std::nullopt);

void read_key_strval(std::span<const std::string> file_lines, int& first_line, int last_line,
                     std::string_view keyword, std::string& text,
                     std::optional<char> comment = std::nullopt);
// Also reads the reply's numbers: values, int_values and count are zeroed
// first; a non-blank reply is read by getnum (the error pair as getnum leaves
// it, first_line still set); when no number was read both arrays are zeroed
// again.
void read_key_strval(std::span<const std::string> file_lines, int& first_line, int last_line,
                     std::string_view keyword, std::string& text, std::span<float> values,
                     std::span<int> int_values, int& count, std::optional<char> comment = std::nullopt);

// The reply (lower case) read by getnum: real values, integer parts, count.
// Outputs are zeroed first; key_text, when given, receives the reply text.
// first_line is set only when getnum succeeded; after a non-number the values
// read before it stay and err_string is as getnum leaves it.
void read_key_value(std::span<const std::string> file_lines, int& first_line, int last_line,
                    std::string_view keyword, std::span<float> values, std::span<int> int_values, int& count,
                    std::optional<char> comment = std::nullopt, std::string* key_text = nullptr);

// The reply (lower case) read as value(esd) words by the getnum_std rule:
// "5.4321(3) 90" gives 5.4321 and 90 with esds 0.0003 and 0. Outputs are
// zeroed first; with a line found the error pair is cleared, then set on
// "Blank line", "Bad format" or "Wrong format using Standard values" (values
// before the fault stay, first_line unchanged). Text from the first "!" (or
// "#") on is a comment. On success first_line = the line found.
void read_key_valuestd(std::span<const std::string> file_lines, int& first_line, int last_line,
                       std::string_view keyword, std::span<float> values, std::span<float> esds, int& count,
                       std::optional<char> comment = std::nullopt);

}  // namespace pelk_string_utilities

#endif
