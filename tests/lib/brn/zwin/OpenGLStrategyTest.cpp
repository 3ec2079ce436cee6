/*
 * Checks how the OpenGL engine chooses a texture layout and how images share texture records. A
 * strategy is built from three driver strings, or filled in by hand. It goes to prepare, which
 * sizes the texture inside an Image, and then to decide_texture, which picks target, filter and
 * wrap modes and marks the axes that need software repeat. The sharing test follows one record's
 * counter through copies, assignments and releases.
 */
#include "support/LogCapture.h"

#include "brn/zwin/opengl/Image.h"
#include "brn/zwin/opengl/OpenGLEngine.h"
#include "brn/zwin/opengl/TextureRecord.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <gtest/gtest.h>

#include <string>

using brn::zwin::Image;
using brn::zwin::OpenGLEngine;
using brn::zwin::TextureRecord;

TEST(OpenGLStrategyTest, FlagsFromVersionExtensionsAndRenderer)
{
	char const* const both = "GL_EXT_x GL_ARB_texture_non_power_of_two GL_ARB_texture_rectangle";
	struct Case { char const* ver; char const* ext; char const* ren; bool npot; bool rect; bool npot_rep; };
	// The near misses matter: the X1600 name loses repeat on NPOT textures, while "Radeon ATI
	// 1600" and "ATI Radeon 16000" keep it. Version 2.1 gives NPOT with no extension naming it,
	// and null strings must give no flag at all.
	Case const cases [] = {
		{ "2.1 Mesa", "GL_EXT_other", "Soft", true, false, true },
		{ "2.0", both, "Soft", true, false, true },
		{ "1.5", "GL_ARB_texture_rectangle", "Soft", false, true, false },
		{ "1.4", "", "Soft", false, false, false },
		{ "4.5 (Compatibility Profile)", both, "llvmpipe", true, true, true },
		{ "2.1 ATI-1.4", "", "ATI Radeon X1600 OpenGL Engine", true, false, false },
		{ "2.1 ATI-1.4", "", "ATI Radeon HD 4850 OpenGL Engine", true, false, true },
		{ "2.1", "", "Radeon ATI 1600", true, false, true },
		{ "2.1", "", "ATI Radeon 16000", true, false, true },
		{ nullptr, nullptr, nullptr, false, false, false },
	};
	plx_test::LogCapture log;
	for (auto const& c : cases)
	{
		OpenGLEngine::Strategy const s = OpenGLEngine::build_strategy(c.ver, c.ext, c.ren);
		std::string const name = (c.ren != nullptr) ? c.ren : "null";
		EXPECT_EQ(s._npot_flag, c.npot) << name;
		EXPECT_EQ(s._rect_flag, c.rect) << name;
		EXPECT_EQ(s._npot_repeat_flag, c.npot_rep) << name;
	}
	// The table may have logged too; after clearing, the first message checked below belongs to
	// the Rage call.
	log.clear();
	OpenGLEngine::build_strategy("2.1", "", "ATI Rage");
	auto const msgs = log.messages();
	ASSERT_FALSE(msgs.empty());
	EXPECT_EQ(msgs [0], "'ATI Rage' : problem detecting card serie");
	EXPECT_EQ(msgs.back(), "  Support NPOT for REPEAT");
}

TEST(OpenGLStrategyTest, TextureSizesRowLengthsAndExtents)
{
	OpenGLEngine::Strategy none;
	OpenGLEngine::Strategy npot;
	npot._npot_flag = npot._npot_repeat_flag = true;
	OpenGLEngine::Strategy rect;
	rect._rect_flag = true;
	struct Case
	{
		char const* name; OpenGLEngine::Strategy strategy; unsigned w; unsigned h; int mh; int mv;
		unsigned tw; unsigned th; unsigned row; unsigned target; float s; float t;
		int wrap_s; int wrap_t; bool sw_h; bool sw_v;
	};
	// With no flag set, 100 by 60 grows to 128 by 64, so the extents are 100/128 = 0.78125 and
	// 60/64 = 0.9375; rectangle textures give extents in texels. Row lengths come out as multiples
	// of 32, so 33 becomes 64. Once either sprung mode is set, a software flag marks each axis the
	// texture cannot repeat by itself, even one whose own mode is 0.
	Case const cases [] = {
		{ "pot padding", none, 100, 60, 0, 0, 128, 64, 128, GL_TEXTURE_2D, 0.78125f, 0.9375f, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE, false, false },
		{ "npot", npot, 33, 7, 0, 0, 33, 7, 64, GL_TEXTURE_2D, 1, 1, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE, false, false },
		{ "npot repeat h", npot, 33, 7, 1, 0, 33, 7, 64, GL_TEXTURE_2D, 1, 1, GL_REPEAT, GL_CLAMP_TO_EDGE, false, false },
		{ "rect", rect, 33, 7, 0, 0, 33, 7, 64, GL_TEXTURE_RECTANGLE, 33, 7, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE, false, false },
		{ "rect repeat", rect, 33, 7, 0, 1, 33, 7, 64, GL_TEXTURE_RECTANGLE, 33, 7, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE, true, true },
		{ "pot repeat exact", none, 64, 60, 1, 0, 64, 64, 64, GL_TEXTURE_2D, 1, 0.9375f, GL_REPEAT, GL_CLAMP_TO_EDGE, false, true },
		{ "pot repeat padded", none, 60, 64, 1, 1, 64, 64, 64, GL_TEXTURE_2D, 0.9375f, 1, GL_CLAMP_TO_EDGE, GL_REPEAT, true, false },
	};
	for (auto const& c : cases)
	{
		Image img;
		OpenGLEngine::prepare(img, c.w, c.h, c.strategy);
		Image::Conf conf;
		conf._sprung_h = c.mh;
		conf._sprung_v = c.mv;
		conf._filter = 1;
		OpenGLEngine::TexParams const p = OpenGLEngine::decide_texture(img, conf, c.strategy);
		EXPECT_EQ(img.get_tex_width(), c.tw) << c.name;
		EXPECT_EQ(img.get_tex_height(), c.th) << c.name;
		EXPECT_EQ(img.get_row_length(), c.row) << c.name;
		EXPECT_EQ(p._target, c.target) << c.name;
		EXPECT_EQ(p._filter, GL_LINEAR) << c.name;
		EXPECT_FLOAT_EQ(img.get_extent_s(), c.s) << c.name;
		EXPECT_FLOAT_EQ(img.get_extent_t(), c.t) << c.name;
		EXPECT_EQ(p._wrap_s, c.wrap_s) << c.name;
		EXPECT_EQ(p._wrap_t, c.wrap_t) << c.name;
		EXPECT_EQ(img.is_sw_repeat_h(), c.sw_h) << c.name;
		EXPECT_EQ(img.is_sw_repeat_v(), c.sw_v) << c.name;
	}
	EXPECT_STREQ(OpenGLEngine::get_error_text(GL_OUT_OF_MEMORY), "out of memory");
	EXPECT_STREQ(OpenGLEngine::get_error_text(0x1234), "unknown error");
}

TEST(ImageSharingTest, CopiesShareOneRecordAndTheLastReleasesIt)
{
	Image a;
	a.attach(new TextureRecord());
	// Watches the record without holding a count, so it may be read only while some image still
	// owns the record: a at first, d at the end.
	TextureRecord const* const rec = a.get_texture();
	{
		Image b(a);
		EXPECT_EQ(rec->_count, 2);
		Image c;
		c = b;
		EXPECT_EQ(rec->_count, 3);
		c = a;  // same record: count unchanged
		c = c;
		EXPECT_EQ(rec->_count, 3);
		EXPECT_EQ(c.release(), 2);
		EXPECT_TRUE(c.empty());
		EXPECT_EQ(c.release(), 0);
	}
	// Leaving the scope destroyed b, and c had already let go, so only a still counts.
	EXPECT_EQ(rec->_count, 1);
	Image d;
	d.attach(new TextureRecord());
	d = a;  // drops its own record first
	EXPECT_EQ(rec->_count, 2);
	EXPECT_EQ(a.release(), 1);
	EXPECT_FALSE(d.empty());
}
