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

// A reset holds the new object alone, as assigning a new holder of it does:
// the old object goes when this was its last holder, and stays with its other
// holders otherwise.
TEST(basic_SharedPtr, reset_holds_the_new_object_alone_and_releases_the_old_one)
{
	int nbr_deleted = 0;
	basic::SharedPtr<Base> empty;
	empty.reset(new Derived(nbr_deleted));
	EXPECT_TRUE(empty);
	EXPECT_EQ(1, empty.get_count());

	basic::SharedPtr<Base> alone(new Base(nbr_deleted));
	Base* const fresh = new Base(nbr_deleted);
	alone.reset(fresh);
	EXPECT_EQ(1, nbr_deleted);
	EXPECT_EQ(fresh, alone.get());
	EXPECT_EQ(1, alone.get_count());
	alone.reset(fresh);
	EXPECT_EQ(1, nbr_deleted);
	EXPECT_EQ(fresh, alone.get());

	basic::SharedPtr<Base> shared(new Base(nbr_deleted));
	basic::SharedPtr<Base> other(shared);
	shared.reset(new Base(nbr_deleted));
	EXPECT_EQ(1, nbr_deleted);
	EXPECT_EQ(1, shared.get_count());
	EXPECT_EQ(1, other.get_count());
	EXPECT_FALSE(shared == other);
	other.reset(nullptr);
	EXPECT_EQ(2, nbr_deleted);
	EXPECT_FALSE(other);
	EXPECT_EQ(1, other.get_count());
}

}  // namespace
