#pragma once

#include "basic/DynArray.h"
#include "pengui/PicFrame.h"

namespace pengui
{

class RenderingBufferInterface;

// The frames of an animated or multi-position control. Frame indexes outside
// the strip are ignored, so a bad index never reaches outside the array.
class FrameStrip
{
public:
	explicit FrameStrip(int nbr_frames);

	// A new count discards every frame; the same count keeps them.
	void set_nbr_frames(int nbr_frames);
	int get_nbr_frames() const { return int(_frame_arr.size()); }
	void set_pic(int index, Picture const& pic);
	void remove_pic(int index);
	bool is_present(int index) const;
	// Null when the frame is absent or outside the strip.
	Picture const* find_pic(int index) const;

	// round(pos × (n − 1)), kept inside the strip; -1 without frames.
	int get_index(double pos) const;
	// The frame shown at pos, with the opacity rule of blit_opacity.
	void draw(double pos, Rect const& zone, RenderingBufferInterface& buf, float alpha) const;

private:
	basic::DynArray<PicFrame> _frame_arr;
};

}  // namespace pengui
