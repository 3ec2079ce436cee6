/*
 * Merges several back ends into one device selector by passing each call to every registered
 * component in turn. Components are registered first, then scanned, which gives each its id range;
 * configure and select calls can then be broadcast, as each component recognises its own ids.
 */
#include "mppi/midi/MidiDevSelDispatcher.h"

#include "mppi/midi/MidiDevSelCompInterface.h"

namespace mppi
{

template <class F>
int MidiDevSelDispatcher::for_each_comp(F&& fnc)
{
	for (MidiDevSelCompInterface* comp_ptr : _comp_list)
	{
		const int ret = fnc(*comp_ptr);
		if (ret != 0)
		{
			return ret;
		}
	}
	return 0;
}

// Stores the address only, so the component must outlive its use here. Registration order fixes
// the ids.
void MidiDevSelDispatcher::register_dev_list(MidiDevSelCompInterface& comp)
{
	_comp_list.push_back(&comp);
	comp.register_ack(*this);
}

int MidiDevSelDispatcher::init()
{
	const int ret = for_each_comp([] (MidiDevSelCompInterface& comp) { return comp.init(); });
	if (ret == 0)
	{
		_init_flag = true;
	}
	return ret;
}

void MidiDevSelDispatcher::restore()
{
	for (MidiDevSelCompInterface* comp_ptr : _comp_list)
	{
		comp_ptr->restore();
	}
	_init_flag = false;
	// The lists are emptied after the components have been restored; the components themselves
	// stay registered.
	use_prop_list_in().clear();
	use_prop_list_out().clear();
}

int MidiDevSelDispatcher::configure_dev_in()
{
	const int id = get_dev_in_cur_id();
	return for_each_comp([id] (MidiDevSelCompInterface& comp) { return comp.configure_dev_in(id); });
}

int MidiDevSelDispatcher::configure_dev_out()
{
	const int id = get_dev_out_cur_id();
	return for_each_comp([id] (MidiDevSelCompInterface& comp) { return comp.configure_dev_out(id); });
}

int MidiDevSelDispatcher::scan_dev_in()
{
	// The count is read anew for each component: if the first adds 2 devices, the second starts at
	// id 2.
	return for_each_comp([this] (MidiDevSelCompInterface& comp) { return comp.scan_dev_in(get_nbr_dev_in()); });
}

int MidiDevSelDispatcher::scan_dev_out()
{
	return for_each_comp([this] (MidiDevSelCompInterface& comp) { return comp.scan_dev_out(get_nbr_dev_out()); });
}

int MidiDevSelDispatcher::do_select_dev_in(int id, MidiInInterface*& dev)
{
	// Cleared first, so dev stays null when no component owns the id.
	dev = nullptr;
	return for_each_comp([id, &dev] (MidiDevSelCompInterface& comp) { return comp.select_dev_in(id, dev); });
}

int MidiDevSelDispatcher::do_select_dev_out(int id, MidiOutInterface*& dev)
{
	dev = nullptr;
	return for_each_comp([id, &dev] (MidiDevSelCompInterface& comp) { return comp.select_dev_out(id, dev); });
}

}  // namespace mppi
