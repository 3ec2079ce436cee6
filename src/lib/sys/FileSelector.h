#pragma once

#include "sys/FileSelectorImpl.h"

#include <memory>
#include <string>
#include <vector>

namespace sys
{

// Asks the user for a file to open or a name to save to.
class FileSelector
{
public:
	class Filter
	{
	public:
		Filter(const std::string& name, const std::string& pattern) : _name(name), _pattern(pattern) {}
		std::string _name;
		// A basic::test_filename pattern whose first character is a wildcard.
		std::string _pattern;
	};

	FileSelector();
	virtual ~FileSelector();
	FileSelector(FileSelector const&) = delete;
	FileSelector& operator=(FileSelector const&) = delete;

	void set_filename(const std::string& filename) { _filename = filename; }
	const std::string& get_filename() const { return _filename; }
	void set_title(const std::string& title) { _title = title; }
	const std::string& get_title() const { return _title; }
	void set_filter_list(const std::vector<Filter>& filter_list);
	const std::vector<Filter>& get_filter_list() const { return _filter_list; }
	void set_active_filter(int index);
	int get_active_filter() const { return _active_filter; }

	// 0 chosen (the file name holds it), 1 cancelled, -1 otherwise.
	int select_file_for_opening();
	int select_file_for_saving();

	// Whether the name matches the pattern of any filter, active or not.
	bool is_name_valid(const std::string& name) const;

private:
	std::string _filename;
	int _active_filter = 0;
	std::vector<Filter> _filter_list;
	std::string _title;
	std::unique_ptr<FileSelectorImpl> _impl_ptr;
};

}  // namespace sys
