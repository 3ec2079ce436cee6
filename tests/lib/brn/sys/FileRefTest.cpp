/*
 * Checks what a FileRef reports about an object on disk, how references compare, and how they
 * behave once the object is gone. The tests create files in a temporary folder, get references
 * through make(), and in part change the disk behind them to see what the reference still says. A
 * description is kept until update_info() or a copy, so the order of disk changes and queries
 * matters.
 */
#include "brn/sys/FileRef.h"

#include "brn/sys/FileRefFactory.h"
#include "brn/util/FileDescriptor.h"
#include "lib/brn/sys/FileTestEnv.h"

#include <gtest/gtest.h>

#include <ctime>
#include <map>
#include <stdexcept>

using brn::sys::FileRef;
using brn::sys::FileRefFactory;
using brn::sys::FileRefSPtr;
using namespace file_test;

class FileRefTest : public ::testing::Test
{
protected:
	FileRefSPtr make(std::string const& name)
	{
		const FileRefSPtr ref = FileRefFactory::from_utf8_path(_dir.file(name));
		EXPECT_TRUE(ref) << name;
		return ref;
	}

	LogToStdout _log;
	plx_test::TempDir _dir;
};

TEST_F(FileRefTest, DescribesFilesAndFolders)
{
	write_file(_dir.file("five.txt"), "hello");
	write_file(_dir.file(".dotfile"), "");
	write_file(_dir.file("locked"), "");
	ASSERT_EQ(0, chmod(_dir.file("locked").c_str(), 0444));
	ASSERT_EQ(0, mkdir(_dir.file("folder").c_str(), 0700));
	const time_t now = std::time(nullptr);

	const FileRefSPtr five = make("five.txt");
	EXPECT_EQ("five.txt", five->get_name());
	EXPECT_EQ(5, five->get_info().get_length());
	EXPECT_FALSE(five->is_directory());
	EXPECT_FALSE(five->is_hidden());
	EXPECT_FALSE(five->is_read_only());
	EXPECT_FALSE(five->get_info().is_system());
	long c_time = 0;
	ASSERT_EQ(0, five->get_info().get_modification_date().conv_to_c_time(c_time));
	// The file was written just before "now" was read; five seconds leave room for a slow machine
	// and coarse time stamps.
	EXPECT_LE(std::labs(c_time - now), 5);
	EXPECT_TRUE(five->get_info().get_creation_date().is_valid());

	EXPECT_TRUE(make(".dotfile")->is_hidden());
	EXPECT_TRUE(make("locked")->is_read_only());

	const FileRefSPtr folder = make("folder");
	EXPECT_TRUE(folder->is_directory());
	// Folders report a length of 0, whatever size the file system gives them.
	EXPECT_EQ(0, folder->get_info().get_length());
	EXPECT_EQ(real(_dir.file("folder")), folder->to_utf8_path());
}

TEST_F(FileRefTest, DescriptionIsCachedUntilUpdateOrCopy)
{
	write_file(_dir.file("grow.txt"), "ab");
	FileRefSPtr ref = make("grow.txt");
	EXPECT_EQ(2, ref->get_info().get_length());
	write_file(_dir.file("grow.txt"), "abcdef");
	// The file now has 6 bytes, but the first query cached 2.
	EXPECT_EQ(2, ref->get_info().get_length());

	const FileRef copy(*ref);
	EXPECT_EQ(6, copy.get_info().get_length());
	FileRef assigned(copy);
	// The source still has 2 cached, so the 6 below shows that assignment does not take over the
	// cached description.
	assigned = *ref;
	EXPECT_EQ(6, assigned.get_info().get_length());
	// Self-assignment must not lose the reference.
	assigned = assigned;
	EXPECT_EQ("grow.txt", assigned.get_name());

	ref->update_info();
	EXPECT_EQ(6, ref->get_info().get_length());
}

TEST_F(FileRefTest, ComparisonFollowsThePersistentBytes)
{
	write_file(_dir.file("a"), "");
	write_file(_dir.file("b"), "");
	// Links back to the folder that holds it, so "alias_dir/a" and "a" name one file.
	ASSERT_EQ(0, symlink(_dir.path().c_str(), _dir.file("alias_dir").c_str()));
	const FileRefSPtr a = make("a");
	const FileRefSPtr b = make("b");
	const FileRef a_copy(*a);

	EXPECT_TRUE(*a == a_copy);
	EXPECT_FALSE(*a != a_copy);
	EXPECT_FALSE(*a < a_copy);
	EXPECT_FALSE(a_copy < *a);

	EXPECT_FALSE(*a == *b);
	EXPECT_TRUE(*a != *b);
	// Exactly one of the two orders may hold for different objects, as std::map requires.
	EXPECT_NE(*a < *b, *b < *a);
	EXPECT_TRUE(*a < *b);  // same folder: the paths differ in their last byte

	// Another path to the same object gives the same reference.
	const FileRefSPtr via_link = make("alias_dir/a");
	EXPECT_TRUE(*via_link == *a);

	std::map<FileRef, int> sorted;
	sorted.emplace(*b, 2);
	sorted.emplace(*a, 1);
	// Equal to the key *a, so the map ignores it: two entries remain and the value stays 1, not 3.
	sorted.emplace(a_copy, 3);
	EXPECT_EQ(2u, sorted.size());
	EXPECT_EQ(1, sorted.begin()->second);
}

TEST_F(FileRefTest, VanishedObjectFailsAsThePlatformWould)
{
	write_file(_dir.file("doomed"), "x");
	const FileRefSPtr doomed = make("doomed");
	// The old inode stays alive, so the new file below cannot reuse its number.
	ASSERT_EQ(0, link(_dir.file("doomed").c_str(), _dir.file("keep").c_str()));
	ASSERT_EQ(0, unlink(_dir.file("doomed").c_str()));

	try
	{
		doomed->to_utf8_path();
		FAIL() << "no exception";
	}
	catch (std::runtime_error const& e)
	{
		EXPECT_STREQ("brn::sys::FileRefImpl::conv_to_fopen : FSRefMakePath failed", e.what());
	}

	_log.begin();
	// Starts non-empty, so the check below proves that a failed save() clears the data.
	FileRef::AliasData data(10, 1);
	doomed->save(data);
	EXPECT_TRUE(data.empty());
	// Copying a dead reference does not throw; its queries give an empty name and false.
	FileRef copy(*doomed);
	EXPECT_EQ("", copy.get_name());
	EXPECT_FALSE(copy.is_directory());
	EXPECT_EQ("", copy.get_name());  // asked once until the next update
	const std::string out = _log.end();
	EXPECT_EQ(1, count_lines_with(out, "FSNewAliasMinimal failed with error -43")) << out;
	// Three queries on the copy, yet one logged failure: the failed lookup is cached too.
	EXPECT_EQ(1, count_lines_with(out, "FSGetCatalogInfo failed with error -43")) << out;

	// An object replaced at the same path is another object.
	write_file(_dir.file("doomed"), "new");
	// The path exists again but leads to a different inode, so the old reference stays dead while
	// a new one works.
	EXPECT_THROW(doomed->to_utf8_path(), std::runtime_error);
	EXPECT_TRUE(make("doomed"));
}
