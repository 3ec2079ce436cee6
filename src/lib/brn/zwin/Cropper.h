#pragma once

#include <cstdint>

namespace brn::zwin
{

class Bitmap;

// Cuts a rectangle out of a bitmap; what lies outside the source stays
// transparent.
class Cropper
{
public:
	Cropper() = default;
	virtual ~Cropper() = default;

	void set(int x, int y, unsigned width, unsigned height);
	void process(Bitmap& dst, Bitmap const& src) const;

private:
	int32_t _x = 0;
	int32_t _y = 0;
	uint32_t _width = 0;
	uint32_t _height = 0;
};

}  // namespace brn::zwin
