/*
 * Checks that an install swaps the picture folder as a whole and that a refused one changes
 * nothing. small() makes tiny pictures of known size, and folder_bytes() takes a snapshot of a
 * folder that can be compared before and after. The fixture gives each test a temporary folder of
 * its own.
 */
#include "SkinInstaller.h"

#include "sys/ResourceHeadTable.h"

#include "support/TempEnv.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

using skin_gen::SkinResource;

namespace
{

SkinResource small(std::string const& name, int w)
{
	SkinResource res;
	res.name = name;
	res.apic.type = apic_writer::ApicImage::Type_ALPHA;
	res.apic.depth = 24;
	res.apic.width = w;
	res.apic.height = 1;
	// Four bytes per pixel and one row, so the pixel data of a picture 2 wide takes 8 bytes.
	res.apic.pixels.assign(std::size_t(w) * 4, 0x5A);
	return res;
}

// File name -> bytes of every entry of the folder ("/" for a folder).
std::map<std::string, std::string> folder_bytes(fs::path const& dir)
{
	std::map<std::string, std::string> m;
	for (fs::directory_entry const& e : fs::directory_iterator(dir))
	{
		if (e.is_directory())
		{
			// Subfolders are recorded by name and not entered, so a leftover work folder still
			// changes the entry count.
			m [e.path().filename().string()] = "/";
			continue;
		}
		std::ifstream in(e.path(), std::ios::binary);
		m [e.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
	}
	return m;
}

class SkinInstallerTest : public ::testing::Test
{
protected:
	std::string res_dir() const { return _dir.path() + "/B.vst/Contents/Resources"; }
	fs::path set_dir() const { return fs::path(res_dir()) / "apic2"; }

	plx_test::TempDir _dir;
};

TEST_F(SkinInstallerTest, InstallsTheWholeSetAndReplacesAnEarlierOne)
{
	skin_gen::install_skin_set(res_dir(), { small("a_1", 2), small("a_2", 3) });
	auto const first = folder_bytes(set_dir());
	// Two pictures plus the table of heads.
	ASSERT_EQ(3u, first.size());
	// A 36-byte head, then 2 x 1 pixels of 4 bytes: 44 in all.
	EXPECT_EQ(36u + 8u, first.at("a_1.apic").size());

	skin_gen::install_skin_set(res_dir(), { small("b_1", 1) });
	auto const second = folder_bytes(set_dir());
	// The new picture and its table; a leftover a_1 or a_2 would raise the count.
	ASSERT_EQ(2u, second.size());
	EXPECT_EQ(1u, second.count("b_1.apic"));
	// The table of heads comes with the set it was made from.
	std::string const& image = second.at(sys::ResourceHeadTable::FILE_NAME);
	sys::ResourceHeadTable table;
	ASSERT_TRUE(table.read(std::vector<uint8_t>(image.begin(), image.end())));
	sys::ResourceHeadTable::Entry const* const entry_ptr = table.find("b_1.apic");
	ASSERT_NE(nullptr, entry_ptr);
	std::string const& file = second.at("b_1.apic");
	EXPECT_EQ(std::int64_t(file.size()), entry_ptr->file_size);
	// Comparing whole strings checks the stored head's length as well as its bytes.
	EXPECT_EQ(file.substr(0, 36), std::string(reinterpret_cast<char const*>(entry_ptr->head_ptr), size_t(entry_ptr->head_len)));
	// Nothing of the work is left beside the set.
	EXPECT_EQ(1u, folder_bytes(res_dir()).size());
}

TEST_F(SkinInstallerTest, AFailedInstallLeavesThePreviousSetInPlace)
{
	skin_gen::install_skin_set(res_dir(), { small("a_1", 2), small("a_2", 3) });
	auto const before = folder_bytes(set_dir());
	struct Case { char const* what; std::vector<SkinResource> set; char const* message; };
	// The faulty picture comes second in both cases, so an installer that wrote straight into the
	// set's folder would leave b_1 behind.
	Case const cases [] = {
		{"a name twice", { small("b_1", 1), small("b_1", 2) }, "The picture b_1 appears twice in the set"},
		{"an unwritable name", { small("b_1", 1), small("no_dir/b_2", 2) }, "Cannot write"} };
	for (Case const& c : cases)
	{
		try
		{
			skin_gen::install_skin_set(res_dir(), c.set);
			// Unlike FAIL(), this does not leave the function, so the folder checks and the next
			// case still run.
			ADD_FAILURE() << c.what << ": accepted";
		}
		catch (std::runtime_error const& e)
		{
			EXPECT_NE(std::string::npos, std::string(e.what()).find(c.message)) << c.what << ": " << e.what();
		}
		EXPECT_EQ(before, folder_bytes(set_dir())) << c.what;
		EXPECT_EQ(1u, folder_bytes(res_dir()).size()) << c.what;
	}
}

}  // namespace
