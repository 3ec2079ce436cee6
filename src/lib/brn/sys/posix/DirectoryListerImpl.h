#pragma once

#include "brn/util/FileDescriptor.h"

#include <string>
#include <vector>

namespace brn::sys
{

// Fills the lister's entries in the order the system delivers them; nothing is
// sorted or skipped. Symbolic links are entries of their own, never entered.
class DirectoryListerImpl
{
public:
	DirectoryListerImpl(std::string const& pathname, std::vector<util::FileDescriptor>& file_list);
	virtual ~DirectoryListerImpl() = default;

	DirectoryListerImpl(DirectoryListerImpl const& other) = delete;
	DirectoryListerImpl& operator=(DirectoryListerImpl const& other) = delete;

	void collect_files();

private:
	std::string const& _pathname;
	std::vector<util::FileDescriptor>& _file_list;
};

}  // namespace brn::sys
