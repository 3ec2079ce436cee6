#pragma once

#include "pengui/Rect.h"

#include <cstdint>
#include <vector>

namespace pengui
{

class RenderingBufferInterface;
class TextFrame;

// A bitmap font: one picture with all glyphs side by side above a marker
// row whose runs of equal values give, left to right, the glyph of byte 0,
// 1, 2 and so on.
class FontInterface
{
public:
	struct CharDim
	{
		std::int32_t width = 0;
		std::int64_t pos = 0;
	};
	typedef std::vector<CharDim> CharList;

	explicit FontInterface(Coord2D const& pic_size);
	FontInterface(FontInterface const&) = delete;
	FontInterface& operator=(FontInterface const&) = delete;
	virtual ~FontInterface() = default;

	Coord2D const& get_pic_size() const { return _pic_size; }
	int get_char_height() const { return _char_height; }
	CharList const& get_char_list() const { return _char_list; }

	// area: the buffer's extent in frame coordinates. The text is cut to the
	// frame, the character height and the buffer.
	void print(Rect const& area, RenderingBufferInterface& buf, TextFrame const& frame) const;

	// src (font picture) goes with its top-left pixel to dst (buffer); parts
	// outside the glyph rows or the buffer are cut. colour: 0xRRGGBB.
	virtual void blit_char(Rect const& src, Coord2D const& dst, RenderingBufferInterface& buf,
	                       long color) const = 0;

protected:
	CharList& use_char_list() { return _char_list; }

	// value_at(x): the marker value in column x. Pictures without a marker
	// row (narrower than 1 or lower than 2 pixels) get no glyph.
	template <class F>
	void build_char_list(F const& value_at);

	// Cuts src to the glyph rows and the buffer, moving dst along; false
	// when nothing is left.
	bool clip_char(Rect& src, Coord2D& dst, Coord2D const& buf_size) const;

private:
	Coord2D const _pic_size;
	int const _char_height;
	CharList _char_list;
};

template <class F>
void FontInterface::build_char_list(F const& value_at)
{
	_char_list.clear();
	if (_pic_size.x < 1 || _pic_size.y < 2)
	{
		return;
	}
	auto value = value_at(0);
	CharDim run {1, 0};
	for (int x = 1; x < _pic_size.x; ++x)
	{
		auto const v = value_at(x);
		if (v == value)
		{
			++run.width;
		}
		else
		{
			_char_list.push_back(run);
			run = CharDim {1, x};
			value = v;
		}
	}
	_char_list.push_back(run);
}

}  // namespace pengui
