#pragma once

#include "pengui/BackgroundNodeInterface.h"
#include "pengui/Picture.h"

namespace pengui
{

// A leaf of the background tree drawing one picture at its position.
class BackgroundItem : public BackgroundNodeInterface
{
public:
	void set_picture(Picture const& pic) { _pic = pic; }
	Picture const& get_picture() const { return _pic; }
	// Asks for the picture's clip, at the item's position, to be redrawn.
	int invalidate();

protected:
	int do_send_message(MessageInterface& msg) override;

private:
	Picture _pic;
};

}  // namespace pengui
