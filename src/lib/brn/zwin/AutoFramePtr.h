#pragma once

#include "brn/zwin/Frame.h"

namespace brn::zwin
{

// Owns a frame without ever deleting it directly: a dropped frame leaves all
// its parents and goes to the frame bin, so it stays valid until the current
// GUI action ends even when dropped from one of its own handlers.
template <class T>
class AutoFramePtr
{
public:
	AutoFramePtr() = default;
	explicit AutoFramePtr(T* frame_ptr) : _frame_ptr(frame_ptr) {}
	AutoFramePtr(AutoFramePtr const& other) = delete;
	AutoFramePtr& operator=(AutoFramePtr const& other) = delete;
	virtual ~AutoFramePtr() { release(); }

	void reset(T* frame_ptr = nullptr)
	{
		if (frame_ptr != _frame_ptr)
		{
			release();
			_frame_ptr = frame_ptr;
		}
	}

	T* get() const { return _frame_ptr; }
	T& operator*() const { return *_frame_ptr; }
	T* operator->() const { return _frame_ptr; }
	explicit operator bool() const { return _frame_ptr != nullptr; }

private:
	void release()
	{
		if (_frame_ptr != nullptr)
		{
			Frame& frame = *_frame_ptr;
			_frame_ptr = nullptr;
			frame.remove_from_parents();
			frame.set_destroyable();
		}
	}

	T* _frame_ptr = nullptr;
};

}  // namespace brn::zwin
