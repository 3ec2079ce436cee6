#include "synth/browser/NameTreeMakerNode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// The tree as one line: directories as name{children}, leaves as name=index.
std::string dump(NameTreeMakerNode const& node)
{
	std::string s;
	for (auto const& child_sptr : node.use_child_list())
	{
		if (!s.empty())
		{
			s += ",";
		}
		s += child_sptr->is_dir()
			? child_sptr->get_name() + "{" + dump(*child_sptr) + "}"
			: child_sptr->get_name() + "=" + std::to_string(child_sptr->get_index());
	}
	return s;
}

std::string build(std::vector<std::string> const& name_list)
{
	NameTreeMakerNode root;
	int index = 0;
	for (std::string const& name : name_list)
	{
		root.insert_elt(name, index++);
	}
	return dump(root);
}

TEST(NameTreeMakerNode, a_default_node_is_an_empty_directory)
{
	NameTreeMakerNode node;
	EXPECT_TRUE(node.is_dir());
	EXPECT_EQ(-1, node.get_index());
	EXPECT_EQ("", node.get_name());
	EXPECT_TRUE(node.use_child_list().empty());
	node.set_attrib("Gain", 4);
	EXPECT_FALSE(node.is_dir());
}

TEST(NameTreeMakerNode, compare_names_finds_the_shared_words)
{
	struct Case { char const* a; char const* b; int result; char const* prefix; };
	for (Case const& c : {
		Case { "Osc 1 Master Transp Fine", "Osc 1 Master Transp Coarse", 1, "Osc 1 Master Transp" },
		Case { "Osc 1 Gain", "Osc 1", 2, "Osc 1" },
		Case { "Osc 1", "Osc 1 Gain", 2, "Osc 1" },
		Case { "OSC 1 gain", "osc 1 Gain", 2, "OSC 1 gain" },
		// Inside a word: back to the last blank both have.
		Case { "Osc Gains", "Osc Gain", 1, "Osc" },
		Case { "Oscillator", "Osc", 0, "" },
		Case { "Band", "Osc", 0, "" },
		Case { "Osc1 Gain", "Osc2 Gain", 0, "" },
		// Any blank is a word boundary.
		Case { "Osc\t1", "Osc 2", 1, "Osc" },
		Case { "Osc 1", "Osc 1", 2, "Osc 1" } })
	{
		std::string prefix = "junk";
		EXPECT_EQ(c.result, NameTreeMakerNode::compare_names(c.a, c.b, prefix)) << c.a << " | " << c.b;
		EXPECT_EQ(c.prefix, prefix) << c.a << " | " << c.b;
	}
}

TEST(NameTreeMakerNode, names_are_grouped_by_their_leading_words)
{
	struct Case { std::vector<std::string> names; char const* tree; };
	for (Case const& c : {
		Case { {}, "" },
		Case { { "Tempo" }, "Tempo=0" },
		Case { { "Tempo", "Master" }, "Tempo=0,Master=1" },
		Case { { "Osc 1 Master Transp Coarse", "Osc 1 Master Transp Fine" },
		       "Osc 1 Master Transp{Coarse=0,Fine=1}" },
		// A further name goes down the directory it starts with.
		Case { { "Osc 1 Gain", "Osc 1 Pan", "Osc 1 Master Transp Coarse", "Osc 1 Master Transp Fine" },
		       "Osc 1{Gain=0,Pan=1,Master Transp{Coarse=2,Fine=3}}" },
		// A name sharing fewer words splits the directory.
		Case { { "Osc 1 Gain", "Osc 1 Pan", "Osc 2 Gain" }, "Osc{1{Gain=0,Pan=1},2 Gain=2}" },
		// Letter case alone makes no second directory; the new name spells it.
		Case { { "Band 1 Gain", "BAND 1 Pan" }, "BAND 1{Gain=0,Pan=1}" },
		// The directory ends at the word boundary, not inside the word.
		Case { { "Osc Gain", "Osc Gains" }, "Osc{Gain=0,Gains=1}" },
		// A name equal to a directory's whole name is a leaf without name.
		Case { { "Osc 1 Gain", "Osc 1 Pan", "Osc 1" }, "Osc 1{Gain=0,Pan=1,=2}" },
		// Empty names are leaves of their own, skipped by the comparison.
		Case { { "", "Gain", "" }, "=0,Gain=1,=2" },
		Case { { "Osc 1 Gain", "Band 1 Gain", "Osc 1 Pan" }, "Osc 1{Gain=0,Pan=2},Band 1 Gain=1" } })
	{
		EXPECT_EQ(c.tree, build(c.names)) << ::testing::PrintToString(c.names);
	}
}

}  // namespace
