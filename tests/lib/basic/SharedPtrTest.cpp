#include "basic/SharedPtr.h"

#include <gtest/gtest.h>

namespace
{

struct Base
{
	explicit Base(int& nbr_deleted) : _nbr_deleted(nbr_deleted) {}
	virtual ~Base() { ++_nbr_deleted; }
	int& _nbr_deleted;
};

struct Derived : Base
{
	using Base::Base;
};

TEST(basic_SharedPtr, the_last_of_three_holders_deletes_the_object_once)
{
	int nbr_deleted = 0;
	{
		basic::SharedPtr<Base> a(new Base(nbr_deleted));
		EXPECT_EQ(1, a.get_count());
		{
			basic::SharedPtr<Base> b(a);
			basic::SharedPtr<Base> c;
			c = b;
			EXPECT_EQ(3, a.get_count());
			EXPECT_EQ(a.get(), c.get());
		}
		EXPECT_EQ(0, nbr_deleted);
		EXPECT_EQ(1, a.get_count());
	}
	EXPECT_EQ(1, nbr_deleted);
}

TEST(basic_SharedPtr, an_empty_pointer_has_its_own_count)
{
	basic::SharedPtr<Base> a;
	EXPECT_FALSE(a);
	EXPECT_EQ(1, a.get_count());
	basic::SharedPtr<Base> b(a);
	EXPECT_EQ(2, a.get_count());

	// Assigning another empty pointer is assigning the same (null) object: nothing changes.
	basic::SharedPtr<Base> c;
	c = a;
	EXPECT_EQ(1, c.get_count());
	EXPECT_EQ(2, a.get_count());
}

TEST(basic_SharedPtr, assignment_releases_the_old_object_and_shares_the_new_one)
{
	int nbr_deleted = 0;
	basic::SharedPtr<Base> a(new Base(nbr_deleted));
	basic::SharedPtr<Base> b(new Derived(nbr_deleted));
	a = a;
	EXPECT_EQ(1, a.get_count());
	a = b;
	EXPECT_EQ(1, nbr_deleted);
	EXPECT_EQ(2, b.get_count());
	EXPECT_TRUE(a == b);

	// A holder of the derived type converts to one of the base type.
	basic::SharedPtr<Derived> d(new Derived(nbr_deleted));
	basic::SharedPtr<Base> e(d);
	EXPECT_EQ(2, d.get_count());
	a = d;
	EXPECT_EQ(3, d.get_count());
	EXPECT_EQ(1, b.get_count());
}

}  // namespace
