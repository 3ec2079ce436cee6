#pragma once

#include "pengui/Rect.h"

#include <cstdint>

namespace pengui
{

struct AlphaRGB;
struct AlphaRGBInt;
class RenderingBufferInterface;

// Base of picture data: a size and the drawing into a buffer. Data types
// add their own pixel formats.
class PicDataInterface
{
public:
	// Rectangle drawing: which pixels of the picture go where in the buffer.
	struct ClippingVar
	{
		// Inputs
		Rect const* dest_ptr = nullptr;
		Rect const* src_clip_ptr = nullptr;
		int src_width = 0;
		int dest_width = 0;
		int dest_height = 0;
		// Outputs
		int width = 0;
		int height = 0;
		std::int64_t src_offset = 0;
		std::int64_t dest_offset = 0;
		std::int64_t src_skip = 0;
		std::int64_t dest_skip = 0;
	};

	struct ClipperSubpix
	{
		Rect const* src_clip_ptr = nullptr;
		float x = 0;
		float y = 0;
		Coord2D dest_size;
		int dest_width = 0;
		int dest_height = 0;
		// Outputs
		int width = 0;
		int height = 0;
		float src_x = 0;
		float src_y = 0;
		float frac_x = 0;
		float frac_y = 0;
		std::int64_t src_offset = 0;
		std::int64_t dest_offset = 0;
	};

	struct ClipperRotation
	{
		struct DestCoord
		{
			int left = 0;
			int top = 0;
			int right = 0;
			int bottom = 0;
		};
		Rect const* src_clip_ptr = nullptr;
		float cx = 0;
		float cy = 0;
		float cos_a = 1;
		float sin_a = 0;
		int dest_width = 0;
		int dest_height = 0;
		// Outputs
		DestCoord dest;
		std::int64_t dest_offset = 0;
		std::int64_t dest_skip = 0;
	};

	PicDataInterface() = default;
	explicit PicDataInterface(Coord2D const& size) : _size(size) {}
	PicDataInterface(PicDataInterface const&) = default;
	PicDataInterface& operator=(PicDataInterface const&) = default;
	virtual ~PicDataInterface() = default;

	Coord2D const& get_size() const { return _size; }
	void set_size(Coord2D const& size) { _size = size; }

	// area: the part of picture space that the buffer covers; only the pixels
	// inside clip (picture space) are drawn.
	virtual void blit(Rect const& area, RenderingBufferInterface& buf, Rect const& clip) const = 0;
	virtual void multiply(Rect const& area, RenderingBufferInterface& buf, Rect const& clip) const = 0;
	virtual void add(Rect const& area, RenderingBufferInterface& buf, Rect const& clip) const = 0;
	// Only pictures with alpha turn; the others draw nothing.
	virtual void blit_rotate(float x, float y, Coord2D const& size, float angle,
	                         RenderingBufferInterface& buf, Rect const& clip) const;
	virtual void blit_rotate_alpha(float x, float y, Coord2D const& size, float angle,
	                               RenderingBufferInterface& buf, Rect const& clip,
	                               float opacity) const;
	// other must be of the same kind and at least as large, or nothing is written.
	virtual void interpolate(AlphaRGB* dst_ptr, PicDataInterface const& other, float t) const = 0;
	virtual void accumulate(AlphaRGBInt* acc_ptr) const = 0;
	virtual void copy(AlphaRGB* dst_ptr) const = 0;

	// The buffer's first pixel shows picture point (x, y). Whole positions
	// take the plain operation.
	void blit_subpix(float x, float y, Coord2D const& size, RenderingBufferInterface& buf,
	                 Rect const& clip) const;
	void multiply_subpix(float x, float y, Coord2D const& size, RenderingBufferInterface& buf,
	                     Rect const& clip) const;
	void add_subpix(float x, float y, Coord2D const& size, RenderingBufferInterface& buf,
	                Rect const& clip) const;

	// Base: floors the position; pictures with alpha sample between pixels.
	virtual void do_blit_subpix(float x, float y, Coord2D const& size,
	                            RenderingBufferInterface& buf, Rect const& clip) const;
	virtual void do_add_subpix(float x, float y, Coord2D const& size,
	                           RenderingBufferInterface& buf, Rect const& clip) const;
	virtual void do_multiply_subpix(float x, float y, Coord2D const& size,
	                                RenderingBufferInterface& buf, Rect const& clip) const;
	// Base: the opacity is ignored.
	virtual void do_blit_subpix_alpha(float x, float y, Coord2D const& size,
	                                  RenderingBufferInterface& buf, Rect const& clip,
	                                  float opacity) const;

	// The source clip is first cut to the picture and the destination to the
	// buffer (dest_width × dest_height), so no drawing reads or writes
	// outside either.
	void clip(ClippingVar& c) const;
	void clip_subpix(ClipperSubpix& c) const;
	void clip_rotation(ClipperRotation& c) const;
	static void clip_rot_limit_dest_coord(ClipperRotation::DestCoord& dest,
	                                      ClipperRotation const& c, int x, int y);

	// The source clip cut to the picture.
	Rect cut_to_picture(Rect const& clip) const;

private:
	enum class Op { BLIT, MULTIPLY, ADD };
	void dispatch_subpix(Op op, float x, float y, Coord2D const& size,
	                     RenderingBufferInterface& buf, Rect const& clip) const;
	void draw_whole(Op op, Rect const& area, RenderingBufferInterface& buf, Rect const& clip) const;

	Coord2D _size;
};

}  // namespace pengui
