/*
 * Stores the frames with a presence mark each and maps a position to a frame. Drawing goes from
 * get_index to find_pic, which does the bounds and presence checks for both draw and is_present.
 */
#include "pengui/FrameStrip.h"

#include "basic/round_int.h"
#include "pengui/ctrl_fnc.h"

#include <algorithm>
#include <cstddef>

namespace pengui
{

FrameStrip::FrameStrip(int nbr_frames)
{
	set_nbr_frames(nbr_frames);
}

void FrameStrip::set_nbr_frames(int nbr_frames)
{
	// A negative count becomes 0 before the conversion to an unsigned size.
	_frame_arr.resize(std::size_t(std::max(nbr_frames, 0)));
}

void FrameStrip::set_pic(int index, Picture const& pic)
{
	if (index >= 0 && index < get_nbr_frames())
	{
		_frame_arr[std::size_t(index)].pic = pic;
		_frame_arr[std::size_t(index)].present_flag = true;
	}
}

void FrameStrip::remove_pic(int index)
{
	if (index >= 0 && index < get_nbr_frames())
	{
		_frame_arr[std::size_t(index)].present_flag = false;
	}
}

bool FrameStrip::is_present(int index) const
{
	return find_pic(index) != nullptr;
}

Picture const* FrameStrip::find_pic(int index) const
{
	if (index < 0 || index >= get_nbr_frames() || !_frame_arr[std::size_t(index)].present_flag)
	{
		return nullptr;
	}
	return &_frame_arr[std::size_t(index)].pic;
}

// A value the listeners pushed outside 0..1 shows the nearest end frame.
int FrameStrip::get_index(double pos) const
{
	int const n = get_nbr_frames();
	if (n <= 0)
	{
		return -1;
	}
	// With 5 frames, 0.6 gives 2.4 and thus frame 2, while 1.3 gives 5, which is clamped to 4.
	return std::clamp(basic::round_int(pos * (n - 1)), 0, n - 1);
}

void FrameStrip::draw(double pos, Rect const& zone, RenderingBufferInterface& buf, float alpha) const
{
	// An empty strip yields index -1, for which find_pic returns null, so nothing is drawn.
	if (Picture const* pic_ptr = find_pic(get_index(pos)))
	{
		blit_opacity(*pic_ptr, zone, buf, alpha);
	}
}

}  // namespace pengui
