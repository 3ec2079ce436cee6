#pragma once

namespace brn::zwin
{

class Frame;

// A child slot. Removing a child only clears the slot, so iterators into the
// child list and frames up the call stack stay valid until the action ends.
class FramePtrOrder
{
public:
	FramePtrOrder() = default;
	virtual ~FramePtrOrder() = default;

	void set_frame(Frame& frame);
	Frame* get_frame_ptr() const { return _frame_ptr; }
	void remove();
	bool was_removed() const { return !_present_flag; }

private:
	Frame* _frame_ptr = nullptr;
	bool _present_flag = false;
};

}  // namespace brn::zwin
