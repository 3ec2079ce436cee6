/*
 * Keeps a client-side image of a drawable, converts toolkit pixels into the layout of its visual
 * and sends the changed rectangle to the server. create() must succeed before blit() has any
 * effect, and it decides once whether rows can be copied as they are. The image uses the
 * drawable's coordinates, so one clipped rectangle serves as source and destination.
 */
#include "pengui/x11/RenderingBufferImpl.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace pengui::x11
{

namespace
{

// An 8-bit channel into the bits of a contiguous mask.
unsigned long scale_to_mask(unsigned c, unsigned long mask)
{
	if (mask == 0)
	{
		return 0;
	}
	int const shift = __builtin_ctzl(mask);
	int const bits = __builtin_popcountl(mask);
	// For 200 and the 5-bit mask 0xF800, 200 >> 3 is 25, which shifted by 11 gives 0xC800. A
	// 10-bit mask widens instead: 200 << 2 is 800.
	unsigned long const val = (bits >= 8) ? (c << (bits - 8)) : (c >> (8 - bits));
	return (val << shift) & mask;
}

}  // namespace

RenderingBufferImpl::~RenderingBufferImpl()
{
	destroy();
}

int RenderingBufferImpl::create(::Display* display_ptr, void* visual_ptr, int depth, Coord2D const& size)
{
	destroy();
	if (size.x <= 0 || size.y <= 0)
	{
		return -1;
	}
	// From the C allocator, because XDestroyImage() releases the pixels with free(). Zeroed, so
	// the image starts out black on true-colour visuals.
	char* const data_ptr = static_cast<char*>(std::calloc(std::size_t(size.x) * std::size_t(size.y), 4));
	if (data_ptr == nullptr)
	{
		return -1;
	}
	_image_ptr = XCreateImage(display_ptr, static_cast<Visual*>(visual_ptr), unsigned(depth), ZPixmap, 0,
	                          data_ptr, unsigned(size.x), unsigned(size.y), 32, 0);
	if (_image_ptr == nullptr)
	{
		// Without an image nobody else owns the pixels yet.
		std::free(data_ptr);
		return -1;
	}
	_display_ptr = display_ptr;
	_size = size;
	// The masks alone are not enough: pixel size and byte order must match too, or a plain memory
	// copy would swap or shift the channels.
	_fast_flag = _image_ptr->bits_per_pixel == 32 && _image_ptr->byte_order == LSBFirst
		&& _image_ptr->red_mask == 0xFF0000 && _image_ptr->green_mask == 0xFF00 && _image_ptr->blue_mask == 0xFF;
	return 0;
}

void RenderingBufferImpl::destroy()
{
	if (_image_ptr != nullptr)
	{
		// Frees the pixels too.
		XDestroyImage(_image_ptr);
		_image_ptr = nullptr;
	}
	_display_ptr = nullptr;
	_size = Coord2D();
}

void RenderingBufferImpl::blit(AlphaRGB const* pix_ptr, int stride, Coord2D const& pos, Coord2D const& size,
                               unsigned long drawable, _XGC* gc_ptr)
{
	if (_image_ptr == nullptr)
	{
		return;
	}
	// The sums are made in 64 bits, so a large position plus size cannot overflow before it is cut
	// to the image.
	Rect const clip(std::max(pos.x, 0), std::max(pos.y, 0),
	                int(std::min<long long>((long long) pos.x + size.x, _size.x)),
	                int(std::min<long long>((long long) pos.y + size.y, _size.y)));
	if (clip.left >= clip.right || clip.top >= clip.bottom)
	{
		return;
	}
	copy_rows(pix_ptr, stride, pos, clip);
	XPutImage(_display_ptr, drawable, gc_ptr, _image_ptr, clip.left, clip.top, clip.left, clip.top,
	          unsigned(clip.right - clip.left), unsigned(clip.bottom - clip.top));
}

// The toolkit's pixels are blue, green, red, alpha in memory: the layout of
// a little-endian 0xRRGGBB pixel, whose fourth byte the server ignores.
void RenderingBufferImpl::copy_rows(AlphaRGB const* pix_ptr, int stride, Coord2D const& pos, Rect const& clip)
{
	for (int y = clip.top; y < clip.bottom; ++y)
	{
		// Skips what was clipped off: with pos.x = -5, clip.left is 0 and each row starts at
		// source column 5.
		AlphaRGB const* src_ptr = pix_ptr + std::size_t(y - pos.y) * std::size_t(stride) + (clip.left - pos.x);
		if (_fast_flag)
		{
			char* const dst_ptr = _image_ptr->data + std::size_t(y) * std::size_t(_image_ptr->bytes_per_line)
				+ std::size_t(clip.left) * 4;
			std::memcpy(dst_ptr, src_ptr, std::size_t(clip.right - clip.left) * 4);
			continue;
		}
		for (int x = clip.left; x < clip.right; ++x, ++src_ptr)
		{
			unsigned long const pixel = scale_to_mask(src_ptr->r, _image_ptr->red_mask)
				| scale_to_mask(src_ptr->g, _image_ptr->green_mask)
				| scale_to_mask(src_ptr->b, _image_ptr->blue_mask);
			XPutPixel(_image_ptr, x, y, pixel);
		}
	}
}

}  // namespace pengui::x11
