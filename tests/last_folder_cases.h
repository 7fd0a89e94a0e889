// Last folders that the settings' "LastD" line cannot hold as they are, as
// both programs' settings tests take them: one whose name ends in a blank is
// kept (written with the separator after it, and entered at the next start);
// one with a line break is not written, and the next start stays in its
// start folder.
#ifndef KALVOR7_TESTS_LAST_FOLDER_CASES_H
#define KALVOR7_TESTS_LAST_FOLDER_CASES_H

#include <array>
#include <string_view>

namespace kalvor7_test {

struct last_folder_case {
  std::string_view name;
  std::string_view folder;  // below the test's root
  bool kept;
};

inline constexpr std::array<last_folder_case, 3> last_folder_cases = {{
    {"a blank at its end", "tail ", true},
    {"a line feed", "line\nfeed", false},
    {"a carriage return", "carriage\rreturn", false},
}};

}  // namespace kalvor7_test

#endif
