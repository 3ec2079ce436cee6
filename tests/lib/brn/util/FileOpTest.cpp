/*
 * Pins down how a path is cut into directory and file name and how trailing slashes are dropped,
 * down to empty and all-slash paths.
 */
#include "brn/util/FileOp.h"

#include <gtest/gtest.h>

#include <string>

using brn::util::FileOp;

TEST(FileOp, split_path_fname_cuts_after_the_last_delimiter)
{
	const struct
	{
		char const* path;
		char const* dir;
		char const* fname;
	} cases[] = {
		{ "/a/b/c.txt", "/a/b/", "c.txt" },
		{ "c.txt", "", "c.txt" },
		{ "", "", "" },
		{ "/", "/", "" },
		{ "/a/b/", "/a/b/", "" },
		{ "a//b", "a//", "b" },
		{ "/c", "/", "c" },
	};
	for (auto const& c : cases)
	{
		SCOPED_TRACE(c.path);
		// Both outputs start with text, so a part that comes out empty must be cleared by the
		// call: "c.txt" has to leave "" in dir.
		std::string dir = "old";
		std::string fname = "old";
		FileOp::split_path_fname(dir, fname, c.path);
		EXPECT_EQ(c.dir, dir);
		EXPECT_EQ(c.fname, fname);
	}
}

TEST(FileOp, split_path_fname_may_write_over_its_own_path)
{
	std::string path = "/a/b/c";
	std::string fname;
	// The path is also the directory output here, so the file name must not depend on reading the
	// path after that output is written.
	FileOp::split_path_fname(path, fname, path);
	EXPECT_EQ("/a/b/", path);
	EXPECT_EQ("c", fname);

	std::string dir;
	path = "/a/b/c";
	FileOp::split_path_fname(dir, path, path);
	EXPECT_EQ("/a/b/", dir);
	EXPECT_EQ("c", path);
}

TEST(FileOp, remove_terminal_delim_keeps_the_first_character)
{
	const struct
	{
		char const* path;
		char const* result;
	} cases[] = {
		{ "a/b///", "a/b" },
		{ "a/", "a" },
		{ "///", "/" },
		{ "/", "/" },
		{ "", "" },
		{ "/a//b", "/a//b" },
		{ "dir/", "dir" },
	};
	for (auto const& c : cases)
	{
		SCOPED_TRACE(c.path);
		EXPECT_EQ(c.result, FileOp::remove_terminal_delim(c.path));
	}
}
