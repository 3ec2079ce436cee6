#pragma once

namespace brn::zwin
{

class MenuItem;

// What menu delegates are called with: the item being run, and whether a
// handler acted on it (which skips the item's own delegate).
class MenuEvent
{
public:
	virtual ~MenuEvent() = default;

	void reset()
	{
		_item_ptr = nullptr;
		_handled_flag = false;
	}

	MenuItem* _item_ptr = nullptr;
	bool _handled_flag = false;
};

}  // namespace brn::zwin
