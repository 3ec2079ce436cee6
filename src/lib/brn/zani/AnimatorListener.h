#pragma once

namespace brn::zani
{

// What the animator ticks once per refresh, on the video thread.
class AnimatorListener
{
public:
	virtual ~AnimatorListener() = default;

	virtual void tick(double time) = 0;
};

}  // namespace brn::zani
