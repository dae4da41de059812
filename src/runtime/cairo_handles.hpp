// Owners for the C handles of cairo, Pango and librsvg.
#pragma once

#include "platform/geometry.hpp"
#include "platform/image.hpp"

#include <cairo.h>
#include <glib-object.h>

#include <memory>

namespace zorvane {

// The release function is a template argument, so the deleter holds no state, and a handle that is
// null releases nothing.
template <auto release>
struct Releaser {
    template <class T>
    void operator()(T* handle) const {
        release(handle);
    }
};

template <class T, auto release = g_object_unref>
using Handle = std::unique_ptr<T, Releaser<release>>;

using Surface = Handle<cairo_surface_t, cairo_surface_destroy>;
using Context = Handle<cairo_t, cairo_destroy>;

// A view of the image's own pixels.
inline Surface surfaceOf(const Image& image) {
    // Cairo takes a pointer it may write through, so drawing on this surface changes even a const
    // image. The surface does not own the pixels, which must outlive it.
    auto* bytes = reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(image.pixels.data()));
    return Surface(cairo_image_surface_create_for_data(bytes, CAIRO_FORMAT_ARGB32, image.width, image.height,
                                                       image.width * 4));
}

inline void transform(cairo_t* context, const Matrix& m) {
    const cairo_matrix_t matrix{m.a, m.b, m.c, m.d, m.tx, m.ty};
    cairo_transform(context, &matrix);
}

inline Context contextOn(Image& image, const Matrix& toPixels = {}) {
    // The temporary surface handle goes at the end of this statement, but the context holds its
    // own reference to the surface. The image must still outlive the context.
    Context context(cairo_create(surfaceOf(image).get()));
    transform(context.get(), toPixels);
    return context;
}

inline void setSource(cairo_t* context, Color color, double alpha = 1) {
    // Red is in the highest of the three bytes: 0xFF8000 gives 1, about 0.5 and 0. Higher bits are
    // ignored.
    cairo_set_source_rgba(context, (color >> 16 & 0xFF) / 255.0, (color >> 8 & 0xFF) / 255.0,
                          (color & 0xFF) / 255.0, alpha);
}

} // namespace zorvane
