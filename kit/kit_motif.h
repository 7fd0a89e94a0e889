// The kit on real windows, Motif on X11 (namespace kit::motif; target
// kit_motif). A program chooses it in its main, before WInitialise:
//
//   std::string error;
//   if (!kit::motif::use(argc, argv, error)) { report error; return 1; }
//
// backend/motif/motif.h describes use() and mirror().
#ifndef KIT_KIT_MOTIF_H
#define KIT_KIT_MOTIF_H

#include "backend/motif/motif.h"

#endif
