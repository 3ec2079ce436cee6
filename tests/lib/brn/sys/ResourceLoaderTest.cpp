/*
 * Checks that ResourceLoader fills a byte vector with a whole file from under its base folder, or
 * returns false, logs one message and leaves the vector alone. Many tests start with "old" bytes
 * in the vector, to see that a failure changes nothing and a success replaces them. Three messages
 * tell the failures apart: a file that will not open, a thing that is no plain file, and a name
 * that is refused.
 */
#include "brn/sys/ResourceLoader.h"

#include "support/LogCapture.h"
#include "support/TempEnv.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

using brn::sys::ResourceLoader;

namespace
{

namespace fs = std::filesystem;

typedef std::vector<unsigned char> Bytes;

Bytes to_bytes(std::string const& s)
{
	return Bytes(s.begin(), s.end());
}

void write_resource_file(std::string const& path, std::string const& content)
{
	std::ofstream(path, std::ios::binary) << content;
}

// <tmp>/Resources with "bootstrap.js", "packs/one.pack" and an empty "empty";
// a file "secret" lies beside the Resources folder, out of reach.
class ResourceLoaderTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		fs::create_directories(res("packs"));
		write_resource_file(res("bootstrap.js"), "brn.log(\"hello\");\n");
		// The length is given because the text starts with a zero byte, which would end it: 3
		// bytes and "pack" make 7.
		write_resource_file(res("packs/one.pack"), std::string("\0\1\2pack", 7));
		write_resource_file(res("empty"), "");
		write_resource_file(_dir.file("secret"), "secret");
	}

	std::string res(std::string const& name) const { return _dir.file("Resources/" + name); }

	plx_test::TempDir _dir;
	plx_test::LogCapture _log;
	// Built from _dir, so it must stay declared after it. Construction comes before SetUp, when
	// the Resources folder does not exist yet.
	ResourceLoader _loader { _dir.file("Resources") };
};

}  // namespace

TEST_F(ResourceLoaderTest, loads_whole_resources_by_name_and_sub_folder)
{
	EXPECT_EQ(_dir.file("Resources/"), _loader.get_base_path());
	Bytes data = to_bytes("a much longer vector than the script it receives");
	EXPECT_TRUE(_loader.load(data, "bootstrap.js"));
	EXPECT_EQ(to_bytes("brn.log(\"hello\");\n"), data);
	EXPECT_TRUE(_loader.load(data, "packs/one.pack"));
	EXPECT_EQ(to_bytes(std::string("\0\1\2pack", 7)), data);
	EXPECT_TRUE(_loader.load(data, "./packs//one.pack"));
	EXPECT_EQ(7u, data.size());
	EXPECT_TRUE(_log.lines().empty());
}

TEST_F(ResourceLoaderTest, an_empty_resource_loads_as_empty)
{
	Bytes data = to_bytes("old");
	// True with no bytes: only the return value tells an empty resource from a failure.
	EXPECT_TRUE(_loader.load(data, "empty"));
	EXPECT_TRUE(data.empty());
}

TEST_F(ResourceLoaderTest, a_missing_resource_is_logged_with_its_path_and_changes_nothing)
{
	Bytes data = to_bytes("old");
	EXPECT_FALSE(_loader.load(data, "missing.js"));
	EXPECT_EQ(to_bytes("old"), data);
	ASSERT_EQ(1u, _log.lines().size());
	EXPECT_EQ("ResourceLoaderImpl open file at path " + res("missing.js"), _log.lines() [0].msg);
}

TEST_F(ResourceLoaderTest, what_is_no_plain_file_is_refused_without_waiting)
{
	// Opening a pipe for reading normally waits for a writer; none comes here, so a loader that
	// waited would hang the test.
	ASSERT_EQ(0, ::mkfifo(res("pipe").c_str(), 0600));
	for (char const* name : { "packs", "", "pipe" })
	{
		SCOPED_TRACE(name);
		Bytes data = to_bytes("old");
		_log.clear();
		EXPECT_FALSE(_loader.load(data, name));
		EXPECT_EQ(to_bytes("old"), data);
		ASSERT_EQ(1u, _log.lines().size());
		EXPECT_EQ("ResourceLoaderImpl could not load resource at path " + res(name), _log.lines() [0].msg);
	}
}

TEST_F(ResourceLoaderTest, names_that_leave_the_resources_folder_are_refused)
{
	// "packs/.." ends in the Resources folder itself and is refused too, so a ".." part counts
	// even when the path stays inside.
	for (char const* name : { "../secret", "packs/../../secret", "..", "packs/..", "/etc/hostname", "/" })
	{
		SCOPED_TRACE(name);
		Bytes data = to_bytes("old");
		_log.clear();
		EXPECT_FALSE(_loader.load(data, name));
		EXPECT_EQ(to_bytes("old"), data);
		ASSERT_EQ(1u, _log.lines().size());
		EXPECT_EQ(std::string("ResourceLoaderImpl refuses resource name ") + name, _log.lines() [0].msg);
	}
	// Dots inside a name are no way up.
	write_resource_file(res("..a..b.."), "dots");
	Bytes data;
	EXPECT_TRUE(_loader.load(data, "..a..b.."));
	EXPECT_EQ(to_bytes("dots"), data);
}

TEST_F(ResourceLoaderTest, a_link_inside_the_bundle_is_followed)
{
	fs::create_symlink("packs/one.pack", res("alias.pack"));
	Bytes data;
	EXPECT_TRUE(_loader.load(data, "alias.pack"));
	EXPECT_EQ(7u, data.size());
}

// Seeded mutations of names and contents: a load gives exactly the bytes of
// a file inside the folder, or false; never the file beside it.
TEST_F(ResourceLoaderTest, mutated_names_and_contents)
{
	std::mt19937 gen(16109);
	const char alphabet[] = { '.', '/', 'a', 'b' };
	std::uniform_int_distribution<int> pick(0, 3);
	std::uniform_int_distribution<int> len_dist(1, 12);
	std::uniform_int_distribution<int> byte_dist(0, 255);
	fs::create_directories(res("a/b"));
	// Names such as "../a" can be drawn from the alphabet and would reach these.
	write_resource_file(_dir.file("a"), "secret");
	write_resource_file(_dir.file("b"), "secret");
	std::string content;
	for (int iter = 0; iter < 3000; ++iter)
	{
		if (iter % 100 == 0)
		{
			// Sizes run from 0 to 11 * 37 = 407 bytes, so empty files can come up too.
			content.assign(size_t(len_dist(gen) - 1) * 37, '\0');
			for (auto& b : content)
			{
				b = static_cast<char>(byte_dist(gen));
			}
			// Both files get the same bytes, so whichever name loads can be checked against
			// content.
			write_resource_file(res("a/b/b"), content);
			write_resource_file(res("b"), content);
		}
		std::string name;
		for (int k = len_dist(gen); k > 0; --k)
		{
			name += alphabet [pick(gen)];
		}
		SCOPED_TRACE(name);
		Bytes data = to_bytes("old");
		if (_loader.load(data, name))
		{
			ASSERT_EQ(to_bytes(content), data);
		}
		else
		{
			ASSERT_EQ(to_bytes("old"), data);
		}
		_log.clear();
	}
}

TEST(ResourceLoader, the_application_resources_lie_beside_the_program_folder)
{
	const fs::path exe = fs::canonical("/proc/self/exe");
	// With the program at /x/bin/test, two steps up give /x, and the base path is /x/Resources/.
	EXPECT_EQ((exe.parent_path().parent_path() / "Resources").string() + "/",
		ResourceLoader::use_instance().get_base_path());
	EXPECT_EQ(&ResourceLoader::use_instance(), &ResourceLoader::use_instance());
}
