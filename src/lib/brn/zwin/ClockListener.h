#pragma once

namespace brn::zwin
{

// A listener of the video clock; times are seconds. Called on the video thread.
class ClockListener
{
public:
	virtual ~ClockListener() = default;

	virtual void init(double time) = 0;
	virtual void tick(double time) = 0;
};

}  // namespace brn::zwin
