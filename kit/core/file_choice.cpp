// The programs' file chooser (the kit's chooser and the overwrite question)
// and the warning a save asks past.
#include <cctype>

#include "../kit.h"
#include "../kit_questions.h"
#include "pelk_string_utilities.h"

namespace kit {

void selecting_file(std::string_view filter, std::string& path, std::string_view mode, std::string_view title) {
  path.clear();
  std::string m(mode.substr(0, 4));
  for (char& c : m) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  int flags = 0;
  if (m == "LOAD") flags = SelectChangeDir;
  else if (m == "SAVE") flags = SelectSave | SelectChangeDir | SelectAddExt;
  else return;
  std::string name;
  WSelectFile(filter, flags, name, title);
  if (WInfoDialog(4) != 1) return;
  path = name;
  if (m == "SAVE" && IOsFileExists(path)) {
    // The question names the file that Yes lets the caller write: the name
    // the user typed may not be the one the chooser took, and a blank at
    // its end is part of it. No is the default:
    // a Return meant for the chooser that reaches the question keeps the file.
    WMessageBox(ButtonYesNo, IconQuestion, 2, "Overwrite the file?\n" + pelk_string_utilities::shown_file_name(path), title);
    if (WInfoDialog(4) != 1) path.clear();
  }
}

bool warning_accepted(std::string_view text) {
  WMessageBox(ButtonOKCancel, IconExclamation, 2, text, "Warning Message");
  return WInfoDialog(4) == 1;
}

}  // namespace kit
