// Small operations on texts (part of pelk_string_utilities, included by its
// header): lists of texts compared as sets, blanks removed, a substring
// counted, located and replaced, file names taken apart, case changed in
// place.
//
// Texts follow the blank-padded convention: trailing blanks carry no
// meaning, "blank" is the space character only (a tab is data), positions
// are 1-based. None of these routines sets or clears the module's error
// pair unless it says so.
#ifndef PELK_STRING_TEXT_H
#define PELK_STRING_TEXT_H

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace pelk_string_utilities {

// ---- Texts -------------------------------------------------------------------

// True when each of the first count1 texts of list1 is among the first count2
// texts of list2 (inclusion only, repetitions not counted: ('a','a') against
// ('a','b') is true, ('a','b') against ('a','a') false). False when the
// counts differ, or when both element widths are given and differ; true for
// counts of 0 or less. Elements compare as blank-padded texts (cut at their
// width when one is given); counts beyond a list's size stop at its end.
bool equal_sets_text(std::span<const std::string> list1, int count1, std::span<const std::string> list2,
                     int count2, std::optional<std::size_t> width1 = std::nullopt,
                     std::optional<std::size_t> width2 = std::nullopt);

// The non-blank characters of text, in order, padded with blanks to the
// trimmed length of text: "  a b  c " gives "abc     ".
std::string pack_string(std::string_view text);

// Non-overlapping occurrences of the trimmed substr in the trimmed text, the
// search resuming after each ("aaaa" holds "aa" twice). A blank substr: 0.
int string_count(std::string_view text, std::string_view substr);

// The trimmed text cut before the last occurrence of the trimmed marker, padded
// with blanks to the trimmed length of text ("data.dat.bak" with ".dat" gives
// "data" and 8 blanks); without an occurrence (or with a blank marker) the
// trimmed text whole.
std::string strip_string(std::string_view text, std::string_view marker);

// Every start position i (1 .. trimmed length of text, overlaps included) at
// which the trimmed substr stands; a blank substr stands at each position.
// When positions is full the routine stops, count is positions.size() + 1
// and err_string says "Dimension of POSITIONS exceeded".
void get_substring_positions(std::string_view text, std::string_view substr, std::span<int> positions,
                             int& count);

// The part of filename after the last occurrence of the trimmed separator;
// filename whole when it holds none (or the separator is blank).
void get_basename(std::string_view filename, std::string_view separator, std::string& basename);
// The part before the last "/" (empty for "/file"); filename whole without one.
void get_dirname(std::string_view filename, std::string& directory);
// From the last "." to the end ("run.old/model" gives ".old/model"), without
// the dot when with_dot is false; empty when there is no ".".
void get_extension(std::string_view filename, std::string& extension, std::optional<bool> with_dot = std::nullopt);

// In-place twins of l_case and u_case (ASCII letters only).
void lcase(std::string& text);
void ucase(std::string& text);

// Replaces every occurrence of substr (its full length, trailing blanks
// included) in text by replacement, in one pass from the left: the search
// resumes after each inserted replacement, so a replacement holding substr
// ("-" by "--") is never replaced again, and no blank is lost. warning is
// made blank (the room of text is not bounded). An empty substr changes
// nothing.
void sstring_replace(std::string& text, std::string_view substr, std::string_view replacement,
                     std::string& warning);

}  // namespace pelk_string_utilities

#endif
