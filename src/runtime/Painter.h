#pragma once
// Draws the display list with Cairo into an image: the stage for the window
// and for screenshots, or one subtree for drawn-pixel measurements.
//
// What is drawn: a clip's authored shapes of its current frame, then its
// vector drawing, then its text, then its children in child order. Alpha
// multiplies down the tree, each shape drawn with the product (overlapping
// children of a translucent clip show through each other, as in the clip
// runtime). A clip that is a mask is not drawn; its shapes, at full opacity,
// clip the clip it masks. Glow filters are approximated by rings of offset
// copies of the clip's coverage in the glow colour, under the clip.

#include <cstdint>
#include <memory>
#include <string>

#include "runtime/Clip.h"
#include "runtime/Damage.h"
#include "runtime/Geometry.h"

typedef struct _cairo cairo_t;

namespace rt {

// Paints clip and its subtree on cr; toDevice maps the clip's own coordinates
// to the surface, in place of the clip's transform. The clip's own visibility
// and alpha apply. A zero-scaled clip draws nothing and leaves cr usable.
void PaintClip(cairo_t* cr, const Clip& clip, const Matrix& toDevice);

// Makes PaintClip the painter behind DrawnPixelBounds. Front-ends and tests
// that measure drawn pixels call it once.
void InstallClipPainter();

class Painter {
  public:
    static constexpr uint32_t kWhite = 0xFFFFFF;

    explicit Painter(int width = 800, int height = 500);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }

    // Fills the image with the opaque background colour (0xRRGGBB) and draws
    // root with its own transform: the stage image.
    void render(const Clip& root, uint32_t background = kWhite);
    // The stage image as render() draws it, but with no text field drawn: the
    // ground that the texts lie on.
    void renderWithoutTexts(const Clip& root, uint32_t background = kWhite);
    // Repaints the parts of the image in region as render() paints them and
    // keeps the rest from before; a full region is render(). Glows widen the
    // parts they touch. Returns the box around what was repainted.
    // Without texts it paints the ground the texts lie on (as renderWithoutTexts).
    PixelRect renderRegion(const Clip& root, const DamageRegion& region, uint32_t background = kWhite,
                           bool texts = true);
    // Fills with the background and draws clip through toDevice (see PaintClip),
    // its text fields left out unless `texts`.
    void renderClip(const Clip& clip, const Matrix& toDevice, uint32_t background = kWhite,
                    bool texts = true);

    // The pixels: rows of 32-bit premultiplied ARGB words in native byte
    // order (SDL_PIXELFORMAT_ARGB8888), `stride` bytes apart.
    const uint8_t* data() const;
    int stride() const;
    // One pixel, not premultiplied; transparent black outside the image.
    Color pixel(int x, int y) const;

    // Writes the image as PNG, replacing the file whole: a failure (a full
    // disk) leaves the old file or none, never a part. On failure returns
    // false and says why in *error.
    bool writePng(const std::string& path, std::string* error = nullptr) const;

  private:
    struct Impl;
    // The implementation with its image made.
    Impl& made() const;
    int width_, height_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace rt
