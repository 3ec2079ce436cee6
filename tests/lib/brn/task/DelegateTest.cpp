/*
 * Checks a delegate that binds an object and one of its member functions, with or without a
 * reference parameter, and calls it through signal. Receivers record the calls, so the tests can
 * tell which member ran and how often. Copying, emptying and use as a map key are covered too.
 */
#include "brn/util/Delegate.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using brn::util::Delegate;

namespace
{

class Receiver
{
public:
	void tick() { ++ _nbr_ticks; }
	// A step of ten keeps this call apart from tick in the shared counter.
	void tock() { _nbr_ticks += 10; }
	void take(std::string& s) { _last = s; s += "!"; }
	void take_int(int& v) { _last = std::to_string(v); }

	int _nbr_ticks = 0;
	std::string _last;
};

}  // namespace

TEST(Delegate, empty_delegate_does_nothing_and_reset_empties)
{
	Delegate d;
	EXPECT_FALSE(d.is_set());
	// Signalling an empty delegate, with or without an argument, is allowed and has no effect.
	d.signal();
	int v = 3;
	d.signal(v);

	Receiver r;
	d.set<Receiver, &Receiver::tick>(r);
	EXPECT_TRUE(d.is_set());
	EXPECT_EQ(&r, d.get_receiver_ptr());
	// Only a binding with a parameter carries a type identity; without one it is null.
	EXPECT_EQ(nullptr, d.get_identity());
	d.reset();
	EXPECT_FALSE(d.is_set());
	d.signal();
	EXPECT_EQ(0, r._nbr_ticks);
}

TEST(Delegate, calls_the_bound_member_with_or_without_parameter)
{
	Receiver r;
	Delegate d_void;
	d_void.set<Receiver, &Receiver::tick>(r);
	d_void.signal();
	d_void.signal();
	EXPECT_EQ(2, r._nbr_ticks);

	Delegate d_param;
	d_param.set<Receiver, std::string, &Receiver::take>(r);
	EXPECT_EQ(&typeid(std::string), d_param.get_identity());
	std::string s = "hello";
	d_param.signal(s);
	EXPECT_EQ("hello", r._last);
	EXPECT_EQ("hello!", s);  // by reference
}

TEST(Delegate, a_copy_calls_the_same_member_of_the_same_object)
{
	Receiver r;
	Delegate d;
	d.set<Receiver, &Receiver::tock>(r);
	const Delegate copy(d);
	Delegate assigned;
	assigned = d;
	copy.signal();
	assigned.signal();
	// Both copies refer to r itself, so two calls of ten add up in one counter.
	EXPECT_EQ(20, r._nbr_ticks);
}

TEST(Delegate, orders_by_receiver_then_trampoline_ignoring_identity)
{
	// Elements of one array have a defined address order, which makes the receiver comparison
	// further down predictable.
	Receiver r_arr [2];
	Delegate a;
	a.set<Receiver, &Receiver::tick>(r_arr [0]);
	Delegate a_again;
	a_again.set<Receiver, &Receiver::tick>(r_arr [0]);
	EXPECT_FALSE(a < a_again);
	EXPECT_FALSE(a_again < a);

	Delegate other_member;
	other_member.set<Receiver, &Receiver::tock>(r_arr [0]);
	// Which member sorts first is not fixed, so the test asks only that exactly one direction
	// holds.
	EXPECT_TRUE((a < other_member) != (other_member < a));

	// Receivers compare first.
	Delegate b;
	b.set<Receiver, &Receiver::tick>(r_arr [1]);
	EXPECT_TRUE(a < b);
	EXPECT_TRUE(other_member < b);

	std::map<Delegate, int> key_map;
	key_map [a] = 1;
	// An equal binding finds the existing entry and replaces its 1 with 2.
	key_map [a_again] = 2;
	key_map [b] = 3;
	EXPECT_EQ(2u, key_map.size());
	EXPECT_EQ(2, key_map [a]);
}
