#pragma once

#include "brn/zwin/opengl/Image.h"

#include <cstdint>

namespace brn::zgeo
{
class Rect;
}

namespace brn::zwin
{

// A bitmap cut into nine images around a centre rectangle: drawn at any size,
// the corners keep their size, the edges and the centre take the rest.
class SprungImage
{
public:
	typedef int Position;  // 0 left or top, 1 middle, 2 right or bottom

	SprungImage() = default;
	SprungImage(GraphicContextInterface& context, Bitmap const& bitmap, zgeo::Rect const& centre,
		SprungMode h, SprungMode v, FilterMode filter);
	virtual ~SprungImage() = default;

	SprungImage(SprungImage const&) = default;
	SprungImage& operator=(SprungImage const&) = default;

	unsigned long get_col_width(Position col) const { return _col_w [col]; }
	unsigned long get_row_height(Position row) const { return _row_h [row]; }
	// The middle is what the borders leave of the target, 0 when they do not fit.
	void get_cols_width(unsigned long& left, unsigned long& middle, unsigned long& right, zgeo::Rect const& r) const;
	void get_rows_height(unsigned long& top, unsigned long& middle, unsigned long& bottom, zgeo::Rect const& r) const;
	Image const& operator()(Position col, Position row) const { return _parts [row * 3 + col]; }

	// For tools and tests that lay parts out by hand.
	void set_part(Position col, Position row, Image const& image) { _parts [row * 3 + col] = image; }
	void set_sizes(uint32_t const col_w [3], uint32_t const row_h [3]);

private:
	OpenGLEngine* _engine_ptr = nullptr;
	uint32_t _col_w [3] = { 0, 0, 0 };
	uint32_t _row_h [3] = { 0, 0, 0 };
	Image _parts [9];
};

}  // namespace brn::zwin
