#pragma once

#include "pengui/AlphaRGB.h"
#include "pengui/Coord2D.h"
#include "pengui/Rect.h"

struct _XDisplay;
struct _XImage;
struct _XGC;

namespace pengui::x11
{

// The window-sized image on the client side that the toolkit's tiles are
// copied into; each copied part is then put into the window. Pixels of a
// 24-bit true-colour visual with the usual masks are copied row by row,
// other visuals go pixel by pixel.
class RenderingBufferImpl
{
public:
	RenderingBufferImpl() = default;
	RenderingBufferImpl(RenderingBufferImpl const&) = delete;
	RenderingBufferImpl& operator=(RenderingBufferImpl const&) = delete;
	~RenderingBufferImpl();

	// -1 when no image could be made for that visual.
	int create(_XDisplay* display_ptr, void* visual_ptr, int depth, Coord2D const& size);
	void destroy();
	bool is_valid() const { return _image_ptr != nullptr; }
	Coord2D const& get_size() const { return _size; }

	// Copies size pixels (rows of stride pixels) to pos, clipped to the
	// image, and puts that part into the drawable.
	void blit(AlphaRGB const* pix_ptr, int stride, Coord2D const& pos, Coord2D const& size,
	          unsigned long drawable, _XGC* gc_ptr);

private:
	void copy_rows(AlphaRGB const* pix_ptr, int stride, Coord2D const& pos, Rect const& clip);

	_XDisplay* _display_ptr = nullptr;
	_XImage* _image_ptr = nullptr;
	Coord2D _size;
	bool _fast_flag = false;
};

}  // namespace pengui::x11
