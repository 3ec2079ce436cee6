#include "brn/pinst/FolderName.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using brn::pinst::FolderName;

TEST(FolderNameTest, letters_of_any_alphabet_digits_and_a_few_signs_name_a_folder)
{
	const struct
	{
		std::string name;
		bool valid_flag;
	} cases [] = {
		{ "Brantel", true },
		{ "Zz ü", true },
		// The accent written as a mark of its own, as some file systems keep it.
		{ "Zz u\xCC\x88", true },
		{ "Klänge_2024-v1.0", true },
		{ "Синтезатор", true },
		{ "音源", true },
		{ std::string(64, 'a'), true },
		{ std::string(65, 'a'), false },
		// 64 letters of two bytes each: within a file system's 255 bytes.
		{ [] { std::string s; for (int k = 0; k < 64; ++k) { s += "\xC3\xBC"; } return s; }(), true },
		{ "", false },
		{ " Brantel", false },
		{ "Brantel ", false },
		{ "...", false },
		{ ".hidden", true },
		{ "a/b", false },
		{ "a:b", false },
		{ "Zz!", false },
		{ "tab\there", false },
		{ "\xCC\x88" "accent first", false },
		// Not UTF-8, and an overlong form of '/'.
		{ "\xFC", false },
		{ "a\xC0\xAF" "b", false },
	};
	for (auto const& c : cases)
	{
		EXPECT_EQ(c.valid_flag, FolderName::is_valid(c.name)) << c.name;
	}
}

}  // namespace
