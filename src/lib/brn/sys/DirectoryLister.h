#pragma once

#include "brn/util/FileDescriptor.h"

#include <memory>
#include <string>
#include <vector>

namespace brn::sys
{

class DirectoryListerImpl;

// Lists one folder, given by its UTF-8 path, when constructed. A folder that
// cannot be listed gives no entries (or those read before the failure) and a
// log line. Read-only afterwards, so any thread may read it.
class DirectoryLister
{
public:
	explicit DirectoryLister(std::string const& pathname);
	virtual ~DirectoryLister();

	DirectoryLister(DirectoryLister const& other) = delete;
	DirectoryLister& operator=(DirectoryLister const& other) = delete;

	std::string get_pathname() const { return _pathname; }
	std::vector<util::FileDescriptor> const& get_filelist() const { return _file_list; }
	util::FileDescriptor const& operator[](long index) const;
	long get_nbr_elt() const { return static_cast<long>(_file_list.size()); }

private:
	const std::string _pathname;
	std::vector<util::FileDescriptor> _file_list;
	std::unique_ptr<DirectoryListerImpl> _impl_aptr;
};

}  // namespace brn::sys
