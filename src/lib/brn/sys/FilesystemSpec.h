#pragma once

#include <string>

namespace brn::sys
{

// The file-system conventions of the platform. One stateless object for the
// process, so any thread may use it.
class FilesystemSpec
{
public:
	// simplify_path: a ".." with no component before it, which would climb
	// above the start of the path.
	static constexpr int Err_ABOVE_ROOT = -2993;

	virtual ~FilesystemSpec() = default;

	static FilesystemSpec& use_instance();

	bool is_dir_delimiter(wchar_t c) const;
	wchar_t get_default_dir_delimiter() const;

	// Drops "." components and each ".." with the component before it, then
	// writes '/' before every component left. Empty components count, so an
	// absolute path comes back with "//" at its start (read as "/"), "/../a"
	// gives "/a", and "/a/b/../../.." the empty path. A ".." that finds no
	// component before it fails with Err_ABOVE_ROOT and leaves the path as it
	// was.
	int simplify_path(std::string& path) const;

private:
	FilesystemSpec() = default;
	FilesystemSpec(FilesystemSpec const&) = delete;
	FilesystemSpec& operator=(FilesystemSpec const&) = delete;
};

}  // namespace brn::sys
