/*
 * Turns a bitmap into an engine texture and shares it among copies through the count in the
 * TextureRecord. Copying adds a reference, release takes one away, and the last release has the
 * engine let go of the texture before the record is deleted. An image without a texture is empty,
 * and releasing it again does nothing.
 */
#include "brn/zwin/opengl/Image.h"

#include "brn/zgeo/Rect.h"
#include "brn/zlog/LogMsg.h"
#include "brn/zwin/Bitmap.h"
#include "brn/zwin/GraphicContextInterface.h"
#include "brn/zwin/opengl/OpenGLEngine.h"
#include "brn/zwin/opengl/TextureRecord.h"

#include <algorithm>

namespace brn::zwin
{

Image::Image(GraphicContextInterface& context, Bitmap const& bitmap, SprungMode h, SprungMode v, FilterMode filter)
:	_sprung_h(h)
,	_sprung_v(v)
,	_engine_ptr(&context.use_engine())
{
	if (bitmap.is_fully_transparent())
	{
		BRN_ZLOG(zlog::Debugger::Level_WARNING, "Tried to load a fully transparent image.");
		return;
	}
	OpenGLEngine& engine = *_engine_ptr;
	// Has to come first: the texture size and row length used below are filled in by this call.
	engine.prepare(*this, bitmap.get_width(), bitmap.get_height());
	long const max_side = engine.get_max_texture_size();
	if (long(_tex_width) > max_side || long(_tex_height) > max_side)
	{
		BRN_ZLOG(zlog::Debugger::Level_ERROR, "Image of %1% x %2% pixels is too large for a texture.",
			bitmap.get_width(), bitmap.get_height());
		set_size(0, 0);
		set_texture_size(0, 0, 0);
		return;
	}
	// Padding stays transparent black; the bitmap sits in the top-left corner.
	size_t const nbr = size_t(_row_len) * _tex_height;
	PixArgbLE* const buf_ptr = new PixArgbLE [nbr] ();
	for (uint32_t row = 0; row < _height; ++row)
	{
		// Source rows lie _width pixels apart, target rows _row_len. With a width of 3 and a row
		// length of 32, row 2 is read from pixel 6 and written at pixel 64.
		PixArgbLE const* const src_ptr = bitmap.data() + size_t(row) * _width;
		std::copy(src_ptr, src_ptr + _width, buf_ptr + size_t(row) * _row_len);
	}
	Conf conf;
	conf._sprung_h = h;
	conf._sprung_v = v;
	conf._filter = filter;
	engine.create(*this, buf_ptr, conf, true);
}

Image::Image(Image const& other)
:	_name(other._name)
,	_width(other._width)
,	_height(other._height)
,	_row_len(other._row_len)
,	_tex_width(other._tex_width)
,	_tex_height(other._tex_height)
,	_s(other._s)
,	_t(other._t)
,	_sprung_h(other._sprung_h)
,	_sprung_v(other._sprung_v)
,	_sw_repeat_h(other._sw_repeat_h)
,	_sw_repeat_v(other._sw_repeat_v)
,	_engine_ptr(other._engine_ptr)
,	_tex_ptr(other._tex_ptr)
{
	if (_tex_ptr != nullptr)
	{
		++_tex_ptr->_count;
	}
}

Image& Image::operator=(Image const& other)
{
	// Covers self-assignment too: release would null the pointer in both operands, as they are one
	// object, and the image would lose its texture.
	if (_tex_ptr == other._tex_ptr)
	{
		_engine_ptr = other._engine_ptr;
		return *this;
	}
	release();
	_name = other._name;
	_width = other._width;
	_height = other._height;
	_row_len = other._row_len;
	_tex_width = other._tex_width;
	_tex_height = other._tex_height;
	_s = other._s;
	_t = other._t;
	_sprung_h = other._sprung_h;
	_sprung_v = other._sprung_v;
	_sw_repeat_h = other._sw_repeat_h;
	_sw_repeat_v = other._sw_repeat_v;
	_engine_ptr = other._engine_ptr;
	_tex_ptr = other._tex_ptr;
	if (_tex_ptr != nullptr)
	{
		++_tex_ptr->_count;
	}
	return *this;
}

Image::~Image()
{
	release();
}

int Image::release()
{
	if (_tex_ptr == nullptr)
	{
		return 0;
	}
	// With three images sharing a texture, the first release returns 2 and leaves the record
	// alone.
	int const count = --_tex_ptr->_count;
	if (count == 0)
	{
		if (_engine_ptr != nullptr)
		{
			_engine_ptr->release(*this);
		}
		delete _tex_ptr;
	}
	_tex_ptr = nullptr;
	return count;
}

zgeo::Quad Image::get_texture_quad() const
{
	return zgeo::Quad(zgeo::Rect(0, 0, _s, _t));
}

void Image::set_texture_size(uint32_t width, uint32_t height, uint32_t row_len)
{
	_tex_width = width;
	_tex_height = height;
	_row_len = row_len;
}

// Does not raise the count, since the caller's reference passes to this image. Attaching the
// record already held therefore needs a second reference, or release would delete it first.
void Image::attach(TextureRecord* tex_ptr)
{
	release();
	_tex_ptr = tex_ptr;
}

}  // namespace brn::zwin
