#pragma once

#include "synth/browser/NameTreeMakerNode.h"

#include "basic/SharedPtr.h"
#include "pengui/DefaultEventListener.h"
#include "pengui/MenuDelimiter.h"
#include "pengui/MenuList.h"

#include <vector>

namespace mppi
{
class HPMasterMgr;
class MCGroupMgr;
class MCSelMenuListener;
class MPCMgrInterface;
}

namespace pengui
{
class MenuNodeInterface;
}

// The parameter selector button of the MIDI mapping panel: a click pops up
// the parameters of its type, flat while few are listed, else grouped by
// the name tree; choosing one selects its MIDI-control group.
class MPCSelListener : public pengui::DefaultEventListener
{
public:
	enum Type
	{
		Type_ALL = 0,
		Type_USED = 1,
		Type_FREE = 2
	};

	// Above this many used parameters the menu is the name tree.
	static constexpr int FLAT_MAX = 50;
	static constexpr int NBR_PARAMS_MAX = 1216;

	class ItemBundle
	{
	public:
		basic::SharedPtr<pengui::MenuNodeInterface> _menu_node;
		basic::SharedPtr<mppi::MCSelMenuListener> _menu_listener;
	};

	explicit MPCSelListener(Type type);
	~MPCSelListener() override;
	MPCSelListener(MPCSelListener const&) = delete;
	MPCSelListener& operator=(MPCSelListener const&) = delete;

	void init(mppi::MPCMgrInterface& mpc_mgr, mppi::HPMasterMgr& master_mgr);
	void send_custom_event(long code, void* data_ptr) override;
	void open_menu();

	NameTreeMakerNode const& use_name_tree() const { return _name_tree; }
	// The list popped up last: the flat menu or the tree's root; null
	// before the first opening.
	pengui::MenuList* use_shown_menu() const { return _shown_ptr; }

private:
	void build_param_tree();
	bool is_listed(int param) const;
	int count_used() const;
	void build_flat_menu();
	void build_tree_menu();
	// Appends node's menu to list; false, with nothing appended and the
	// item array as before, when node lists no parameter.
	bool add_tree_node(pengui::MenuList& list, NameTreeMakerNode const& node);
	// The item of a parameter, checked and bound to its group; null when
	// the parameter has no group.
	basic::SharedPtr<pengui::MenuNodeInterface> make_param_item(int param, std::string const& label);
	mppi::MCGroupMgr* find_group(int param) const;

	mppi::MPCMgrInterface* _mpc_mgr_ptr = nullptr;
	mppi::HPMasterMgr* _master_mgr_ptr = nullptr;
	pengui::MenuList _menu;
	pengui::MenuDelimiter _title;
	std::vector<ItemBundle> _item_arr;
	Type _type;
	NameTreeMakerNode _name_tree;
	pengui::MenuList* _shown_ptr = nullptr;
};
