/*
 * Opens a FreeType face for the thread that builds the font, derives its line metrics, and turns
 * glyph ids into positions and alpha masks. Shaping and measuring go to three table objects built
 * on the same face; masks are rendered when an engine first asks for them and kept per engine.
 * FreeType keeps one current glyph slot per face, so a load replaces the data of the one before.
 */
#include "brn/zwin/freetype/Font.h"

#include "brn/sys/ThreadMgr.h"
#include "brn/zgeo/Constants.h"
#include "brn/zlog/LogMsg.h"
#include "brn/zwin/GraphicContextInterface.h"
#include "brn/zwin/PixArgbLE.h"
#include "brn/zwin/freetype/FTLibrary.h"
#include "brn/zwin/freetype/FontResources.h"
#include "brn/zwin/freetype/FontTableGlyphMetrics.h"
#include "brn/zwin/freetype/FontTableGlyphSubstitution.h"
#include "brn/zwin/freetype/FontTableKern.h"
#include "brn/zwin/opengl/OpenGLEngine.h"

#include <algorithm>
#include <stdexcept>

namespace brn::zwin
{

Font::Font(std::string const& name, float size)
:	_thread_id(sys::ThreadMgr::get_current_thread_id())
,	_name(name)
,	_size(size)
{
	try
	{
		init();
	}
	catch (...)
	{
		// The destructor does not run when a constructor throws, so the raw face has to be closed
		// here.
		free_all();
		throw;
	}
}

Font::~Font()
{
	free_all();
}

void Font::free_all()
{
	_glyph_caches.clear();
	// The table objects hold the face pointer, so they go before the face is closed.
	_gsub_aptr.reset();
	_kern_aptr.reset();
	_metrics_aptr.reset();
	if (_face != nullptr)
	{
		FT_Done_Face(_face);
		_face = nullptr;
	}
}

bool Font::open_face(FT_Library lib, std::string const& name)
{
	FontResources::Result const* res_ptr = FontResources::use_instance().get(name);
	if (res_ptr == nullptr)
	{
		return false;
	}
	// FreeType reads a memory face in place: the bytes have to outlive the face.
	const FT_Error err = res_ptr->_in_memory_flag
		? FT_New_Memory_Face(lib, res_ptr->_data_ptr, FT_Long(res_ptr->_size), 0, &_face)
		: FT_New_Face(lib, res_ptr->_path.c_str(), 0, &_face);
	if (err != 0)
	{
		_face = nullptr;
	}
	return _face != nullptr;
}

void Font::init()
{
	FT_Library lib = FTLibrary::use_instance().get();
	if (lib == nullptr)
	{
		throw std::runtime_error("Font: no FreeType library on this thread");
	}
	// Text is still drawn when a name is missing, in the fallback face.
	if (!open_face(lib, _name))
	{
		if (!open_face(lib, zgeo::Constants::_default_font_0))
		{
			throw std::runtime_error("Font: no face for " + _name);
		}
		BRN_ZLOG(zlog::Debugger::Level_WARNING, "Font : no face for %1%: the text is drawn in the fallback face", _name.c_str());
	}
	// FreeType takes the size in 64ths of a point: 12 becomes 768, which is 12 pixels at 72 dpi.
	FT_Set_Char_Size(_face, 0, FT_F26Dot6(_size * 64), 72, 72);
	FT_Select_Charmap(_face, FT_ENCODING_UNICODE);
	_units_per_em = _face->units_per_EM;
	FT_Size_Metrics const& sm = _face->size->metrics;
	// The descender is negative in FreeType. With height 1024, ascender 768 and descender -192,
	// ascent is 12, descent 3 and leading 1, adding up to the height of 16.
	_ascent = float(sm.ascender) / 64;
	_descent = -float(sm.descender) / 64;
	_leading = float(sm.height - sm.ascender + sm.descender) / 64;
	_metrics_aptr = std::make_unique<FontTableGlyphMetrics>(_face);
	_kern_aptr = std::make_unique<FontTableKern>(_face, _units_per_em, _size);
	_gsub_aptr = std::make_unique<FontTableGlyphSubstitution>(_face);
}

unsigned Font::get_gid(long code_point) const
{
	if (code_point < 0)
	{
		return 0;
	}
	return FT_Get_Char_Index(_face, FT_ULong(code_point));
}

void Font::process_substitution(Typesetter& typesetter, GlyphRange& range) const
{
	_gsub_aptr->process_substitution(typesetter, range);
}

void Font::process_position(TypescriptMeasure& measure, std::vector<Glyph>& glyphs, unsigned long first, unsigned long last) const
{
	// This pass assigns each glyph's _x and _advance afresh, so kerning has to come after it.
	_metrics_aptr->process_position(measure, glyphs, first, last);
	_kern_aptr->process_position(measure, glyphs, first, last);
}

void Font::measure(TypescriptMeasure& measure, std::vector<Glyph> const& glyphs, unsigned long first, unsigned long last) const
{
	_metrics_aptr->measure(measure, glyphs, first, last);
	_kern_aptr->measure(measure, glyphs, first, last);
}

Font::Glyphs const& Font::get_glyphs(GraphicContextInterface& context) const
{
	OpenGLEngine& engine = context.use_engine();
	// The engine's address is the key, so release has to run before the engine goes, or a new one
	// at the same address would get the old masks.
	auto& slot = _glyph_caches[&engine];
	if (!slot)
	{
		slot = std::make_unique<Glyphs>(engine, *this);
	}
	return *slot;
}

void Font::release(OpenGLEngine& engine)
{
	_glyph_caches.erase(&engine);
}

Image const& Font::Glyphs::get_glyph_mask(zgeo::Point& offset, unsigned gid) const
{
	auto it = _glyphs.find(gid);
	GlyphInfo const& info = (it != _glyphs.end())
		? it->second
		: _font_ptr->load_glyph(_glyphs, *_engine_ptr, gid);
	offset = info._offset;
	return info._image;
}

Font::GlyphInfo& Font::load_glyph(std::map<unsigned, GlyphInfo>& glyphs, OpenGLEngine& engine, unsigned gid) const
{
	// The entry is made before loading: a glyph that fails keeps a zero size and is not tried
	// again.
	GlyphInfo& info = glyphs[gid];
	float x = 0;
	float y = 0;
	float w = 0;
	float h = 0;
	if (FT_Load_Glyph(_face, gid, FT_LOAD_TARGET_LIGHT) == 0)
	{
		FT_Glyph_Metrics const& gm = _face->glyph->metrics;
		x = float(gm.horiBearingX) / 64;
		y = -float(gm.horiBearingY) / 64;
		w = float(gm.width) / 64;
		h = float(gm.height) / 64;
	}
	const unsigned long iw = static_cast<unsigned long>(std::max(w, 0.f));
	const unsigned long ih = static_cast<unsigned long>(std::max(h, 0.f));
	engine.prepare(info._image, iw, ih);
	const unsigned long stride = info._image.get_row_length();
	const unsigned long tex_h = info._image.get_tex_height();
	PixArgbLE* buf_ptr = new PixArgbLE [std::max(stride * tex_h, 1ul)] ();
	info._offset = zgeo::Point(x, y);
	// The negated bearings move the ink to the image corner: a bitmap_left of 1 with x = 1 gives
	// column 0, a bitmap_top of 10 with y = -10 gives row 0.
	render_glyph(buf_ptr, int(iw), int(stride), int(tex_h), gid, zgeo::Point(-x, -y));
	engine.create(info._image, buf_ptr, Image::Conf(), true);
	return info;
}

void Font::render_glyph(PixArgbLE* buffer, int width, int stride, int height, unsigned gid, zgeo::Point origin) const
{
	if (gid == 0 || FT_Load_Glyph(_face, gid, FT_LOAD_TARGET_LIGHT | FT_LOAD_RENDER) != 0)
	{
		return;
	}
	FT_GlyphSlot slot = _face->glyph;
	FT_Bitmap const& bm = slot->bitmap;
	const int left = slot->bitmap_left + int(origin._x);
	const int top = int(origin._y) - slot->bitmap_top;
	// A bitmap that does not fit whole is dropped, not clipped, so the loops below stay inside the
	// buffer.
	if (left < 0 || top < 0 || left + int(bm.width) > width || top + int(bm.rows) > height)
	{
		return;
	}
	for (int row = 0; row < int(bm.rows); ++row)
	{
		// A negative pitch stores the rows bottom up.
		unsigned char const* src_ptr = (bm.pitch >= 0)
			? bm.buffer + long(row) * bm.pitch
			: bm.buffer + long(bm.rows - 1 - row) * -long(bm.pitch);
		PixArgbLE* dst_ptr = buffer + long(top + row) * stride + left;
		for (int col = 0; col < int(bm.width); ++col)
		{
			uint8_t v = 0;
			if (bm.pixel_mode == FT_PIXEL_MODE_GRAY)
			{
				v = src_ptr[col];
			}
			else if (bm.pixel_mode == FT_PIXEL_MODE_MONO)
			{
				// Eight pixels per byte, the leftmost in the high bit: column 10 is bit 5 of byte
				// 1.
				v = ((src_ptr[col / 8] >> (7 - col % 8)) & 1) ? 255 : 0;
			}
			const uint8_t a = std::max(v, dst_ptr[col]._a);
			dst_ptr[col] = PixArgbLE(a, a, a, a);
		}
	}
}

}  // namespace brn::zwin
