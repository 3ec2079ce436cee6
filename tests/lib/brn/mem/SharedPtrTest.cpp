/*
 * Checks the holder count of a shared pointer and the moment its object is deleted. Copies add a
 * holder, while destruction, assignment and destroy_complete() remove one, and the object goes
 * with the last. Tracked reports each deletion through a counter owned by the test, so a leak
 * shows as 0 and a double deletion as 2.
 */
#include "brn/mem/SharedPtr.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using brn::mem::SharedPtr;

namespace
{

struct Tracked
{
	explicit Tracked(int& nbr_deleted) : _nbr_deleted(nbr_deleted) {}
	virtual ~Tracked() { ++_nbr_deleted; }
	// Refers to a variable of the test, which must outlive every pointer to the object.
	int& _nbr_deleted;
};

}  // namespace

TEST(SharedPtr, empty_pointer_has_no_count_and_frees_nothing)
{
	SharedPtr<Tracked> a(nullptr);
	EXPECT_EQ(0, a.get_count());
	SharedPtr<Tracked> b(a);
	SharedPtr<Tracked> c;
	c = a;
	EXPECT_FALSE(b);
	EXPECT_FALSE(c);
	c.destroy_complete();
	EXPECT_EQ(0, c.get_count());
}

TEST(SharedPtr, counts_copies_and_deletes_once_on_last_release)
{
	int nbr_deleted = 0;
	// The pointers themselves live on the heap so that they can be destroyed in a chosen order,
	// here with the first holder going first.
	auto* a = new SharedPtr<Tracked>(new Tracked(nbr_deleted));
	EXPECT_EQ(1, a->get_count());
	auto* b = new SharedPtr<Tracked>(*a);
	auto* c = new SharedPtr<Tracked>(*b);
	EXPECT_EQ(3, a->get_count());
	delete a;
	EXPECT_EQ(2, b->get_count());
	delete c;
	EXPECT_EQ(0, nbr_deleted);
	EXPECT_EQ(1, b->get_count());
	delete b;
	EXPECT_EQ(1, nbr_deleted);
}

TEST(SharedPtr, assigning_the_same_object_leaves_the_count)
{
	int nbr_deleted = 0;
	SharedPtr<Tracked> a(new Tracked(nbr_deleted));
	SharedPtr<Tracked> b(a);
	// Assignment to itself, then from another holder of the same object: releasing before taking
	// hold must not disturb the count in either case.
	a = a;
	a = b;
	EXPECT_EQ(2, a.get_count());
	EXPECT_EQ(0, nbr_deleted);
}

TEST(SharedPtr, assignment_releases_the_previous_object)
{
	int nbr_a = 0;
	int nbr_b = 0;
	SharedPtr<Tracked> a(new Tracked(nbr_a));
	SharedPtr<Tracked> b(new Tracked(nbr_b));
	a = b;
	EXPECT_EQ(1, nbr_a);
	EXPECT_EQ(0, nbr_b);
	EXPECT_EQ(2, b.get_count());
}

TEST(SharedPtr, explicit_release_then_destruction_releases_once)
{
	int nbr_deleted = 0;
	SharedPtr<Tracked> keep(new Tracked(nbr_deleted));
	{
		SharedPtr<Tracked> other(keep);
		// Leaves other empty, so its destructor at the end of the scope must not take away the
		// holder that keep still has.
		other.destroy_complete();
		EXPECT_FALSE(other);
		EXPECT_EQ(1, keep.get_count());
	}
	EXPECT_EQ(1, keep.get_count());
	EXPECT_EQ(0, nbr_deleted);
}

TEST(SharedPtr, copies_and_releases_across_threads_keep_the_count)
{
	int nbr_deleted = 0;
	{
		SharedPtr<Tracked> root(new Tracked(nbr_deleted));
		std::vector<std::thread> threads;
		for (int t = 0; t < 8; ++t)
		{
			threads.emplace_back([&root] {
				for (int i = 0; i < 5000; ++i)
				{
					// Each round adds two holders and drops both, 40000 rounds over the 8 threads.
					// A single lost update would leave the count different from 1 after the joins.
					SharedPtr<Tracked> a(root);
					SharedPtr<Tracked> b;
					b = a;
				}
			});
		}
		for (auto& t : threads)
		{
			t.join();
		}
		EXPECT_EQ(1, root.get_count());
		EXPECT_EQ(0, nbr_deleted);
	}
	EXPECT_EQ(1, nbr_deleted);
}
