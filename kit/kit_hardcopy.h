// Hard copy of a plot's display list (namespace kit::hardcopy): image files,
// the enhanced metafile, PostScript, EPS and SVG, written to a stream or put
// in place atomically, and printing. Programs reach it through kit.h's
// IGrHardCopy* operations; a program that writes a display list itself, or
// names a format by its extension, uses this header. The writers' sizes,
// fonts and failures are described in export/hardcopy.h.
#ifndef KIT_KIT_HARDCOPY_H
#define KIT_KIT_HARDCOPY_H

#include "export/hardcopy.h"

#endif
