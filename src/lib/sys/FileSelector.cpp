/*
 * Holds the filters and passes both kinds of request to one implementation, which differ only in
 * the mode given. A new selector starts with a single catch-all filter.
 */
#include "sys/FileSelector.h"

#include "basic/str_fnc.h"

#include <cassert>

namespace sys
{

FileSelector::FileSelector()
:	_filter_list { Filter("All files", "*.*") }
,	_impl_ptr(std::make_unique<FileSelectorImpl>(*this))
{
}

FileSelector::~FileSelector() = default;

// With an empty list the index goes to 0, where a new filter would be.
void FileSelector::set_filter_list(const std::vector<Filter>& filter_list)
{
	_filter_list = filter_list;
	const int last = int(_filter_list.size()) - 1;
	// With filter 3 active, a new list of two filters moves the index to 1.
	if (_active_filter > last)
	{
		_active_filter = (last < 0) ? 0 : last;
	}
}

void FileSelector::set_active_filter(int index)
{
	// Only the lower bound is checked here; set_filter_list clamps the upper one.
	assert(index >= 0);
	_active_filter = index;
}

int FileSelector::select_file_for_opening()
{
	return _impl_ptr->select_file(FileSelectorImpl::Mode_OPEN);
}

int FileSelector::select_file_for_saving()
{
	return _impl_ptr->select_file(FileSelectorImpl::Mode_SAVE);
}

bool FileSelector::is_name_valid(const std::string& name) const
{
	for (auto const& filter : _filter_list)
	{
		if (basic::test_filename(name.c_str(), filter._pattern.c_str()))
		{
			return true;
		}
	}
	// An empty filter list accepts no name.
	return false;
}

}  // namespace sys
