/*
 * Draws text through an off-screen EGL context and checks the resulting pixels. The fixture builds
 * the EGL context, the engine on it and the drawing context on the engine, and tears them down
 * after the fonts, which tests add to _fonts so that their glyph data can be released while the
 * engine still exists. One test looks at shared glyph masks and at glyphs rendered into a plain
 * buffer. The other draws an area, a selection, a caret and a label, reads the frame back and
 * compares it with a stored PNG.
 */
#include "TestFonts.h"
#include "png_write.h"

#include "brn/zgeo/Rect.h"
#include "brn/zwin/AreaString.h"
#include "brn/zwin/Bitmap.h"
#include "brn/zwin/LabelString.h"
#include "brn/zwin/PngLoader.h"
#include "brn/zwin/Scripture.h"
#include "brn/zwin/egl/EglContext.h"
#include "brn/zwin/freetype/Font.h"
#include "brn/zwin/freetype/FontManager.h"
#include "brn/zwin/opengl/OpenGLContext.h"
#include "brn/zwin/opengl/OpenGLEngine.h"
#include "TestPaths.h"

#include <GL/gl.h>
#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using brn::zgeo::Point;
using brn::zgeo::Rect;
using brn::zgeo::Size;
using brn::zwin::AreaString;
using brn::zwin::Bitmap;
using brn::zwin::Color;
using brn::zwin::EglContext;
using brn::zwin::Font;
using brn::zwin::FontManager;
using brn::zwin::LabelString;
using brn::zwin::OpenGLContext;
using brn::zwin::OpenGLEngine;
using brn::zwin::PixArgbLE;

namespace
{

int const TEXT_W = 96;
int const TEXT_H = 64;

class TextDrawTest
:	public ::testing::Test
{
protected:
	void SetUp() override
	{
		// The test fonts must be in place before a test asks the font manager for one by name.
		plx_test::ensure_test_fonts();
		ASSERT_EQ(_egl.create(TEXT_W, TEXT_H), EglContext::Err_OK);
		_engine = std::make_unique<OpenGLEngine>(_egl);
		_gc = std::make_unique<OpenGLContext>(*_engine);
		_gc->set_context_size(Size(TEXT_W, TEXT_H));
		_gc->set_clip_rect(Rect(0, 0, TEXT_W, TEXT_H));
	}

	void TearDown() override
	{
		// Glyph textures belong to this engine: they go before it.
		for (Font* f : _fonts) { f->release(*_engine); }
		FontManager::use_instance().release_all();
		_gc.reset();
		_engine.reset();
	}

	// Returns the presented frame as RGBA bytes with the top row first. OpenGL delivers the bottom
	// row first, so row y is taken from row TEXT_H - 1 - y: row 0 comes from row 63.
	std::vector<unsigned char> read_back()
	{
		_engine->present_context(true);
		std::vector<unsigned char> up(size_t(TEXT_W) * TEXT_H * 4);
		glPixelStorei(GL_PACK_ALIGNMENT, 1);
		glReadPixels(0, 0, TEXT_W, TEXT_H, GL_RGBA, GL_UNSIGNED_BYTE, up.data());
		std::vector<unsigned char> down(up.size());
		for (int y = 0; y < TEXT_H; ++y)
		{
			std::copy_n(up.data() + size_t(TEXT_H - 1 - y) * TEXT_W * 4, TEXT_W * 4, down.data() + size_t(y) * TEXT_W * 4);
		}
		return down;
	}

	EglContext _egl;
	std::unique_ptr<OpenGLEngine> _engine;
	std::unique_ptr<OpenGLContext> _gc;
	std::vector<Font*> _fonts;
};

}  // namespace

TEST_F(TextDrawTest, MasksAreRenderedOncePerEngine)
{
	Font* font = FontManager::use_instance().get_font("DejaVuSans", 16);
	ASSERT_NE(nullptr, font);
	_fonts.push_back(font);
	Font::Glyphs const& glyphs = font->get_glyphs(*_gc);
	// Addresses are compared here and for the masks below, which shows that a second call hands
	// back the same object and not an equal copy.
	EXPECT_EQ(&glyphs, &font->get_glyphs(*_gc));
	Point offset;
	auto const& m1 = glyphs.get_glyph_mask(offset, font->get_gid('A'));
	Point offset2;
	auto const& m2 = glyphs.get_glyph_mask(offset2, font->get_gid('A'));
	EXPECT_EQ(&m1, &m2);
	EXPECT_EQ(offset, offset2);
	EXPECT_FALSE(m1.empty());
	// Here y grows downward, so a mask that rises above the baseline has a negative offset.
	EXPECT_LT(offset._y, 0);
	// Glyph 0 has a size but no ink.
	Point offset0;
	auto const& m0 = glyphs.get_glyph_mask(offset0, 0);
	EXPECT_GT(m0.get_width(), 0u);

	std::vector<PixArgbLE> buf(40 * 40);
	font->render_glyph(buf.data(), 40, 40, 40, 0, Point(5, 30));
	bool blank = true;
	for (auto const& p : buf) { blank = blank && p._a == 0; }
	EXPECT_TRUE(blank);
	// A glyph that does not fit is left out whole.
	font->render_glyph(buf.data(), 4, 40, 4, font->get_gid('W'), Point(0, 3));
	// The buffer is not cleared in between, so this holds only if neither call so far has touched
	// an alpha value.
	for (auto const& p : buf) { blank = blank && p._a == 0; }
	EXPECT_TRUE(blank);
	font->render_glyph(buf.data(), 40, 40, 40, font->get_gid('W'), Point(5, 30));
	bool inked = false;
	for (auto const& p : buf) { inked = inked || p._a == 255; }
	EXPECT_TRUE(inked);
}

TEST_F(TextDrawTest, AreaAndLabelMatchTheReferencePicture)
{
	_gc->set_fill_color(Color(1.f, 1.f, 1.f, 1.f));
	_gc->fill(Rect(0, 0, TEXT_W, TEXT_H));

	AreaString area;
	area.begin_edit();
	Font* font = FontManager::use_instance().get_font("PlxTestKern0", 13);
	ASSERT_NE(nullptr, font);
	_fonts.push_back(font);
	area.use_scripture().push_state_font(*font);
	area.use_scripture().set_state_color(Color(1.f, 0.f, 0.f, 0.4f));
	area.use_scripture().insert(0, std::string("AVo fin\nab cd"));
	area.end_edit();
	area.set_bounds(Size(TEXT_W, 40));
	area.draw_selection(*_gc, 1, 6, Color(1.f, 0.7f, 0.85f, 1.f));
	// False means that the area's height of 40 left no text out.
	EXPECT_FALSE(area.draw_text(*_gc));
	area.draw_caret(*_gc, 10, 10, Color(1.f, 1.f, 0.f, 0.f));

	LabelString label("DejaVuSans", 12, "Label", Color(1.f, 0.f, 0.5f, 0.f));
	// The label draws around its own origin, so the translation puts that origin at (4, 58), and
	// the restore keeps the shift from later drawing.
	_gc->save_graphic_state();
	_gc->concat_translate(4, 58);
	label.draw(*_gc);
	_gc->restore_graphic_state();

	auto const got = read_back();
	int dark = 0;
	// This count does not depend on the stored picture, so a frame without text fails even when
	// the file is being rewritten.
	for (int i = 0; i < TEXT_W * TEXT_H; ++i) { dark += (got[i * 4] < 60 && got[i * 4 + 1] < 60) ? 1 : 0; }
	EXPECT_GT(dark, 20);

	std::string const golden = std::string(PLX_ZWIN_GOLDEN_DIR) + "/text.png";
	char const* const update = std::getenv("PLX_UPDATE_GOLDEN");
	// Only the value "1" replaces the reference with the frame just drawn. The comparison below
	// still runs, then against the new file.
	if (update != nullptr && std::string(update) == "1")
	{
		plx_png_desc const desc { TEXT_W, TEXT_H, 8, PNG_COLOR_TYPE_RGB_ALPHA, 0, got.data(), TEXT_W * 4, nullptr, 0, nullptr, 0 };
		ASSERT_EQ(plx_png_write(golden.c_str(), &desc), 0);
	}
	Bitmap ref;
	ASSERT_TRUE(brn::zwin::PngLoader::read_png(ref, golden)) << golden;
	ASSERT_EQ(ref.get_width(), unsigned(TEXT_W));
	int nbr_diff = 0;
	for (int i = 0; i < TEXT_W * TEXT_H; ++i)
	{
		PixArgbLE const p = ref [i];
		unsigned char const want [4] = { p._r, p._g, p._b, p._a };
		for (int k = 0; k < 4; ++k)
		{
			// Each channel may differ by 2, so 102 passes for a wanted 100 and 103 does not. The
			// break counts a pixel once however many of its channels differ.
			if (std::abs(int(got [i * 4 + k]) - int(want [k])) > 2)
			{
				++nbr_diff;
				break;
			}
		}
	}
	EXPECT_EQ(nbr_diff, 0);
}
