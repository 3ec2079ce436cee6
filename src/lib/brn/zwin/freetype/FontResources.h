#pragma once

#include "brn/util/SingletonBase.h"

#include <map>
#include <string>
#include <vector>

namespace brn::zwin
{

// Index of the font files among the application's resources, by PostScript
// name. Filled on the first use, by a thread registered with FTLibrary (its
// library probes the files); read-only afterwards.
class FontResources
:	public util::SingletonBase<FontResources>
{
	friend class util::SingletonBase<FontResources>;

public:
	class Result
	{
	public:
		bool _in_memory_flag = false;
		std::string _path;
		unsigned char const* _data_ptr = nullptr;
		unsigned long _size = 0;
	};

	// Longest path handed to FreeType; longer ones are left out, never cut.
	static constexpr size_t MAX_PATH_LEN = 2048;

	~FontResources() override = default;

	// Adds the faces of a folder and its sub-folders; a later file with a name
	// already indexed wins.
	void add_folder(std::string const& dir);

	// Null when no resource carries the name. The fallback font name is
	// answered with the free face shipped in its place, or, when that one
	// does not open, with another face of its family, else any face: text
	// is drawn as long as one font file works.
	Result const* get(std::string const& postscript_name) const;
	// The font files that did not open, to be told to the user.
	std::vector<std::string> const& get_damaged() const { return _damaged_arr; }

private:
	FontResources();

	void add_file(std::string const& path);

	std::map<std::string, Result> _font_map;
	std::vector<std::string> _damaged_arr;
};

}  // namespace brn::zwin
