/*
 * Keeps three things in step: the tree of bank files, the view that draws it and the selection
 * that loading works from. Each drawn line carries a pointer back to its BankFileNode, through
 * which presses and unfolding reach the bank data; a bank not yet cached is scanned at that
 * moment. A press stores the selection in _sel, _bank_path and _preset_nbr, then loads it when the
 * basic level or a double press asks for it. rescan() runs read_look, _tree.rescan and apply_look
 * in that order, and only on success passes the new tree to the view.
 */
#include "synth/browser/BrowserTreeListener.h"

#include "synth/browser/TextBoxMulti.h"

#include "basic/str_fnc.h"
#include "mppi/host/BankManager.h"
#include "mppi/host/ProgramSlot.h"
#include "pengui/MacRoman.h"
#include "pengui/MouseClick.h"
#include "pengui/TextBox.h"
#include "pengui/TreeView.h"
#include "pengui/TreeViewNode.h"
#include "sys/FileOp.h"

#include <vector>

namespace
{

enum TreeWalk
{
	TreeWalk_DOWN,
	TreeWalk_SKIP,
	TreeWalk_STOP
};

// Depth first from root_ptr, last child first: visit tells whether to go on
// below the node, past it, or to stop at it. The node stopped at, if any.
template <class Node, class Visit>
Node* walk_bank_tree(Node* root_ptr, Visit visit)
{
	std::vector<Node*> stack;
	if (root_ptr != nullptr)
	{
		stack.push_back(root_ptr);
	}
	while (! stack.empty())
	{
		Node& node = *stack.back();
		stack.pop_back();
		const TreeWalk walk = visit(node);
		if (walk == TreeWalk_STOP)
		{
			return &node;
		}
		if (walk == TreeWalk_DOWN)
		{
			// The child list is read after the visit, so children added by a scan_bank during the
			// visit are walked too.
			for (BankFileNode::NodeSPtr const& child_sptr : node.use_child_list())
			{
				stack.push_back(child_sptr.get());
			}
		}
	}
	return nullptr;
}

}  // namespace

void BrowserTreeListener::set_tree_view(pengui::TreeView& tree_view, std::string const& default_root)
{
	_tree_view_ptr = &tree_view;
	// From here on get_root() returns the default folder and is_root_set() is true, as if it had
	// been chosen.
	if (_root.empty())
	{
		_root = default_root;
	}
	_tree.set_root_and_rescan(_root);
	_tree_view_ptr->set_tree(_tree.use_disp_root());
}

int BrowserTreeListener::rescan()
{
	const int ret = rescan_keeping_look();
	// On failure the view and the root box keep what they show.
	if (ret == 0)
	{
		update_tree_view_after_rescan();
	}
	return ret;
}

int BrowserTreeListener::set_root_and_rescan(std::string const& path)
{
	// Both copies must change before the scan: the tree scans from its own path, while _root feeds
	// the root box. _root stays at the new path even if the scan fails.
	_root = path;
	_tree.set_root_path(path);
	return rescan();
}

// A selection whose line is gone is dropped: the load and save buttons act
// on what the tree shows.
int BrowserTreeListener::rescan_keeping_look()
{
	// Taken first, and as names rather than node pointers, because the scan replaces the nodes.
	const Look look = read_look();
	const int ret = _tree.rescan();
	if (ret == 0)
	{
		apply_look(look);
	}
	return ret;
}

BrowserTreeListener::Look BrowserTreeListener::read_look() const
{
	Look look;
	if (_sel == Sel_BANK || _sel == Sel_PRESET)
	{
		look._sel_bank = _bank_path;
		look._sel_preset = (_sel == Sel_PRESET) ? _preset_nbr : -1;
	}
	BankFileNode const* const root_ptr = _tree.use_root();
	walk_bank_tree(root_ptr, [&look] (BankFileNode const& node)
	{
		pengui::TreeViewNode const& disp = node.use_disp_node();
		// Folders are noted when folded and banks when open; a line in neither set keeps the state
		// the new tree gives it.
		if (node.is_dir() && ! disp.is_expanded())
		{
			look._folded_dir_set.insert(node.get_name());
		}
		else if (node.is_bank() && disp.is_expanded())
		{
			look._open_bank_set.insert(node.get_name());
		}
		// Kept apart from the selection itself: a second single press hides the highlight while
		// _sel stays set.
		if (disp.is_selected() && ! node.is_dir())
		{
			look._sel_shown_flag = true;
		}
		return TreeWalk_DOWN;
	});
	return look;
}

void BrowserTreeListener::apply_look(Look const& look)
{
	walk_bank_tree(_tree.use_root(), [this, &look] (BankFileNode& node)
	{
		if (node.is_dir() && look._folded_dir_set.count(node.get_name()) > 0)
		{
			node.use_disp_node().expand(false);
		}
		else if (node.is_bank() && _expert_flag && look._open_bank_set.count(node.get_name()) > 0)
		{
			if (! node.is_data_cached())
			{
				node.scan_bank();
			}
			node.use_disp_node().expand(true);
		}
		return TreeWalk_DOWN;
	});
	if (look._sel_bank.empty())
	{
		return;
	}
	BankFileNode* const bank_ptr = find_bank(look._sel_bank);
	BankFileNode* line_ptr = bank_ptr;
	if (bank_ptr != nullptr && look._sel_preset >= 0)
	{
		// Finding the bank is not enough for a program: if the one of index 5 was selected and the
		// file now has none of that index, or the level is basic, no line is found and the
		// selection is cleared.
		line_ptr = nullptr;
		if (_expert_flag && bank_ptr->is_valid_bank())
		{
			for (BankFileNode::NodeSPtr const& child_sptr : bank_ptr->use_child_list())
			{
				if (child_sptr->get_preset_index() == look._sel_preset)
				{
					line_ptr = child_sptr.get();
				}
			}
		}
	}
	if (line_ptr == nullptr)
	{
		_sel = Sel_NONE;
		_bank_path.clear();
		_preset_nbr = -1;
		return;
	}
	line_ptr->use_disp_node().select(look._sel_shown_flag);
}

BankFileNode* BrowserTreeListener::find_bank(std::string const& path) const
{
	return walk_bank_tree(_tree.use_root(), [&path] (BankFileNode const& node)
	{
		return (node.is_bank() && node.get_name() == path) ? TreeWalk_STOP
			: node.is_dir() ? TreeWalk_DOWN : TreeWalk_SKIP;
	});
}

int BrowserTreeListener::set_root_no_rescan(std::string const& path)
{
	// The tree keeps its own path until set_tree_view hands it _root.
	_root = path;
	return 0;
}

void BrowserTreeListener::set_ui_level_expert(bool expert_flag)
{
	// Set before the rescan, as apply_look reads it: going to the basic level unfolds no bank
	// again and drops a program selection.
	_expert_flag = expert_flag;
	_tree.set_ui_level_expert(expert_flag);
	rescan();
}

void BrowserTreeListener::update_tree_view_after_rescan()
{
	if (_tree_view_ptr != nullptr)
	{
		_tree_view_ptr->set_tree(_tree.use_disp_root());
	}
	if (_root_tb_ptr != nullptr)
	{
		update_tree_name_display();
	}
}

void BrowserTreeListener::update_tree_name_display()
{
	if (_root_tb_ptr == nullptr)
	{
		return;
	}
	const char separators[] = { sys::FileOp::FILE_DELIMITER, sys::FileOp::FILE_DELIMITER_ALT, '\0' };
	// The folder's UTF-8 in the editor's characters first: the cut counts them.
	const std::string text = basic::compact_string_for_display(pengui::MacRoman::from_system(_root), _root_tb_max_len,
	                                                           separators);
	_root_tb_ptr->set_text(text.c_str());
	_root_tb_ptr->refresh_display();
}

void BrowserTreeListener::clear_tree_selection()
{
	const basic::SharedPtr<pengui::TreeViewNode> disp_root = _tree.use_disp_root();
	if (disp_root)
	{
		disp_root->select_rec(false);
	}
}

void BrowserTreeListener::set_root_tb(pengui::TextBox& tb, int max_len)
{
	_root_tb_ptr = &tb;
	_root_tb_max_len = max_len;
}

void BrowserTreeListener::do_click_on_line(pengui::TreeViewNode& node, long /*pos*/, pengui::MouseClick const& click)
{
	BankFileNode* const bfn_ptr = static_cast<BankFileNode*>(node.get_custom_ptr());
	if (bfn_ptr == nullptr || click.get_state() == pengui::MouseClick::MouseState_RELEASED)
	{
		return;
	}
	BankFileNode& bfn = *bfn_ptr;
	std::string name;
	std::string author;
	std::string notes;
	// A press on a folder leaves the selection alone and blanks the info displays, the three
	// strings being still empty.
	if (! bfn.is_dir())
	{
		const bool dbl_flag = (click.get_dbl_click() != pengui::MouseClick::MouseState_RELEASED);
		// A second single press on a selected line shows it unselected.
		const bool show_flag = ! (node.is_selected() && ! dbl_flag);
		// Comes after show_flag is worked out, since this also unselects the pressed line.
		clear_tree_selection();
		node.select(show_flag);

		bool rebuild_flag = false;
		if (bfn.is_bank() && ! bfn.is_data_cached())
		{
			bfn.scan_bank();
			rebuild_flag = true;
		}
		if (bfn.is_bank())
		{
			// _preset_nbr is not touched here, so it means something only with Sel_PRESET. The
			// displayed name stays empty too, a bank node's name being its path.
			_sel = Sel_BANK;
			_bank_path = bfn.get_name();
		}
		else
		{
			_sel = Sel_PRESET;
			_bank_path = bfn.use_parent()->get_name();
			_preset_nbr = bfn.get_preset_index();
			name = bfn.get_name();
		}
		author = bfn.get_author();
		notes = bfn.get_notes();
		if (dbl_flag || ! _expert_flag)
		{
			// load_selection takes the path and program number from the members set just above.
			load_selection(bfn);
		}
		if (_tree_view_ptr != nullptr)
		{
			_tree_view_ptr->refresh_display(rebuild_flag);
		}
	}
	show_info(name, author, notes);
}

void BrowserTreeListener::load_selection(BankFileNode& bfn)
{
	if (bfn.is_bank())
	{
		if (! bfn.is_valid_bank())
		{
			return;
		}
		mppi::BankManager bank;
		if (load_bank_from_file(bank, _bank_path) == 0)
		{
			do_load_bank(bank, true);
		}
	}
	else if (_preset_nbr >= 0)
	{
		mppi::BankManager bank;
		if (load_bank_from_file(bank, _bank_path) == 0)
		{
			do_load_preset(bank, _preset_nbr, false);
		}
	}
}

void BrowserTreeListener::show_program_info(mppi::ProgramSlot const& program,
                                            std::vector<mppi::ProgramSlot const*> const& source_arr)
{
	std::string author;
	std::string notes;
	// With sources whose authors read as empty, X and Y, the loop stops at the second and X is
	// shown.
	for (mppi::ProgramSlot const* source_ptr : source_arr)
	{
		BankFileNode::read_prog_info(_info_parser, _tree.get_info_rule(), *source_ptr, author, notes);
		if (! author.empty())
		{
			break;
		}
	}
	std::string own_author;
	// Read into a string of its own so that the source's author survives; it is shown only if no
	// source names one.
	BankFileNode::read_prog_info(_info_parser, _tree.get_info_rule(), program, own_author, notes);
	show_info(program.get_name(), author.empty() ? own_author : author, notes);
}

void BrowserTreeListener::show_info(std::string const& name, std::string const& author, std::string const& notes)
{
	if (_name_tb_ptr != nullptr)
	{
		_name_tb_ptr->set_text(name.c_str());
		_name_tb_ptr->refresh_display();
	}
	if (_author_tb_ptr != nullptr)
	{
		_author_tb_ptr->set_text(author.c_str());
		_author_tb_ptr->refresh_display();
	}
	if (_notes_tbm_ptr != nullptr)
	{
		_notes_tbm_ptr->set_text(notes.c_str());
		_notes_tbm_ptr->refresh_display();
	}
}

void BrowserTreeListener::do_toggle_folding_pre(pengui::TreeViewNode& node, long /*pos*/,
                                                pengui::MouseClick const& /*click*/, bool new_flag)
{
	BankFileNode* const bfn_ptr = static_cast<BankFileNode*>(node.get_custom_ptr());
	// Only a first unfolding needs work: the bank has to be scanned before its line opens.
	// Folding, folders and cached banks return here.
	if (! new_flag || bfn_ptr == nullptr || ! bfn_ptr->is_bank() || bfn_ptr->is_data_cached())
	{
		return;
	}
	bfn_ptr->scan_bank();
	if (_tree_view_ptr != nullptr)
	{
		_tree_view_ptr->refresh_display(true);
	}
}

int BrowserTreeListener::do_key_pressed(pengui::KeyPressed& /*msg*/)
{
	return 0;
}
