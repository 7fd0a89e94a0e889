// Questions the programs ask through the kit's message box (kit.h's
// WMessageBox) that come back as an answer.
#ifndef KIT_KIT_QUESTIONS_H
#define KIT_KIT_QUESTIONS_H

#include <string_view>

namespace kit {

// A warning after which the program goes on only when the user says so: OK
// and Cancel (the default) with the warning icon, titled as the warning boxes
// of pelk_io_messages. True when the user chose OK.
bool warning_accepted(std::string_view text);

}  // namespace kit

#endif
