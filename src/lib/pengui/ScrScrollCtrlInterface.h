#pragma once

#include "pengui/ControlInterface.h"

namespace pengui
{

class Picture;
class ScrScrollDispInterface;

// A control showing a scrolling display between an optional graduation
// (under the trace) and an optional screen picture (over it).
class ScrScrollCtrlInterface : public ControlInterface
{
public:
	~ScrScrollCtrlInterface() override = default;

	void set_graduation_pic(Picture const& pic) { do_set_graduation_pic(pic); }
	void remove_graduation_pic() { do_remove_graduation_pic(); }
	void set_screen_pic(Picture const& pic) { do_set_screen_pic(pic); }
	void remove_screen_pic() { do_remove_screen_pic(); }
	ScrScrollDispInterface& use_display() { return do_use_display(); }

protected:
	virtual void do_set_graduation_pic(Picture const& pic) = 0;
	virtual void do_remove_graduation_pic() = 0;
	virtual void do_set_screen_pic(Picture const& pic) = 0;
	virtual void do_remove_screen_pic() = 0;
	virtual ScrScrollDispInterface& do_use_display() = 0;
};

}  // namespace pengui
