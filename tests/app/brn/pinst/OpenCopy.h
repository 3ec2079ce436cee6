#pragma once

#include <string>

namespace pinst_test
{

// Build products for a run as an ordinary user from a test run as root. The
// build may lie in a folder closed to other users (a checkout under root's
// home), so that user starts copies in a folder open to all instead: files
// hard-linked where all may read them, copied otherwise, folders open to all.
class OpenCopy
{
public:
	// dir is made if missing and opened to all; its parents must be
	// reachable by other users.
	explicit OpenCopy(std::string const& dir);

	// A file or a whole folder (a bundle) as dir/<its name>; that path.
	std::string add(std::string const& src) const;

	// The shared libraries the program loads from outside the system's
	// folders (the build's own, found by its run path) in dir/lib: the
	// folder to name in LD_LIBRARY_PATH.
	std::string add_libraries_of(std::string const& program) const;

private:
	static void place_file(std::string const& src, std::string const& dst);
	static std::string list_libraries(std::string const& program);

	std::string _dir;
};

}  // namespace pinst_test
