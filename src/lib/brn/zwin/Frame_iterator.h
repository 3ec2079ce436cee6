#pragma once

#include "brn/zwin/FramePtrOrder.h"

namespace brn::zwin
{

// Walks a frame's child slots stepping over removed ones. F is the frame
// type, I the child list's iterator (forward or reverse).
template <class F, class I>
class Frame_iterator
{
public:
	Frame_iterator(I it, I end) : _it(it), _end(end) { skip(); }
	Frame_iterator(Frame_iterator const& other) = default;
	Frame_iterator& operator=(Frame_iterator const& other) = default;
	virtual ~Frame_iterator() = default;

	F& operator*() const { return *static_cast<F*>(_it->get_frame_ptr()); }
	F* operator->() const { return static_cast<F*>(_it->get_frame_ptr()); }
	Frame_iterator& operator++()
	{
		++_it;
		skip();
		return *this;
	}
	bool operator==(Frame_iterator const& other) const { return _it == other._it; }
	bool operator!=(Frame_iterator const& other) const { return _it != other._it; }

	I get_base() const { return _it; }

private:
	void skip()
	{
		while (_it != _end && _it->was_removed())
		{
			++_it;
		}
	}

	I _it;
	I _end;
};

}  // namespace brn::zwin
