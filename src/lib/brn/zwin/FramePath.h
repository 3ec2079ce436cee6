#pragma once

#include <cstdint>
#include <vector>

namespace brn::zwin
{

class Frame;

// One step of the road an event took from the root: the frame and a number
// that tells apart two links between the same frames.
class FramePathElt
{
public:
	FramePathElt() = default;
	FramePathElt(Frame* frame_ptr, uint32_t nbr) : _frame_ptr(frame_ptr), _nbr(nbr) {}

	bool operator==(FramePathElt const& other) const = default;

	Frame* _frame_ptr = nullptr;
	uint32_t _nbr = 0;
};

// Root first; the last element is the frame being handled.
typedef std::vector<FramePathElt> FramePath;

}  // namespace brn::zwin
