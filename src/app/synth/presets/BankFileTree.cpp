/*
 * Scans the root folder into a fresh pair of roots, turning exceptions into a logged -1.
 */
#include "synth/presets/BankFileTree.h"

#include "brn/zlog/LogMsg.h"
#include "pengui/TreeViewNode.h"

#include <exception>

int BankFileTree::rescan()
{
	try
	{
		const basic::SharedPtr<pengui::TreeViewNode> disp_sptr(new pengui::TreeViewNode);
		const basic::SharedPtr<BankFileNode> root_sptr(new BankFileNode(
			_expert_flag, BankFileNode::Type_DIR, disp_sptr, nullptr, _root_path, std::string(), 0, _info_rule));
		// Both roots are replaced only after the constructor, which scans every folder, has
		// returned.
		_root_sptr = root_sptr;
		_disp_root_sptr = disp_sptr;
	}
	catch (std::exception const& e)
	{
		BRN_ZLOG(brn::zlog::Debugger::Level_ERROR, "BankFileTree::rescan: %1%", e.what());
		return -1;
	}
	catch (...)
	{
		BRN_ZLOG(brn::zlog::Debugger::Level_ERROR, "BankFileTree::rescan: failed");
		return -1;
	}
	return 0;
}

int BankFileTree::set_root_and_rescan(std::string const& path)
{
	// The new path stays even when the rescan fails and the old tree remains.
	_root_path = path;
	return rescan();
}
