/*
 * Groups names into a tree by their shared leading words. insert_elt() takes the first child that
 * compare_names() matches, then either descends into it or puts a new directory in its place that
 * holds both.
 */
#include "synth/browser/NameTreeMakerNode.h"

#include <algorithm>
#include <cctype>

namespace
{

bool is_blank(char c)
{
	// The cast matters: isspace() is undefined for negative char values other than EOF.
	return std::isspace(static_cast<unsigned char>(c)) != 0;
}

bool same_ci(char a, char b)
{
	return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
}

}  // namespace

void NameTreeMakerNode::set_attrib(std::string const& name, int index)
{
	_name = name;
	_index = index;
}

std::string NameTreeMakerNode::trim(std::string const& s)
{
	static char const blank_0 [] = " \n\t\b\v";
	std::string::size_type const first = s.find_first_not_of(blank_0);
	if (first == std::string::npos)
	{
		return std::string();
	}
	std::string::size_type const last = s.find_last_not_of(blank_0);
	return s.substr(first, last - first + 1);
}

void NameTreeMakerNode::append_leaf(std::string const& name, int index)
{
	basic::SharedPtr<NameTreeMakerNode> leaf_sptr(new NameTreeMakerNode);
	leaf_sptr->set_attrib(name, index);
	_child_list.push_back(leaf_sptr);
}

int NameTreeMakerNode::compare_names(std::string const& a, std::string const& b, std::string& prefix)
{
	prefix.clear();
	std::string::size_type const len = std::min(a.size(), b.size());
	std::string::size_type k = 0;
	while (k < len && same_ci(a [k], b [k]))
	{
		++k;
	}
	if (k == 0)
	{
		return 0;
	}
	bool const a_ends = (k == a.size() || is_blank(a [k]));
	bool const b_ends = (k == b.size() || is_blank(b [k]));
	// "Osc" against "Osc 1" stops at k = 3 with one name ended and the other at a blank, giving 2;
	// "Oscar" fails, as 'a' is no blank.
	if (k == len && a_ends && b_ends)
	{
		prefix = a.substr(0, k);
		return 2;
	}
	// Walks back to a blank both names have: "Filter 1 Reso" and "Filter 1 Freq" differ at k = 9,
	// and j = 8 gives "Filter 1". The len - 1 bound keeps the index inside the shorter name.
	for (std::string::size_type j = std::min(k, len - 1); j >= 1; --j)
	{
		if (is_blank(a [j]) && is_blank(b [j]))
		{
			prefix = a.substr(0, j);
			return 1;
		}
	}
	return 0;
}

void NameTreeMakerNode::insert_elt(std::string const& name, int index)
{
	if (name.empty() || _child_list.empty())
	{
		append_leaf(name, index);
		return;
	}
	std::string prefix;
	int result = 0;
	ChildList::iterator it = _child_list.begin();
	for (; it != _child_list.end(); ++it)
	{
		// Children left without a name, being equal to their directory's prefix, cannot match.
		if (!(*it)->get_name().empty())
		{
			result = compare_names(name, (*it)->get_name(), prefix);
			if (result > 0)
			{
				break;
			}
		}
	}
	if (it == _child_list.end())
	{
		append_leaf(name, index);
		return;
	}
	std::string const rest = trim(name.substr(prefix.size()));
	basic::SharedPtr<NameTreeMakerNode> child_sptr = *it;
	if (child_sptr->is_dir() && result == 2)
	{
		child_sptr->insert_elt(rest, index);
		return;
	}
	basic::SharedPtr<NameTreeMakerNode> dir_sptr(new NameTreeMakerNode);
	dir_sptr->set_attrib(prefix, -1);
	// The prefix length fits the child too, as both names agree over it apart from case. "Filter 1
	// Freq" becomes "Freq" under "Filter 1", followed by the new leaf "Reso".
	child_sptr->_name = trim(child_sptr->_name.substr(prefix.size()));
	dir_sptr->_child_list.push_back(child_sptr);
	dir_sptr->append_leaf(rest, index);
	*it = dir_sptr;
}
