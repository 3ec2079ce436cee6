#pragma once

namespace brn::zani
{

// How a primitive sees one of its properties: mt_ on the GUI thread, vt_ on
// the video thread.
class Animatable
{
public:
	virtual ~Animatable() = default;

	virtual void mt_stop() = 0;
	virtual void vt_stop() = 0;
	virtual bool vt_is_animating() = 0;
};

}  // namespace brn::zani
