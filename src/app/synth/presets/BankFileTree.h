#pragma once

#include "synth/presets/BankFileNode.h"

#include "basic/SharedPtr.h"

#include <string>

// The preset browser's tree below its root folder. Every rescan builds a
// whole new tree; a rebuild that fails keeps the previous one. Main thread.
class BankFileTree
{
public:
	BankFileTree() = default;
	virtual ~BankFileTree() = default;

	BankFileTree(BankFileTree const&) = delete;
	BankFileTree& operator=(BankFileTree const&) = delete;

	// 0, or -1 when the new tree could not be built.
	int rescan();
	int set_root_and_rescan(std::string const& path);
	// Takes effect at the next rescan.
	void set_root_path(std::string const& path) { _root_path = path; }
	std::string const& get_root_path() const { return _root_path; }
	// Takes effect at the next rescan.
	void set_ui_level_expert(bool expert_flag) { _expert_flag = expert_flag; }
	bool is_ui_level_expert() const { return _expert_flag; }
	// How the programs' information is read; takes effect at the next rescan.
	void set_info_rule(BankFileNode::InfoRule const& rule) { _info_rule = rule; }
	BankFileNode::InfoRule const& get_info_rule() const { return _info_rule; }

	BankFileNode* use_root() const { return _root_sptr.get(); }
	basic::SharedPtr<pengui::TreeViewNode> use_disp_root() const { return _disp_root_sptr; }

private:
	std::string _root_path;
	basic::SharedPtr<BankFileNode> _root_sptr;
	basic::SharedPtr<pengui::TreeViewNode> _disp_root_sptr;
	BankFileNode::InfoRule _info_rule = BankFileNode::_info_rule_first;
	bool _expert_flag = false;
};
