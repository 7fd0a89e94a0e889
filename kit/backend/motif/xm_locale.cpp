// The locale the windows run in, and texts shown in the characters it can
// show: bytes it cannot are written as escapes, never dropped.
#include <X11/Xlib.h>
#include <langinfo.h>

#include <algorithm>
#include <clocale>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <vector>

#include "xm_helpers.h"

namespace kit_xm {
namespace {

// Whether the character type in force is UTF-8.
bool utf8_characters() {
  const char* codeset = nl_langinfo(CODESET);
  return codeset != nullptr && std::strcmp(codeset, "UTF-8") == 0;
}

// A byte as a backslash and three octal digits.
void append_escape(std::string& out, unsigned char byte) {
  out += '\\';
  out += char('0' + (byte >> 6));
  out += char('0' + ((byte >> 3) & 7));
  out += char('0' + (byte & 7));
}

// Which bytes are shown as escapes: those that begin no character of the
// locale (NUL among them, which ends a C text) and, where the text is to
// read back (`reversible`), those of characters that show nothing
// (controls).
std::vector<bool> escaped_bytes(std::string_view bytes, bool reversible) {
  std::vector<bool> out(bytes.size(), false);
  std::mbstate_t shift{};
  for (std::size_t at = 0; at < bytes.size();) {
    wchar_t c = 0;
    const std::size_t n = std::mbrtowc(&c, bytes.data() + at, bytes.size() - at, &shift);
    if (n == 0 || n == std::size_t(-1) || n == std::size_t(-2)) {
      shift = std::mbstate_t{};
      out[at++] = true;
      continue;
    }
    if (reversible && !std::iswprint(static_cast<wint_t>(c)))
      for (std::size_t i = 0; i < n; ++i) out[at + i] = true;
    at += n;
  }
  return out;
}

// Escapes what the locale cannot show; `reversible` also escapes the
// characters that show nothing and doubles every backslash, so that the
// text reads back to the bytes it came from.
std::string escaped(std::string_view bytes, bool reversible) {
  const std::vector<bool> escape = escaped_bytes(bytes, reversible);
  std::string out;
  out.reserve(bytes.size());
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    if (escape[at]) append_escape(out, static_cast<unsigned char>(bytes[at]));
    else if (reversible && bytes[at] == '\\') out += "\\\\";
    else out += bytes[at];
  }
  return out;
}

// A piece of a shown path: a byte, or an escape of one ("\351"), which
// stands for its byte only where shown_path would write that byte so.
struct shown_piece {
  char byte = 0;
  std::string_view escape;  // the four characters of an escape; empty for a byte
  bool taken = true;        // an escape read as its byte
};

}  // namespace

std::string set_locale(const char* language) {
  std::setlocale(LC_ALL, language != nullptr ? language : "");
  // What the environment asked for names the resource files to read.
  const std::string asked = std::setlocale(LC_CTYPE, nullptr);
  if (!utf8_characters()) {
    // The windows work in UTF-8 characters whatever the environment's
    // codeset (ASCII alone, ISO 8859-1, ...): a text field of another one
    // drops the bytes of a name it cannot take, such as a desktop's folder
    // named in UTF-8, while labels and lists draw UTF-8.
    // Bytes that are no UTF-8 are shown as escapes (shown_path). The other
    // categories stay the environment's.
    bool found = false;
    for (const char* utf8 : {"C.UTF-8", "C.utf8", "en_US.UTF-8", "en_US.utf8"}) {
      if (std::setlocale(LC_CTYPE, utf8) != nullptr && XSupportsLocale()) {
        found = true;
        break;
      }
    }
    if (!found) std::setlocale(LC_CTYPE, asked.c_str());
  }
  if (!XSupportsLocale()) std::setlocale(LC_ALL, "C");
  // Numbers are written and read with a point whatever the user's language
  // (fields, files and every conversion of the C library alike): under a
  // decimal comma the fields showed "298,000", which neither the kit's
  // readers nor the files take.
  std::setlocale(LC_NUMERIC, "C");
  XSetLocaleModifiers("");
  return asked;
}

std::string shown_text(std::string_view bytes) { return escaped(bytes, false); }

std::string shown_path(std::string_view bytes) { return escaped(bytes, true); }

bool shows_whole(std::string_view bytes) {
  const std::vector<bool> escape = escaped_bytes(bytes, true);
  return std::find(escape.begin(), escape.end(), true) == escape.end();
}

std::string path_of_shown(std::string_view shown) {
  const auto octal = [](char c) { return c >= '0' && c <= '7'; };
  std::vector<shown_piece> pieces;
  for (std::size_t at = 0; at < shown.size(); ++at) {
    const char c = shown[at];
    if (c == '\\' && at + 1 < shown.size() && shown[at + 1] == '\\') {
      pieces.push_back({'\\', {}, false});
      ++at;
    } else if (c == '\\' && at + 3 < shown.size() && octal(shown[at + 1]) && shown[at + 1] <= '3' &&
               octal(shown[at + 2]) && octal(shown[at + 3]) && shown.substr(at + 1, 3) != "000") {
      // NUL is never a byte of a path: "\000" stands for itself.
      const char byte = char(((shown[at + 1] - '0') << 6) | ((shown[at + 2] - '0') << 3) | (shown[at + 3] - '0'));
      pieces.push_back({byte, shown.substr(at, 4), true});
      at += 3;
    } else {
      // A backslash before anything else stands for itself.
      pieces.push_back({c, {}, false});
    }
  }
  // An escape of a byte that shown_path writes as it is ("\101" for "A", the
  // bytes of a letter of the locale) is the text typed; the bytes are read
  // again until every escape taken is one shown_path would write.
  for (;;) {
    std::string bytes;
    std::vector<std::size_t> where(pieces.size(), std::string::npos);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      if (!pieces[i].escape.empty() && !pieces[i].taken) {
        bytes += pieces[i].escape;
        continue;
      }
      where[i] = bytes.size();
      bytes += pieces[i].byte;
    }
    const std::vector<bool> escape = escaped_bytes(bytes, true);
    bool dropped = false;
    for (std::size_t i = 0; i < pieces.size(); ++i)
      if (!pieces[i].escape.empty() && pieces[i].taken && !escape[where[i]]) {
        pieces[i].taken = false;
        dropped = true;
      }
    if (!dropped) return bytes;
  }
}

}  // namespace kit_xm
