/*
 * These tests build small trees of ConfKeyMulti nodes and ConfKeyData leaves and address them
 * through paths whose parts are split by a slash or a backslash. They pin down how a path is
 * walked, created on demand, tested for uniqueness and split, and which malformed paths throw.
 * Failures are checked by their exact text, so rewording a message breaks a test. The later cases
 * check that copies share nothing with their source, and that assignment takes over the children
 * only.
 */
#include "basic/ConfKeyContentMulti.h"
#include "basic/ConfKeyContentString.h"
#include "basic/ConfKeyData.h"
#include "basic/ConfKeyMulti.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace basic;

namespace
{

// A malformed path gives this text whichever public call received it, since the tests meet it
// through walk_key_tree, is_key_existing and split_key_path_last alike.
std::string const invalid_path = "basic::ConfKeyMulti::split_key_path_first() : Invalid key path.";

// Only std::runtime_error is turned into text; another exception type escapes and fails the test.
// The fallback text matches no expected message, so a call that does not throw fails the
// comparison.
template <class F>
std::string thrown_text(F f)
{
	try
	{
		f();
	}
	catch (std::runtime_error const& e)
	{
		return e.what();
	}
	return "(nothing thrown)";
}

bool is_multi(ConfKeyInterface const& key)
{
	return dynamic_cast<ConfKeyMulti const*>(&key) != nullptr;
}

}  // namespace

TEST(ConfKeyInterface, names_and_comments)
{
	EXPECT_EQ("Midi_In_1_2", ConfKeyInterface::mangle_name("Midi In 1/2"));
	// The literal is split because "\xffb" would be read as one longer hex escape. Each of the two
	// non-ASCII bytes becomes its own underscore.
	EXPECT_EQ("a__b", ConfKeyInterface::mangle_name("a\x80\xff" "b"));
	// An empty name passes here, although an empty part within a path is refused further down.
	EXPECT_TRUE(ConfKeyInterface::check_name(""));
	EXPECT_FALSE(ConfKeyInterface::check_name("a\\b"));

	EXPECT_EQ("basic::ConfKeyInterface::check_name_throw() : Invalid name.",
		thrown_text([] { ConfKeyData k("a/b"); }));
	ConfKeyMulti m("ok");
	EXPECT_THROW(m.set_name("x\\y"), std::runtime_error);

	ConfKeyData d("k");
	// Only the line feed turns into a space; the carriage return is kept.
	d.set_comment("a\nb\rc");
	EXPECT_EQ("a b\rc", d.get_comment());
}

TEST(ConfKeyMulti, find_index_by_kind_and_start)
{
	ConfKeyMulti root("r");
	EXPECT_EQ(-1, root.find_index("a", 0));
	root.push_back(ConfKeyData("a", "1"));
	root.push_back(ConfKeyMulti("b"));
	root.push_back(ConfKeyMulti("a"));
	EXPECT_EQ(0, root.find_index("a", 0));
	// The second argument is the index where the search starts, so the leaf at 0 is skipped and
	// the node at 2 is found. A start beyond the last key gives -1.
	EXPECT_EQ(2, root.find_index("a", 1));
	EXPECT_EQ(-1, root.find_index("a", 5));
	EXPECT_EQ(0, root.find_index_data("a"));
	EXPECT_EQ(2, root.find_index_multi("a"));
	EXPECT_EQ(-1, root.find_index_data("b"));
	EXPECT_EQ("basic::ConfKeyMulti::find_index_throw() : Key not found.",
		thrown_text([&] { root.find_index_throw("zz"); }));
}

TEST(ConfKeyMulti, add_unique_replaces_the_first_of_a_name_in_place)
{
	ConfKeyMulti root("r");
	root.push_back(ConfKeyData("x"));
	root.push_back(ConfKeyData("y"));
	root.push_back(ConfKeyMulti("a"));
	// The replacement ignores the kind of key: the node at index 2 becomes a leaf and the count
	// stays 3.
	root.add_unique(ConfKeyData("a", "v"));
	ASSERT_EQ(3, root.get_nbr_keys());
	EXPECT_FALSE(is_multi(root[2]));
	EXPECT_EQ("v", root.get_key_str("a"));
	root.add_unique(ConfKeyData("z", "w"));
	EXPECT_EQ(4, root.get_nbr_keys());
}

TEST(ConfKeyMulti, set_key_str_builds_and_reuses_the_path)
{
	ConfKeyMulti root("r");
	root.set_key_str("a/b/c", "1");
	ASSERT_EQ(1, root.get_nbr_keys());
	EXPECT_TRUE(is_multi(root.use_key("a")));
	EXPECT_TRUE(is_multi(root.use_key("a/b")));
	EXPECT_EQ("1", root.get_key_str("a/b/c"));
	root.set_key_str("a\\b\\c", "2");
	EXPECT_EQ("2", root.get_key_str("a/b/c"));
	// The count is still 1, so the second call changed the existing leaf instead of adding
	// another.
	EXPECT_EQ(1, static_cast<ConfKeyMulti&>(root.use_key("a/b")).get_nbr_keys());

	ConfKeyMulti other("o");
	other.push_back(ConfKeyData("z"));
	other.push_back(ConfKeyData("a", "old"));
	// The leaf "a" stands where the path needs a node, so a node takes its index and the value
	// "old" is lost.
	other.set_key_str("a/b", "x");
	ASSERT_EQ(2, other.get_nbr_keys());
	EXPECT_TRUE(is_multi(other[1]));
	EXPECT_EQ("x", other.get_key_str("a/b"));
}

TEST(ConfKeyMulti, paths_walk_and_fail_as_documented)
{
	ConfKeyMulti root("r");
	root.set_key_str("a/b", "1");
	root.push_back(ConfKeyData("d", "2"));
	ConfKeyContentMulti list;
	list.push_back(ConfKeyContentString("x"));
	root.push_back(ConfKeyData("l", list));

	EXPECT_EQ(&root.use_key("a"), root.walk_key_tree("a/"));
	EXPECT_EQ(invalid_path, thrown_text([&] { root.walk_key_tree("a//b"); }));
	// The walk stops at the missing "m" and returns null before it reaches the empty part. The
	// leaf "d" below ends it in the same way, as it has no children.
	EXPECT_EQ(nullptr, root.walk_key_tree("m//b"));
	EXPECT_EQ(nullptr, root.walk_key_tree("d//b"));
	EXPECT_EQ(invalid_path, thrown_text([&] { root.is_key_existing("/a"); }));
	EXPECT_EQ(invalid_path, thrown_text([&] { root.is_key_existing(""); }));
	EXPECT_EQ("basic::ConfKeyMulti::use_key() : Key doesn't exist.", thrown_text([&] { root.use_key("q"); }));

	// A node, a list and a missing key all read as an empty string, so a caller cannot tell them
	// from an empty value.
	EXPECT_EQ("", root.get_key_str("a"));
	EXPECT_EQ("", root.get_key_str("l"));
	EXPECT_EQ("", root.get_key_str("missing"));
	EXPECT_EQ("2", root.get_key_str("d"));
}

TEST(ConfKeyMulti, uniqueness_of_paths)
{
	ConfKeyMulti root("r");
	// A path that leads nowhere counts as unique.
	EXPECT_TRUE(root.is_key_unique("a/b"));
	root.push_back(ConfKeyMulti("a"));
	root.push_back(ConfKeyData("a"));
	EXPECT_FALSE(root.is_key_unique("a/b"));

	ConfKeyMulti deep("r");
	deep.set_key_str("a/b", "1");
	static_cast<ConfKeyMulti&>(deep.use_key("a")).push_back(ConfKeyData("b"));
	EXPECT_FALSE(deep.is_key_unique("a/b"));
	// Only names along the path count: the two "b" keys below "a" don't make "a" itself ambiguous.
	EXPECT_TRUE(deep.is_key_unique("a"));
}

TEST(ConfKeyMulti, split_key_path_last)
{
	std::string head;
	std::string last;
	ConfKeyMulti::split_key_path_last(head, last, "a/b/c");
	EXPECT_EQ("a/b", head);
	EXPECT_EQ("c", last);
	// Without a separator the head is emptied, so "a/b" from the previous call does not linger.
	ConfKeyMulti::split_key_path_last(head, last, "abc");
	EXPECT_EQ("", head);
	EXPECT_EQ("abc", last);
	// A trailing separator is refused here, whereas walk_key_tree accepts "a/".
	EXPECT_EQ(invalid_path, thrown_text([&] { ConfKeyMulti::split_key_path_last(head, last, "a/"); }));
}

TEST(ConfKeyMulti, copies_are_deep_and_assignment_keeps_the_own_name)
{
	ConfKeyMulti a("a");
	a.set_comment("ca");
	a.set_key_str("x/y", "1");
	ConfKeyMulti copy(a);
	a.set_key_str("x/y", "2");
	EXPECT_EQ("1", copy.get_key_str("x/y"));
	EXPECT_EQ("ca", copy.get_comment());

	ConfKeyMulti b("b");
	b.set_comment("cb");
	b.push_back(ConfKeyData("old"));
	// The old child goes and the children of a are copied in, but b keeps its own name and
	// comment.
	b = a;
	EXPECT_EQ("b", b.get_name());
	EXPECT_EQ("cb", b.get_comment());
	EXPECT_EQ(1, b.get_nbr_keys());
	EXPECT_EQ("2", b.get_key_str("x/y"));

	ConfKeyContentMulti l1;
	l1.push_back(ConfKeyContentString("p"));
	ConfKeyContentMulti l2;
	l2 = l1;
	l1.clear();
	EXPECT_EQ(1, l2.get_nbr_contents());
	l2.remove(0);
	EXPECT_EQ(0, l2.get_nbr_contents());
}
