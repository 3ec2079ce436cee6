#pragma once

#include "sys/DirectorySelectorImpl.h"

#include <memory>
#include <string>

namespace sys
{

// Asks the user for one folder.
class DirectorySelector
{
public:
	DirectorySelector();
	virtual ~DirectorySelector();
	DirectorySelector(DirectorySelector const&) = delete;
	DirectorySelector& operator=(DirectorySelector const&) = delete;

	void set_dir_path(const std::string& dir_path) { _dir_path = dir_path; }
	const std::string& get_dir_path() const { return _dir_path; }
	void set_title(const std::string& title) { _title = title; }
	const std::string& get_title() const { return _title; }

	// 0 chosen (the folder path holds it), -1 otherwise.
	int select_directory() { return _impl_ptr->select_directory(); }

private:
	std::string _dir_path;
	std::string _title;
	std::unique_ptr<DirectorySelectorImpl> _impl_ptr;
};

}  // namespace sys
