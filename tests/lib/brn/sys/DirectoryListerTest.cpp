/*
 * Checks the listing of a folder against a small tree built afresh for each test. The lister reads
 * the folder in its constructor, so the log is captured around the construction, and the results
 * are then read by index or through by_name(). Failures don't throw: they give an empty list and
 * an error line in the log.
 */
#include "brn/sys/DirectoryLister.h"

#include "lib/brn/sys/FileTestEnv.h"

#include <gtest/gtest.h>

#include <map>

using brn::sys::DirectoryLister;
using brn::util::FileDescriptor;
using namespace file_test;

class DirectoryListerTest : public ::testing::Test
{
protected:
	// Makes five entries at the top level; the file inside "folder" must not be counted among
	// them, which shows that a listing does not descend. The link target is relative and resolves
	// from the folder that holds the link.
	void SetUp() override
	{
		_root = real(_dir.path());
		ASSERT_EQ(0, mkdir((_root + "/folder").c_str(), 0755));
		write_file(_root + "/folder/inner", "in");
		write_file(_root + "/seven.txt", "1234567");
		write_file(_root + "/.dot", "");
		write_file(_root + "/locked", "");
		ASSERT_EQ(0, chmod((_root + "/locked").c_str(), 0444));
		ASSERT_EQ(0, symlink("folder", (_root + "/link").c_str()));
	}

	// Keys the entries by name so that the checks don't depend on the listing order. A name listed
	// twice would be kept once, and the size check in the caller would then fail.
	static std::map<std::string, FileDescriptor> by_name(DirectoryLister const& lister)
	{
		std::map<std::string, FileDescriptor> entries;
		for (long i = 0; i < lister.get_nbr_elt(); ++i)
		{
			entries.emplace(lister[i].get_name(), lister[i]);
		}
		return entries;
	}

	LogToStdout _log;
	plx_test::TempDir _dir;
	std::string _root;
};

TEST_F(DirectoryListerTest, ListsEveryEntryWithItsDescription)
{
	_log.begin();
	const DirectoryLister lister(_root);
	const std::string out = _log.end();
	EXPECT_EQ(5, lister.get_nbr_elt());
	EXPECT_EQ(5u, lister.get_filelist().size());
	const auto entries = by_name(lister);
	ASSERT_EQ(5u, entries.size());

	FileDescriptor const& folder = entries.at("folder");
	EXPECT_TRUE(folder.is_directory());
	// A folder reports 0 rather than the size the file system gives for it.
	EXPECT_EQ(0, folder.get_length());
	EXPECT_FALSE(folder.is_read_only());

	FileDescriptor const& seven = entries.at("seven.txt");
	EXPECT_FALSE(seven.is_directory());
	EXPECT_EQ(7, seven.get_length());
	EXPECT_TRUE(seven.get_modification_date().is_valid());
	EXPECT_TRUE(seven.get_creation_date().is_valid());

	// Listed with no hidden flag: a leading '.' does not count in a listing.
	EXPECT_FALSE(entries.at(".dot").is_hidden());
	EXPECT_TRUE(entries.at("locked").is_read_only());
	// A link is an entry of its own, not the folder it leads to.
	EXPECT_FALSE(entries.at("link").is_directory());
	for (auto const& [name, entry] : entries)
	{
		EXPECT_FALSE(entry.is_system()) << name;
	}

	EXPECT_NE(std::string::npos, out.find("INFO\tDirectoryListerImpl::collect_files for '" + _root + "'")) << out;
	EXPECT_NE(std::string::npos, out.find("INFO\t   seven.txt\t")) << out;
}

TEST_F(DirectoryListerTest, TrailingSlashListsTheSameEntriesAndKeepsThePath)
{
	const DirectoryLister plain(_root);
	const DirectoryLister slash(_root + "/");
	// The path is kept as it was given, slash included; only the lookup ignores the slash.
	EXPECT_EQ(_root + "/", slash.get_pathname());
	EXPECT_EQ(_root, plain.get_pathname());
	// Equal counts are required before the loop indexes both lists.
	ASSERT_EQ(plain.get_nbr_elt(), slash.get_nbr_elt());
	for (long i = 0; i < plain.get_nbr_elt(); ++i)
	{
		EXPECT_EQ(plain[i].get_name(), slash[i].get_name());
	}

	// A path through a link lists the folder it leads to.
	const DirectoryLister via_link(_root + "/link");
	ASSERT_EQ(1, via_link.get_nbr_elt());
	EXPECT_EQ("inner", via_link[0].get_name());
}

TEST_F(DirectoryListerTest, UnlistablePathsGiveNoEntriesAndOneReason)
{
	struct Case
	{
		std::string path;
		std::string message;
	};
	// Each path fails at another point: nothing there (the message drops the final slash), a file
	// instead of a folder, a file used as a folder inside the path, and an empty path.
	const Case cases[] = {
		{ _root + "/missing/", "DirectoryListerImpl::collect_files '" + _root + "/missing' does not exist" },
		{ _root + "/seven.txt", "DirectoryListerImpl::collect_files directory_flag is false" },
		{ _root + "/seven.txt/x", "DirectoryListerImpl::collect_files Error -120 in FSPathMakeRef" },
		{ "", "DirectoryListerImpl::collect_files '' does not exist" },
	};
	for (auto const& c : cases)
	{
		_log.begin();
		const DirectoryLister lister(c.path);
		const std::string out = _log.end();
		EXPECT_EQ(0, lister.get_nbr_elt()) << c.path;
		EXPECT_TRUE(lister.get_filelist().empty());
		// The tabs on both sides pin the whole message field, so a longer text with the same words
		// would not match.
		EXPECT_NE(std::string::npos, out.find("ERROR\t" + c.message + "\t")) << out;
	}

	const DirectoryLister one_entry(_root + "/folder/");
	EXPECT_EQ(1, one_entry.get_nbr_elt());
	// The root folder keeps its one slash.
	const DirectoryLister root("/");
	EXPECT_LT(0, root.get_nbr_elt());
}
