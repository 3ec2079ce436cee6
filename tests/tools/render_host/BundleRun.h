#pragma once

// Running a built plug-in bundle in the render host, and reading what the
// run leaves behind.

#include <string>
#include <vector>

namespace plx_test
{

// The render host on a bundle with these arguments, in a home folder of its
// own (an instance keeps settings for the next); standard output goes to a
// file, standard error to another when a path is given. The exit status, or -1.
int render_bundle(std::string const& bundle, std::vector<std::string> const& args, std::string const& stdout_path,
                  std::string const& stderr_path = "");
// The same in the given home folder, which keeps what the run leaves (its
// log in <home>/XDG_STATE_HOME, its settings in <home>/XDG_CONFIG_HOME).
int render_bundle_at_home(std::string const& home_path, std::string const& bundle, std::vector<std::string> const& args,
                          std::string const& stdout_path, std::string const& stderr_path = "");
// The same in a home folder as a user has it: HOME points there and no
// XDG variable is set, so the defaults below the home folder hold; env adds
// variables ("NAME=value").
int render_bundle_as_user(std::string const& home_path, std::vector<std::string> const& env, std::string const& bundle,
                          std::vector<std::string> const& args, std::string const& stdout_path,
                          std::string const& stderr_path = "");

std::vector<unsigned char> read_file(std::string const& path);

// Pixels of a window region that differ between two snapshots; -1 when
// either cannot be read.
int region_changes(std::string const& a_path, std::string const& b_path, int x0, int y0, int w0, int h0);
// Pixels of a zone of a PNG file dark enough to be the editor's text on its
// light displays (each channel below 0x70); -1 when it cannot be read.
int ink_pixels(std::string const& path, int x0, int y0, int w0, int h0);

// The master volume of a saved state: the plain value at offset 16 of the
// "Varn" record, big-endian; NaN when there is no such record.
float varn_master_vol(std::vector<unsigned char> const& state);

// DISPLAY pointed at a private server for the life of the object.
class DisplayOverride
{
public:
	explicit DisplayOverride(std::string const& name);
	~DisplayOverride();
	DisplayOverride(DisplayOverride const&) = delete;
	DisplayOverride& operator=(DisplayOverride const&) = delete;
private:
	std::string const _save;
};

}  // namespace plx_test
