#pragma once

#include <string>

namespace brn::sys
{

// The new content of a file is written beside it under a unique temporary
// name ("<name>.tmp<pid>_<n>") and renamed over the target on commit, so a
// failed or interrupted write never leaves a half-written target. Unless
// committed, the temporary file is removed when the object goes away; the
// ones that a killed process left beside the target are removed by the next
// save of it.
//
// A target that is a symbolic link stands for the file it names: that file
// is written (and made when the link dangles), the link stays. The new file
// keeps the mode of the one it replaces, and its owner where this process may
// give it. It is flushed to the disk before the rename, the folder after it.
// A target that is a device, pipe or socket is written in place instead, and
// so is a chain of links that never ends, whose open fails.
class FileReplace
{
public:
	explicit FileReplace(std::string const& target_path);
	~FileReplace();

	FileReplace(FileReplace const&) = delete;
	FileReplace& operator=(FileReplace const&) = delete;

	std::string const& get_tmp_path() const { return _tmp_path; }
	std::string get_tmp_name() const;

	// 0, or the errno of the failed step (the temporary file missing, the
	// flush, the rename); the target is then as it was.
	int commit();

private:
	std::string _target_path;
	std::string _tmp_path;
	bool _committed_flag = false;
	bool _in_place_flag = false;
};

}  // namespace brn::sys
