// Steps the hard-copy writers share. Private to kit/export.
#ifndef KIT_EXPORT_EXPORT_INTERNAL_H
#define KIT_EXPORT_EXPORT_INTERNAL_H

#include <cairo.h>

#include <ostream>
#include <string>

#include "hardcopy.h"

namespace kit::hardcopy::internal {

// The list drawn on white-backed pixels of its raster size (cairo RGB24,
// rows top down); nullptr, with the reason, when cairo cannot make it. The
// caller destroys the surface.
cairo_surface_t* rasterise(const gfx::display_list& list, std::string& reason);

// A cairo write callback on a std::ostream: a stream that fails stops cairo
// with a write error, which its status then keeps.
cairo_status_t write_to_stream(void* stream, const unsigned char* data, unsigned int length);

// The text of a cairo status, for a message.
std::string cairo_reason(cairo_status_t status);

}  // namespace kit::hardcopy::internal

#endif
