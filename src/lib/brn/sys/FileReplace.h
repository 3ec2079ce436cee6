#pragma once

#include <string>

namespace brn::sys
{

// The new content of a file is written beside it under a unique temporary
// name and renamed over the target on commit, so a failed or interrupted
// write never leaves a half-written target. Unless committed, the temporary
// file is removed when the object goes away. A target that is a device, pipe
// or socket is written in place instead.
class FileReplace
{
public:
	explicit FileReplace(std::string const& target_path);
	~FileReplace();

	FileReplace(FileReplace const&) = delete;
	FileReplace& operator=(FileReplace const&) = delete;

	std::string const& get_tmp_path() const { return _tmp_path; }
	std::string get_tmp_name() const;

	// 0, or the errno of the failed rename.
	int commit();

private:
	std::string _target_path;
	std::string _tmp_path;
	bool _committed_flag = false;
	bool _in_place_flag = false;
};

}  // namespace brn::sys
