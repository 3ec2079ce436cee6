/*
 * Draws through the OpenGL engine on a real EGL context and checks the resulting pixels, the
 * sharing of textures, the resize rules of the cache and the cutting of nine-slice images. The
 * fixture builds the EGL context, the engine and the drawing context in that order, each on the
 * one before, and takes them down in reverse. The scene test compares the whole surface with a
 * stored picture and also with fixed colours at chosen points. The other tests look mainly at
 * object state and at whether texture names are still alive.
 */
#include "png_write.h"

#include "support/LogCapture.h"

#include "brn/zgeo/Path.h"
#include "brn/zgeo/Quad.h"
#include "brn/zwin/Bitmap.h"
#include "brn/zwin/PngLoader.h"
#include "brn/zwin/egl/EglContext.h"
#include "brn/zwin/opengl/Cache.h"
#include "brn/zwin/opengl/Image.h"
#include "brn/zwin/opengl/OpenGLContext.h"
#include "brn/zwin/opengl/OpenGLEngine.h"
#include "brn/zwin/opengl/SprungImage.h"
#include "brn/zwin/opengl/TextureRecord.h"
#include "TestPaths.h"

#include <GL/gl.h>
#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using brn::zgeo::Path;
using brn::zgeo::Point;
using brn::zgeo::Quad;
using brn::zgeo::Rect;
using brn::zgeo::Size;
using brn::zwin::Bitmap;
using brn::zwin::Cache;
using brn::zwin::Color;
using brn::zwin::EglContext;
using brn::zwin::Image;
using brn::zwin::OpenGLContext;
using brn::zwin::OpenGLEngine;
using brn::zwin::PixArgbLE;
using brn::zwin::SprungImage;

namespace
{

// The stored reference picture has this size too, so a change here needs a new one.
int const W = 64;
int const H = 64;

// A real surfaceless context with the engine and a window context over it.
class OpenGLDrawTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		ASSERT_EQ(_egl.create(W, H), EglContext::Err_OK);
		_engine = std::make_unique<OpenGLEngine>(_egl);
		_gc = std::make_unique<OpenGLContext>(*_engine);
		_gc->set_context_size(Size(W, H));
		_gc->set_clip_rect(Rect(0, 0, W, H));
	}

	void TearDown() override
	{
		// The drawing context goes before the engine it uses, and both go while _egl, a member of
		// the fixture, still exists.
		_gc.reset();
		_engine.reset();
	}

	// The window's pixels, top row first, bytes R, G, B, A.
	std::vector<unsigned char> read_back()
	{
		_engine->present_context(true);
		std::vector<unsigned char> up(size_t(W) * H * 4);
		// No padding between rows, as the stride of W * 4 bytes below expects.
		glPixelStorei(GL_PACK_ALIGNMENT, 1);
		glReadPixels(0, 0, W, H, GL_RGBA, GL_UNSIGNED_BYTE, up.data());
		std::vector<unsigned char> down(up.size());
		for (int y = 0; y < H; ++y)
		{
			// OpenGL returns the bottom row first, so row 0 of the result comes from row 63 of the
			// buffer.
			std::copy_n(up.data() + size_t(H - 1 - y) * W * 4, W * 4, down.data() + size_t(y) * W * 4);
		}
		return down;
	}

	// The position must be inside the surface, as nothing checks it. Pixel (3, 3) starts at byte
	// (3 * 64 + 3) * 4 = 780.
	std::vector<unsigned char> pixel(std::vector<unsigned char> const& px, int x, int y)
	{
		auto const it = px.begin() + (y * W + x) * 4;
		return std::vector<unsigned char>(it, it + 4);
	}

	EglContext _egl;
	std::unique_ptr<OpenGLEngine> _engine;
	std::unique_ptr<OpenGLContext> _gc;
};

typedef std::vector<unsigned char> Rgba;

// Takes a plain function pointer, so a lambda passed here cannot capture anything.
void fill_bitmap(Bitmap& b, unsigned w, unsigned h, PixArgbLE (*fnc)(unsigned x, unsigned y))
{
	b.resize(w, h);
	for (unsigned y = 0; y < h; ++y)
	{
		for (unsigned x = 0; x < w; ++x)
		{
			b(x, y) = fnc(x, y);
		}
	}
}

}  // namespace

TEST_F(OpenGLDrawTest, SceneMatchesTheReferencePicture)
{
	// Opaque red and blue squares of 2 pixels: the repeat shows as a checker.
	Bitmap checker;
	fill_bitmap(checker, 4, 4, [](unsigned x, unsigned y) {
		// Components go alpha, red, green, blue. At (2, 0) the sum is 1 + 0, which is odd and so
		// blue.
		return ((x / 2 + y / 2) % 2 == 0) ? PixArgbLE(255, 255, 0, 0) : PixArgbLE(255, 0, 0, 255);
	});
	Image const tile(*_gc, checker, 1, 1, 0);
	// A 9 by 9 frame: dark border 3 wide, a lighter centre.
	Bitmap frame;
	fill_bitmap(frame, 9, 9, [](unsigned x, unsigned y) {
		bool const border = x < 3 || y < 3 || x >= 6 || y >= 6;
		return border ? PixArgbLE(255, 40, 40, 40) : PixArgbLE(255, 200, 220, 240);
	});
	// The rectangle is the centre part, 3 by 3 at (3, 3); what surrounds it forms the edges and
	// corners.
	SprungImage const sprung(*_gc, frame, Rect(3, 3, 3, 3), 0, 0, 0);

	_gc->set_fill_color(Color(1.0f, 0.0f, 0.6f, 0.0f));
	_gc->fill(Rect(2, 2, 20, 10));
	_gc->set_alpha(0.5f);
	_gc->set_fill_color(Color(1.0f, 0.0f, 0.0f, 1.0f));
	_gc->fill(Rect(12, 6, 20, 10));
	// Alpha applies to each later drawing call, so it is put back before the opaque triangle,
	// which uses the blue still set.
	_gc->set_alpha(1);
	_gc->fill(Path({ Point(2, 40), Point(20, 40), Point(2, 58) }));
	_gc->draw(tile, Rect(2, 16, 22, 10));
	_gc->draw(sprung, Rect(34, 30, 26, 20));

	_gc->save_graphic_state();
	// With the origin at (40, 4) the clip covers x from 40 to 59 and y from 4 to 13, and the clear
	// stays within it. Restoring the state drops both the shift and the clip.
	_gc->concat_translate(40, 4);
	_gc->clip(Rect(0, 0, 20, 10));
	// Expected as (128, 128, 0, 128) in the window: red and green are 1 * 0.5, and 127.5 rounds to
	// 128.
	_gc->set_clear_color(Color(0.5f, 1.0f, 1.0f, 0.0f));
	_gc->clear();
	_gc->restore_graphic_state();

	Cache cache(*_gc, 0, 0, 0);
	cache.resize(Size(16, 16));
	// True means that the cache has something to redraw; validate() below ends that state.
	ASSERT_TRUE(bool(cache));
	cache.save_graphic_state();
	cache.clip(cache.get_invalid_rect());
	cache.set_clear_color(Color(1.0f, 0.2f, 0.2f, 0.2f));
	cache.clear();
	cache.set_fill_color(Color(1.0f, 1.0f, 1.0f, 0.0f));
	cache.fill(Rect(0, 0, 8, 4));
	cache.validate();
	cache.restore_graphic_state();
	EXPECT_FALSE(bool(cache));
	_gc->draw(cache.get_image(), Rect(24, 44, 16, 16));

	Rgba const got = read_back();
	// After drawing into the cache, output must be back on the window's framebuffer.
	EXPECT_EQ(_engine->get_framebuffer(), 0u);

	// Spot checks that hold whatever the reference says.
	EXPECT_EQ(pixel(got, 3, 3), (Rgba { 0, 153, 0, 255 }));
	EXPECT_EQ(pixel(got, 0, 0), (Rgba { 255, 255, 255, 255 }));
	EXPECT_EQ(pixel(got, 45, 8), (Rgba { 128, 128, 0, 128 }));     // replaced, premultiplied, alpha included
	EXPECT_EQ(pixel(got, 2, 16), (Rgba { 255, 0, 0, 255 }));
	EXPECT_EQ(pixel(got, 4, 16), (Rgba { 0, 0, 255, 255 }));
	EXPECT_EQ(pixel(got, 35, 31), (Rgba { 40, 40, 40, 255 }));
	EXPECT_EQ(pixel(got, 45, 40), (Rgba { 200, 220, 240, 255 }));
	EXPECT_EQ(pixel(got, 25, 44), (Rgba { 255, 255, 0, 255 }));     // cache's first row on top
	// The point is row 6 of the cache, below the yellow strip of 4 rows, so it shows the clear
	// colour: 0.2 * 255 = 51.
	EXPECT_EQ(pixel(got, 25, 50), (Rgba { 51, 51, 51, 255 }));

	std::string const golden = std::string(PLX_ZWIN_GOLDEN_DIR) + "/scene.png";
	char const* const update = std::getenv("PLX_UPDATE_GOLDEN");
	// Set to 1, the variable makes the picture just drawn the new reference. The comparison below
	// then matches by construction, and the spot checks alone judge the drawing in that run.
	if (update != nullptr && std::string(update) == "1")
	{
		plx_png_desc const desc { W, H, 8, PNG_COLOR_TYPE_RGB_ALPHA, 0, got.data(), W * 4, nullptr, 0, nullptr, 0 };
		ASSERT_EQ(plx_png_write(golden.c_str(), &desc), 0);
	}
	Bitmap ref;
	ASSERT_TRUE(brn::zwin::PngLoader::read_png(ref, golden)) << golden;
	ASSERT_EQ(ref.get_width(), unsigned(W));
	int nbr_diff = 0;
	for (int i = 0; i < W * H; ++i)
	{
		PixArgbLE const p = ref [i];
		unsigned char const want [4] = { p._r, p._g, p._b, p._a };
		for (int k = 0; k < 4; ++k)
		{
			// Rasterisers may differ by a rounding step.
			if (std::abs(int(got [i * 4 + k]) - int(want [k])) > 2)
			{
				// A channel may be off by 2 but not by 3. The break counts a pixel once, however
				// many of its channels differ.
				++nbr_diff;
				break;
			}
		}
	}
	EXPECT_EQ(nbr_diff, 0);
}

TEST_F(OpenGLDrawTest, ImagesShareTexturesAndRefuseWhatCannotBeDrawn)
{
	Bitmap b;
	fill_bitmap(b, 3, 2, [](unsigned, unsigned) { return PixArgbLE(255, 1, 2, 3); });
	Image a(*_gc, b, 0, 0, 1);
	ASSERT_FALSE(a.empty());
	GLuint const name = a.get_texture()->_name;
	EXPECT_TRUE(glIsTexture(name));
	{
		Image copy(a);
		// The copy shares the texture, so it survives this release with a count of 1. It is
		// deleted when the copy goes at the end of the block.
		a.release();
		EXPECT_TRUE(glIsTexture(name));
		EXPECT_EQ(copy.get_texture()->_count, 1);
	}
	EXPECT_FALSE(glIsTexture(name));

	plx_test::LogCapture log;
	Bitmap clear;
	// Only resized and never filled, so there is no visible pixel to load.
	clear.resize(4, 4);
	Image const none(*_gc, clear, 0, 0, 0);
	EXPECT_TRUE(none.empty());
	ASSERT_EQ(log.messages().size(), 1u);
	EXPECT_EQ(log.messages() [0], "Tried to load a fully transparent image.");

	log.clear();
	Bitmap wide;
	// One pixel over the limit and a single row high, which keeps the bitmap small. The pixels are
	// opaque, so size is the only ground for refusal.
	fill_bitmap(wide, unsigned(_engine->get_max_texture_size()) + 1, 1, [](unsigned, unsigned) { return PixArgbLE(255, 0, 0, 0); });
	Image const big(*_gc, wide, 0, 0, 0);
	EXPECT_TRUE(big.empty());
	EXPECT_EQ(log.messages().size(), 1u);
}

TEST_F(OpenGLDrawTest, CacheResizeRulesAndSharedImage)
{
	Cache cache(*_gc, 0, 0, 1);
	EXPECT_FALSE(bool(cache));
	// Sizes are rounded up, to 11 by 6 here. The texture itself is at least 32 each way, so the
	// extents give the used share: 11 / 32 if it is 32 wide.
	cache.resize(Size(10.2f, 5.7f));
	EXPECT_EQ(cache.get_impl().get_size(), Size(11, 6));
	Image const first = cache.get_image();
	ASSERT_FALSE(first.empty());
	EXPECT_EQ(first.get_name(), std::string("OpenGL Cache"));
	EXPECT_GE(first.get_tex_width(), 32u);
	EXPECT_GE(first.get_tex_height(), 32u);
	EXPECT_FLOAT_EQ(first.get_extent_s(), 11.0f / float(first.get_tex_width()));
	EXPECT_FLOAT_EQ(first.get_extent_t(), 6.0f / float(first.get_tex_height()));
	EXPECT_TRUE(bool(cache));
	EXPECT_FALSE(cache.get_invalid_rect() != Rect(0, 0, 11, 6));

	// Same rounded size: same texture, still dirty.
	cache.resize(Size(10.9f, 5.1f));
	EXPECT_EQ(cache.get_image().get_texture(), first.get_texture());
	EXPECT_TRUE(bool(cache));
	cache.validate();
	EXPECT_FALSE(bool(cache));
	cache.invalidate_all();
	EXPECT_TRUE(bool(cache));

	// A new size makes a new texture; the copy taken before keeps the old one.
	cache.resize(Size(40, 3));
	EXPECT_NE(cache.get_image().get_texture(), first.get_texture());
	EXPECT_TRUE(glIsTexture(first.get_texture()->_name));

	Cache flat(*_gc, 0, 0, 0);
	// The size is kept although no texture is made. Without a texture there is nothing to redraw,
	// so even invalidate_all() leaves the cache false.
	flat.resize(Size(0, 20));
	EXPECT_TRUE(flat.get_image().empty());
	EXPECT_EQ(flat.get_impl().get_size(), Size(0, 20));
	EXPECT_FALSE(bool(flat));
	flat.invalidate_all();
	EXPECT_FALSE(bool(flat));
	// Too large for a texture: logged, no texture, never dirty.
	{
		plx_test::LogCapture log;
		Cache huge(*_gc, 0, 0, 0);
		huge.resize(Size(float(_engine->get_max_texture_size()) + 1, 4));
		EXPECT_TRUE(huge.get_image().empty());
		EXPECT_FALSE(bool(huge));
		EXPECT_EQ(log.messages().size(), 1u);
	}

	// Drawing into it reaches neither the cache nor the window.
	flat.set_fill_color(Color(1.0f, 0.0f, 0.0f, 0.0f));
	flat.fill(Rect(0, 0, 5, 5));
	// The point lies inside the rectangle just filled, so a fill that reached the window would
	// show as black here.
	EXPECT_EQ(pixel(read_back(), 1, 1), (Rgba { 255, 255, 255, 255 }));
}

TEST_F(OpenGLDrawTest, NineSliceCutsAroundTheCentreAndSkipsEmptyParts)
{
	// Opaque except the top-right corner, which is fully transparent.
	Bitmap b;
	fill_bitmap(b, 9, 9, [](unsigned x, unsigned y) {
		return (x >= 6 && y < 3) ? PixArgbLE(0, 255, 255, 255) : PixArgbLE(255, 9, 9, 9);
	});
	// The centre starts at x 0 and is 6 wide, which leaves columns of 0, 6 and 3; it starts at y 3
	// and is 3 high, which leaves three rows of 3.
	SprungImage const s(*_gc, b, Rect(0, 3, 6, 3), 1, 1, 1);
	EXPECT_EQ(s.get_col_width(0), 0u);
	EXPECT_EQ(s.get_col_width(1), 6u);
	EXPECT_EQ(s.get_col_width(2), 3u);
	EXPECT_EQ(s.get_row_height(0), 3u);
	EXPECT_EQ(s.get_row_height(2), 3u);
	for (int row = 0; row < 3; ++row)
	{
		// Parts are addressed by column, then row. The left column has no width, so none of its
		// parts has an image.
		EXPECT_TRUE(s(0, row).empty()) << row;
	}
	// This corner has a size of 3 by 3, but all its pixels are transparent, so it is empty as
	// well.
	EXPECT_TRUE(s(2, 0).empty());
	EXPECT_EQ(s(1, 0).get_width(), 6u);
	// Edges repeat along their own axis only, corners never.
	EXPECT_EQ(s(1, 0).get_sprung_h(), 1);
	EXPECT_EQ(s(1, 0).get_sprung_v(), 0);
	EXPECT_EQ(s(2, 1).get_sprung_h(), 0);
	EXPECT_EQ(s(2, 1).get_sprung_v(), 1);
	EXPECT_EQ(s(1, 1).get_sprung_h(), 1);
	EXPECT_EQ(s(2, 2).get_sprung_h(), 0);
	EXPECT_EQ(s(2, 2).get_height(), 3u);
}
