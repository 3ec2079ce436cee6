#pragma once

#include "basic/SharedPtr.h"

#include <string>
#include <vector>

namespace pengui
{

// A labelled node of the tree shown by TreeView. Children are owned through
// shared pointers, in display order; the application fills the list itself.
class TreeViewNode
{
public:
	using ChildList = std::vector<basic::SharedPtr<TreeViewNode>>;

	TreeViewNode() = default;
	virtual ~TreeViewNode();

	void set_text(char const* text_0) { _text = text_0; }
	std::string const& get_text() const { return _text; }
	// 0xRRGGBB
	void set_color(long color) { _color = color; }
	long get_color() const { return _color; }
	void select(bool flag) { _selected_flag = flag; }
	bool is_selected() const { return _selected_flag; }
	void expand(bool flag) { _expanded_flag = flag; }
	bool is_expanded() const { return _expanded_flag; }
	// The application's own record; never owned nor read here.
	void set_custom_ptr(void* ptr) { _custom_ptr = ptr; }
	void* get_custom_ptr() const { return _custom_ptr; }
	ChildList& use_child_list() { return _child_list; }
	ChildList const& use_child_list() const { return _child_list; }

	// The node and every node below it, folded or not; nothing is refreshed.
	void select_rec(bool flag);
	void expand_rec(bool flag);
	void set_color_rec(long color);

private:
	template <class F>
	void visit(F const& fnc);

	std::string _text;
	ChildList _child_list;
	void* _custom_ptr = nullptr;
	long _color = 0x808080;
	bool _selected_flag = false;
	bool _expanded_flag = false;
};

}  // namespace pengui
