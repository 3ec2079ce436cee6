#include "brn/zwin/FrameBin.h"

#include "brn/zwin/Frame.h"

#include <utility>

namespace brn::zwin
{

FrameBin::~FrameBin()
{
	recycle();
}

void FrameBin::set_destroyable(Frame& frame)
{
	_frame_arr.push_back(&frame);
}

void FrameBin::require_post_synchronize(Frame& frame)
{
	_sync_set.insert(&frame);
}

void FrameBin::forget(Frame& frame)
{
	_sync_set.erase(&frame);
}

void FrameBin::recycle()
{
	// Deleting a frame may hand over more frames or removed slots (a widget
	// frame's members drop their own frames): each round works on lists
	// swapped out, so nothing is walked while it grows, and the rounds go on
	// until both are empty.
	while (!_sync_set.empty() || !_frame_arr.empty())
	{
		std::set<Frame*> sync_set;
		sync_set.swap(_sync_set);
		for (Frame* frame_ptr : sync_set)
		{
			frame_ptr->post_synchronize();
		}

		std::vector<Frame*> frame_arr;
		frame_arr.swap(_frame_arr);
		for (Frame* frame_ptr : frame_arr)
		{
			delete frame_ptr;
		}
	}
}

}  // namespace brn::zwin
