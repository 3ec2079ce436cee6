/*
 * Builds the parameter menu afresh at each click, so that it reflects the current MIDI
 * connections. init must come first: it stores the managers and sorts the parameter names into a
 * tree once. open_menu then picks a flat list or a walk of that tree; both filter with is_listed
 * and make their entries with make_param_item, which ties each one to its MIDI-control group. The
 * item array shares ownership of the nodes and listeners made, so they stay alive after the build
 * while the menu is up.
 */
#include "synth/panels/MPCSelListener.h"

#include "synth/panels/mpc_listener_fnc.h"

#include "mppi/host/DspInterface.h"
#include "mppi/hidden/HPMasterMgr.h"
#include "mppi/hidden/HPMetaControlList.h"
#include "mppi/editor/MCGroupMgr.h"
#include "mppi/editor/MCListenerBase.h"
#include "mppi/editor/MCParamMgr.h"
#include "mppi/editor/MCSelMenuListener.h"
#include "mppi/midi/MPCMgrInterface.h"
#include "mppi/midi/MPCMidiSrcType.h"
#include "mppi/params/NormalizedParamInterface.h"
#include "pengui/MenuItem.h"

#include <algorithm>

namespace
{

// Hidden index of the MIDI source of parameter p.
int src_hp_index(int p)
{
	// Parameter 0 has index 8, parameter 1 has 11, parameter 2 has 14.
	return 8 + 3 * p;
}

}  // namespace

MPCSelListener::MPCSelListener(Type type)
:	_type(type)
{
}

MPCSelListener::~MPCSelListener() = default;

void MPCSelListener::init(mppi::MPCMgrInterface& mpc_mgr, mppi::HPMasterMgr& master_mgr)
{
	_mpc_mgr_ptr = &mpc_mgr;
	_master_mgr_ptr = &master_mgr;
	build_param_tree();
}

// The master manager must already have its DSP at this point; without one the tree stays empty,
// since nothing here builds it later.
void MPCSelListener::build_param_tree()
{
	mppi::DspInterface* const dsp_ptr = _master_mgr_ptr->use_dsp_ptr();
	if (dsp_ptr == nullptr)
	{
		return;
	}
	// The smaller count keeps each index valid for both the mapping manager and the DSP.
	int const n = std::min(_mpc_mgr_ptr->get_nbr_params(), dsp_ptr->get_nbr_param());
	for (int p = 0; p < n; ++p)
	{
		char txt [256] = {};
		dsp_ptr->get_param_ref(p).get_name(txt, sizeof(txt));
		_name_tree.insert_elt(txt, p);
	}
}

void MPCSelListener::send_custom_event(long code, void* /*data_ptr*/)
{
	if (code == 0)
	{
		open_menu();
	}
}

bool MPCSelListener::is_listed(int param) const
{
	// Parameters that MIDI cannot drive are left out of every type's menu; the type then filters
	// on the connection alone.
	if (!_mpc_mgr_ptr->is_param_midi(param))
	{
		return false;
	}
	switch (_type)
	{
	case Type_USED: return _mpc_mgr_ptr->is_param_connected(param);
	case Type_FREE: return !_mpc_mgr_ptr->is_param_connected(param);
	default: return true;
	}
}

int MPCSelListener::count_used() const
{
	int const n = std::min(_mpc_mgr_ptr->get_nbr_params(), NBR_PARAMS_MAX);
	int cnt = 0;
	for (int p = 0; p < n; ++p)
	{
		cnt += (_mpc_mgr_ptr->is_param_midi(p) && _mpc_mgr_ptr->is_param_connected(p)) ? 1 : 0;
	}
	return cnt;
}

void MPCSelListener::open_menu()
{
	if (_mpc_mgr_ptr == nullptr || _master_mgr_ptr == nullptr)
	{
		return;
	}
	// 50 used parameters still give a flat menu and 51 give the tree. The other two types take the
	// tree whatever their count.
	if (_type == Type_USED && count_used() <= FLAT_MAX)
	{
		build_flat_menu();
		_shown_ptr = &_menu;
	}
	else
	{
		build_tree_menu();
		// build_tree_menu stores the root list first, so element 0 is known to be a MenuList and
		// the downcast holds.
		_shown_ptr = static_cast<pengui::MenuList*>(_item_arr [0]._menu_node.get());
	}
	mpc_popup(use_ci(), *_shown_ptr);
}

mppi::MCGroupMgr* MPCSelListener::find_group(int param) const
{
	mppi::HPMetaControlList* const mcl_ptr = _master_mgr_ptr->use_mcl_ptr();
	size_t const index = size_t(src_hp_index(param));
	// The bound is checked because the control list may hold fewer hidden controls than the index
	// formula reaches.
	if (mcl_ptr == nullptr || index >= mcl_ptr->size())
	{
		return nullptr;
	}
	// The group is found from the source control: its listener leads to the parameter manager, and
	// that to the parent group. Any missing link gives null.
	auto* const listener_ptr = dynamic_cast<mppi::MCListenerBase*>((*mcl_ptr) [index].use_listener());
	mppi::MCParamMgr* const mgr_ptr = (listener_ptr != nullptr) ? listener_ptr->use_param_mgr() : nullptr;
	return (mgr_ptr != nullptr) ? mgr_ptr->use_parent_mgr() : nullptr;
}

basic::SharedPtr<pengui::MenuNodeInterface> MPCSelListener::make_param_item(int param, std::string const& label)
{
	mppi::MCGroupMgr* const group_ptr = find_group(param);
	if (group_ptr == nullptr)
	{
		return basic::SharedPtr<pengui::MenuNodeInterface>();
	}
	basic::SharedPtr<pengui::MenuItem> item_sptr(new pengui::MenuItem(label.c_str(), false, true, false));
	// The check mark shows the group that is the master manager's current one as the menu is
	// built.
	item_sptr->set_check(_master_mgr_ptr->use_current_mgr_ptr() == group_ptr);
	ItemBundle bundle;
	bundle._menu_listener = basic::SharedPtr<mppi::MCSelMenuListener>(new mppi::MCSelMenuListener);
	bundle._menu_listener->init(*group_ptr);
	item_sptr->set_listener(*bundle._menu_listener);
	bundle._menu_node = item_sptr;
	_item_arr.push_back(bundle);
	return bundle._menu_node;
}

void MPCSelListener::build_flat_menu()
{
	static char const* const title_0_arr [] = { "!!! Run-time error !!! Unknown mode", "Used params", "Free params" };
	// The menu is emptied before the items it lists are released.
	_menu.clear();
	_item_arr.clear();
	_title.set_label((_type == Type_USED || _type == Type_FREE) ? title_0_arr [_type] : title_0_arr [0]);
	_menu.push_back(_title);
	mppi::DspInterface* const dsp_ptr = _master_mgr_ptr->use_dsp_ptr();
	int const n = std::min(_mpc_mgr_ptr->get_nbr_params(), NBR_PARAMS_MAX);
	for (int p = 0; p < n && dsp_ptr != nullptr && p < dsp_ptr->get_nbr_param(); ++p)
	{
		if (!is_listed(p))
		{
			continue;
		}
		char txt [48 + 1] = {};
		dsp_ptr->get_param_ref(p).get_name(txt, sizeof(txt));
		std::string label(txt);
		int const src = _mpc_mgr_ptr->get_param_src(p);
		// A source out of range, such as -1, gets no bracketed name and leaves the label as the
		// bare parameter name.
		if (src >= 0 && src < mppi::MPCMidiSrcType::SrcType_NBR_ELT)
		{
			label += std::string("\t[") + mppi::MPCMidiSrcType::_long_name_0_arr [src] + "]";
		}
		basic::SharedPtr<pengui::MenuNodeInterface> node_sptr = make_param_item(p, label);
		if (node_sptr.get() != nullptr)
		{
			_menu.push_back(*node_sptr);
		}
	}
}

void MPCSelListener::build_tree_menu()
{
	_item_arr.clear();
	basic::SharedPtr<pengui::MenuList> root_sptr(new pengui::MenuList);
	ItemBundle root;
	root._menu_node = root_sptr;
	_item_arr.push_back(root);
	for (auto const& child_sptr : _name_tree.use_child_list())
	{
		add_tree_node(*root_sptr, *child_sptr);
	}
}

bool MPCSelListener::add_tree_node(pengui::MenuList& list, NameTreeMakerNode const& node)
{
	// Remembers the array's size on entry so that a folder listing nothing can be dropped again.
	size_t const mark = _item_arr.size();
	if (!node.is_dir())
	{
		int const p = node.get_index();
		if (!is_listed(p))
		{
			return false;
		}
		std::string const& name = node.get_name();
		basic::SharedPtr<pengui::MenuNodeInterface> node_sptr = make_param_item(p, name.empty() ? "Parameter" : name);
		if (node_sptr.get() == nullptr)
		{
			return false;
		}
		list.push_back(*node_sptr);
		return true;
	}
	basic::SharedPtr<pengui::MenuList> sub_sptr(new pengui::MenuList(node.get_name().c_str()));
	ItemBundle bundle;
	bundle._menu_node = sub_sptr;
	_item_arr.push_back(bundle);
	bool listed = false;
	for (auto const& child_sptr : node.use_child_list())
	{
		// The recursive call stands left of the || so that it runs for every child; the other way
		// round, siblings after the first listed one would be skipped.
		listed = add_tree_node(*sub_sptr, *child_sptr) || listed;
	}
	if (!listed)
	{
		// With 5 elements on entry, this folder took index 5 and its childless subfolders have
		// already removed themselves, so cutting back to 5 drops just this one.
		_item_arr.resize(mark);
		return false;
	}
	list.push_back(*sub_sptr);
	return true;
}
