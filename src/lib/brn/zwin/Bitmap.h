#pragma once

#include "brn/zwin/PixArgbLE.h"

#include <cstdint>
#include <vector>

namespace brn::zwin
{

// 32-bit pixels in memory, rows top to bottom with no gap. Not copied as an
// object: whoever moves pixels resizes a target and copies them on purpose.
class Bitmap
{
public:
	Bitmap() = default;
	virtual ~Bitmap() = default;

	Bitmap(Bitmap const&) = delete;
	Bitmap& operator=(Bitmap const&) = delete;

	// The old content is lost: every new pixel is transparent black.
	void resize(unsigned long width, unsigned long height);
	// Takes the other's pixels and leaves it 0 by 0.
	void swap(Bitmap& other);
	unsigned long get_width() const { return _width; }
	unsigned long get_height() const { return _height; }
	PixArgbLE* data() { return _pix.data(); }
	PixArgbLE const* data() const { return _pix.data(); }
	PixArgbLE const& operator[](unsigned long i) const { return _pix[i]; }
	PixArgbLE& operator()(unsigned long x, unsigned long y) { return _pix[x + y * _width]; }
	PixArgbLE const& operator()(unsigned long x, unsigned long y) const { return _pix[x + y * _width]; }

	// c * alpha >> 8: a division by 256, so full red at full alpha gives 254.
	void premultiply();
	// The rectangle must lie inside the bitmap.
	void clear_rect(unsigned long x, unsigned long y, unsigned long width, unsigned long height);
	// No pixel at all counts as fully transparent.
	bool is_fully_transparent() const;

private:
	uint32_t _width = 0;
	uint32_t _height = 0;
	std::vector<PixArgbLE> _pix;
};

}  // namespace brn::zwin
