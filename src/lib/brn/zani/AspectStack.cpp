#include "brn/zani/AspectStack.h"

namespace brn::zani
{

void AspectStack::restore()
{
	// An unpaired restore would drop the base count.
	if (_saved_arr.size() <= 1)
	{
		return;
	}
	_entry_arr.resize(_saved_arr.back());
	_saved_arr.pop_back();
}

void AspectStack::reset()
{
	_entry_arr.clear();
	_saved_arr.clear();
	_saved_arr.push_back(0);
}

}  // namespace brn::zani
