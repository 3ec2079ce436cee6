#pragma once

#include "basic/SharedPtr.h"

#include <string>
#include <vector>

// A node of the tree that groups parameter names by their shared leading
// words, for the parameter selector menu. A leaf holds a parameter index; a
// directory (index below 0) holds the nodes whose names start with its own.
// A child's name is what is left after its parent's prefix.
class NameTreeMakerNode
{
public:
	typedef std::vector<basic::SharedPtr<NameTreeMakerNode> > ChildList;

	NameTreeMakerNode() = default;
	virtual ~NameTreeMakerNode() = default;

	void set_attrib(std::string const& name, int index);
	std::string const& get_name() const { return _name; }
	int get_index() const { return _index; }
	bool is_dir() const { return _index < 0; }
	ChildList& use_child_list() { return _child_list; }
	ChildList const& use_child_list() const { return _child_list; }

	void insert_elt(std::string const& name, int index);

	// Case-insensitive common word prefix of a (new name) and b: 2 when one
	// name is a whole-word start of the other (prefix: a's first k
	// characters), 1 when they share leading words only (prefix cut at the
	// last blank both have), 0 with nothing shared (prefix emptied).
	static int compare_names(std::string const& a, std::string const& b, std::string& prefix);

private:
	static std::string trim(std::string const& s);
	void append_leaf(std::string const& name, int index);

	std::string _name;
	int _index = -1;
	ChildList _child_list;
};
