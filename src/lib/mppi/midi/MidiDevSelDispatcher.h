#pragma once

#include "mppi/midi/MidiDevSelectorInterface.h"

#include <vector>

namespace mppi
{

class MidiDevSelCompInterface;

// The device selector over any number of back ends (components, not owned):
// their devices form one input list and one output list, in registration
// order. Every loop over the components stops at the first failure and
// answers it.
class MidiDevSelDispatcher : public MidiDevSelectorInterface
{
public:
	MidiDevSelDispatcher() = default;
	~MidiDevSelDispatcher() override = default;

	void register_dev_list(MidiDevSelCompInterface& comp);
	void add_dev_in(Properties const& prop) { use_prop_list_in().push_back(prop); }
	void add_dev_out(Properties const& prop) { use_prop_list_out().push_back(prop); }
	bool is_initialised() const { return _init_flag; }

	int init() override;
	// Restores the components, forgets their devices and empties the lists.
	void restore() override;
	int configure_dev_in() override;
	int configure_dev_out() override;
	int scan_dev_in() override;
	int scan_dev_out() override;
	int do_select_dev_in(int id, MidiInInterface*& dev) override;
	int do_select_dev_out(int id, MidiOutInterface*& dev) override;

private:
	template <class F>
	int for_each_comp(F&& fnc);

	std::vector<MidiDevSelCompInterface*> _comp_list;
	bool _init_flag = false;
};

}  // namespace mppi
