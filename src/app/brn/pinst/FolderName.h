#pragma once

#include <string>

namespace brn::pinst
{

// The one rule for the name of the folder that Setup installs into inside
// the VST folder, whether typed on the options page or made in the folder
// chooser: letters of any alphabet (with their accents), digits, spaces,
// '.', '-' and '_', no space at either end, not only dots, and short enough
// for any file system. Any thread.
class FolderName
{
public:
	// Letters, digits and the few signs; an accent written as a mark of its
	// own counts with its letter.
	static constexpr int MAX_LEN = 64;
	// What a file system takes for one name, in UTF-8 bytes.
	static constexpr size_t MAX_BYTES = 255;

	// The rule as a sentence for the user.
	static char const* const RULE;
	// The same in one short line, where the chooser refuses a new folder.
	static char const* const SHORT_RULE;

	// UTF-8 text.
	static bool is_valid(std::string const& name);
};

}  // namespace brn::pinst
