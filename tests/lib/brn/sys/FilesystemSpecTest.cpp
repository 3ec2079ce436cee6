/*
 * Fixes how simplify_path rewrites a path in place. The expected results follow from splitting at
 * each slash, empty parts included: "." is dropped, ".." removes the part before it, and each part
 * kept is written with a slash in front. A ".." with no part left to remove gives Err_ABOVE_ROOT
 * and leaves the string as it was. A table, a list of refusals and random paths check this.
 */
#include "brn/sys/FilesystemSpec.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

using brn::sys::FilesystemSpec;

TEST(FilesystemSpec, the_delimiter_is_the_slash_alone)
{
	FilesystemSpec const& filesystem = FilesystemSpec::use_instance();
	EXPECT_EQ(&filesystem, &FilesystemSpec::use_instance());
	EXPECT_EQ(L'/', filesystem.get_default_dir_delimiter());
	EXPECT_TRUE(filesystem.is_dir_delimiter(L'/'));
	EXPECT_FALSE(filesystem.is_dir_delimiter(L'\\'));
	EXPECT_FALSE(filesystem.is_dir_delimiter(L':'));
}

TEST(FilesystemSpec, simplify_path_drops_dots_and_pairs_each_dot_dot_with_the_component_before)
{
	// A leading slash makes an empty first part, so "/a/./b/../c" keeps "", "a" and "c" and gives
	// "//a/c". In "/../a" the ".." uses up that empty part, which leaves "/a".
	const struct
	{
		char const* path;
		char const* result;
	} cases[] = {
		{ "/a/./b/../c", "//a/c" },
		{ "/../a", "/a" },
		{ "a/b", "/a/b" },
		{ ".", "" },
		{ "", "/" },
		{ "/", "//" },
		{ "/a/b/../../..", "" },
		{ "a//b/", "/a//b/" },
		{ "a/b/..", "/a" },
		{ "a/..", "" },
		{ "./a/./", "/a/" },
		{ "/a/b/c/../../d", "//a/d" },
		{ "/a/..b/b..", "//a/..b/b.." },
		{ "/a/.../b", "//a/.../b" },
	};
	for (auto const& c : cases)
	{
		SCOPED_TRACE(c.path);
		std::string path = c.path;
		EXPECT_EQ(0, FilesystemSpec::use_instance().simplify_path(path));
		EXPECT_EQ(c.result, path);
	}
}

TEST(FilesystemSpec, simplify_path_refuses_a_dot_dot_with_nothing_before_it)
{
	for (char const* p : { "..", "../a", "./../a", "a/../..", "/../../b", "/a/../../../b", "/../.." })
	{
		SCOPED_TRACE(p);
		std::string path = p;
		EXPECT_EQ(FilesystemSpec::Err_ABOVE_ROOT, FilesystemSpec::use_instance().simplify_path(path));
		EXPECT_EQ(p, path);
	}
}

// Seeded mutations of paths: the result never keeps a "." or ".." component
// and never holds more components than the path had.
TEST(FilesystemSpec, simplify_path_over_mutated_paths)
{
	std::mt19937 gen(37);
	const char alphabet[] = { '/', '.', 'a', 'b' };
	std::uniform_int_distribution<int> pick(0, 3);
	std::uniform_int_distribution<int> len_dist(0, 24);
	for (int iter = 0; iter < 20000; ++iter)
	{
		std::string path;
		for (int k = len_dist(gen); k > 0; --k)
		{
			path += alphabet [pick(gen)];
		}
		std::string result = path;
		const int ret = FilesystemSpec::use_instance().simplify_path(result);
		SCOPED_TRACE(path);
		if (ret != 0)
		{
			ASSERT_EQ(FilesystemSpec::Err_ABOVE_ROOT, ret);
			ASSERT_EQ(path, result);
			continue;
		}
		ASSERT_TRUE(result.empty() || result [0] == '/');
		// A path with n slashes has n + 1 parts, and the result has one slash per part: "a/b" has
		// 1, "/a/b" has 2.
		ASSERT_LE(std::count(result.begin(), result.end(), '/'), std::count(path.begin(), path.end(), '/') + 1);
		for (size_t start = 1; start <= result.size();)
		{
			// For the last part find gives npos, cut down to the size, which ends the loop.
			const size_t end = std::min(result.find('/', start), result.size());
			const std::string comp = result.substr(start, end - start);
			ASSERT_NE(".", comp);
			ASSERT_NE("..", comp);
			start = end + 1;
		}
	}
}
